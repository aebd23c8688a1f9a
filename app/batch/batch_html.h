// The --html export of the batch mode: the report page with its pictures.
#pragma once

#include "app/batch/batchoptions.h"

namespace beam {

int BatchHtml(const BatchRun& run, std::ostream& err);

}  // namespace beam
