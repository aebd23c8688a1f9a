// Batch mode: a task file solved and reported without a window.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/batch/batch_design.h"
#include "app/batch/batchoptions.h"
#include "model/analysis.h"

namespace beam {

// The JSON object of a solved (or unsolved) task with the verdict on its section
// (null: "check" and "stability" are null); `selected` null: no selection was asked for.
void WriteBatchJson(std::ostream& out, const BatchOptions& opts, const TBeamTask& task, const BeamAnalysis& a,
                    const MessageLog& log, const TVerdict* verdict = nullptr, const BatchSelected* selected = nullptr,
                    const TCaseAnalysis* cases = nullptr);

// Exit status: 0 with a solution, 1 without or when the selection finds no
// section, 2 for bad arguments or a file that cannot be read.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const BatchHtmlExport& html = nullptr);

// RunBatch on the standard output and error, the output checked at the end:
// a write that failed (a full disk, a file-size limit) is reported and gives
// status 2 instead of a cut output taken for a result.
int RunBatchOnStdout(const std::vector<std::string>& args, const BatchHtmlExport& html = nullptr);

// True when the arguments ask for an export that needs the graphics.
bool BatchNeedsGraphics(const std::vector<std::string>& args);

}  // namespace beam
