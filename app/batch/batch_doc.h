// The --odt and --pdf exports of the batch mode, and every picture export
// of a run in one call.
#pragma once

#include "app/batch/batchoptions.h"

namespace beam {

int BatchOdt(const BatchRun& run, std::ostream& err);
int BatchPdf(const BatchRun& run, std::ostream& err);

// --html, --odt and --pdf as asked for; the first failure's status.
int BatchExports(const BatchRun& run, std::ostream& err);

}  // namespace beam
