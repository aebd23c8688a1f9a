// The batch JSON of a task by load cases.
#pragma once

#include "app/batch/jsonwriter.h"
#include "design/verdict.h"
#include "model/envelope.h"

namespace beam {

// "cases": the list, each load's case (from 1), the own weight's gammaF, the
// extremes at the design and characteristic levels, the envelope's extremes
// with the span parts loaded there (null without a case by span), and the
// verdict's ratios with the level each read.
void WriteCasesJson(JsonWriter& j, const TBeamTask& task, const TCaseAnalysis& ca, const TVerdict& verdict);

}  // namespace beam
