// Batch mode: a task file solved and reported without a window.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/analysis.h"

namespace beam {

struct BatchOptions {
    std::string file;
    bool json = false;
    std::vector<std::int32_t> at;  // points for "values", mm
    bool report = false;           // --report: the plain text of the report
    bool shortReport = false;      // --short: its short form
    bool select = false;           // --select: choose the section first
    std::string catalogue;         // --catalogue NAME; empty: the first
    std::string steel = "C235";    // --steel GRADE
    bool x2 = false;               // --x2: paired section
    std::optional<long double> ry;  // --ry N, the user value of grade "Польз."
    std::string sortamentDir;       // --sortaments DIR; empty: beside the executable
};

struct TSteelChoice;
struct BatchSelected;

// Parses the arguments after the program name; false with `error` set on bad arguments.
bool ParseBatchArgs(const std::vector<std::string>& args, BatchOptions& opts, std::string& error);

// The JSON object of a solved (or unsolved) task.
// `steel` null: the default grade; `selected` null: no selection was asked for.
void WriteBatchJson(std::ostream& out, const BatchOptions& opts, const TBeamTask& task, const BeamAnalysis& a,
                    const MessageLog& log, const TSteelChoice* steel = nullptr,
                    const BatchSelected* selected = nullptr);

// Exit status: 0 with a solution, 1 without or when the selection finds no
// section, 2 for bad arguments or a file that cannot be read.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace beam
