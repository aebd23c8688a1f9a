// The batch mode's arguments and what its exports are handed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/steel.h"
#include "design/userelement.h"
#include "model/analysis.h"
#include "model/envelope.h"

namespace beam {

struct TVerdict;

struct BatchOptions {
    std::string file;                // the task of this run
    std::vector<std::string> files;  // --batch A B ...: every task, in order
    bool json = false;
    std::vector<std::int32_t> at;         // points for "values", mm
    bool report = false;                  // --report: the plain text of the report
    bool shortReport = false;             // --short: its short form
    bool select = false;                  // --select: choose the section first
    std::string catalogue;                // --catalogue NAME; empty: the first
    std::string steel = "C235";           // --steel GRADE
    bool x2 = false;                      // --x2: paired section
    std::optional<long double> ry;        // --ry N, the user value of grade "Польз."
    std::string sortamentDir;             // --sortaments DIR; empty: beside the executable
    std::string html;                     // --html OUT.htm: the report page with its pictures
    std::string odt;                      // --odt OUT.odt: the report as a word-processor document
    std::string pdf;                      // --pdf OUT.pdf: the report page as a PDF
    std::optional<TUserSection> section;  // --section q,Jx,Wx,Sx,t: a section given by hand
};

// Parses the arguments after the program name; false with `error` set on bad arguments.
bool ParseBatchArgs(const std::vector<std::string>& args, BatchOptions& opts, std::string& error);

// False with `error` set when an option that takes a value is given an empty one.
bool CheckOptionValues(const std::vector<std::string>& args, std::string& error);
// False with `error` set when an option would do nothing with the others given
// (--catalogue without --select, --ry without the user grade, --short without --report).
bool CheckOptionCombination(const BatchOptions& opts, std::string& error);

// Everything an export of the batch run needs.
struct BatchRun {
    const BatchOptions& opts;
    const TSteelChoice& steel;
    const TBeamTask& task;
    const BeamAnalysis& analysis;          // of a task by load cases, its design level
    const TCaseAnalysis* cases = nullptr;  // the task by its load cases, when it has them
    const TVerdict* verdict = nullptr;     // on the task's section, judged once for the run
};

// Writes the HTML page of --html (and the --odt and --pdf files); returns the exit status (0, or 2 with a
// message on `err`). Provided by the program, which has the graphics.
using BatchHtmlExport = std::function<int(const BatchRun& run, std::ostream& err)>;

}  // namespace beam
