// Batch mode: a task file solved and reported without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/analysis.h"

namespace beam {

struct BatchOptions {
    std::string file;
    bool json = false;
    std::vector<std::int32_t> at;  // points for "values", mm
};

// Parses the arguments after the program name; false with `error` set on bad arguments.
bool ParseBatchArgs(const std::vector<std::string>& args, BatchOptions& opts, std::string& error);

// The JSON object of a solved (or unsolved) task.
void WriteBatchJson(std::ostream& out, const BatchOptions& opts, const TBeamTask& task, const BeamAnalysis& a,
                    const MessageLog& log);

// Exit status: 0 with a solution, 1 without, 2 for bad arguments or a file that cannot be read.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace beam
