// The report's text on load cases: the cases, the two load levels and the
// envelope of live loads by span with the spans loaded at each extreme.
#pragma once

#include <string>
#include <vector>

#include "design/verdict.h"
#include "model/envelope.h"
#include "report/report.h"

namespace beam {

// "Полезная: пролёты 1, 3; Снег: пролёт 2", or "ни один пролёт".
std::string LoadedSpansText(const TBeamTask& task, const std::vector<TSpanPart>& loaded);

// The cases, the extremes at the design and characteristic levels and, when
// there is one, of the envelope.
std::vector<Paragraph> CaseParagraphs(const TBeamTask& task, const TCaseAnalysis& ca);

// What the checks of `v`, a verdict by load cases, were computed from.
std::vector<Paragraph> CheckLevelParagraphs(const TVerdict& v);

}  // namespace beam
