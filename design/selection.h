// The selection of the first adequate element of a catalogue and the
// utilization of every element, each judged by the verdict engine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "design/steel.h"
#include "design/verdict.h"
#include "model/analysis.h"

namespace beam {

struct TSelection {
    enum class Outcome { NothingToDo, Found, NoneFits, Error };
    Outcome Result = Outcome::NothingToDo;
    // The grid row (1 = first element) to make current afterwards; 0 after an
    // error or when there was nothing to do: the previous element stays.
    int GridRow = 0;
    std::string Viewed;   // "El, " per tested element
    std::string Skipped;  // "El, " per element whose wall the grade lacks
    // The warning text when nothing fits, the error text after an error.
    std::string Message;
    // Console lines: one per element passed over for a missing property.
    MessageLog Console;
    // The verdict on the element found, as the report gives it for that element.
    TVerdict Verdict;
};

// Called once per candidate with its index and the last index (N - 1).
using TSelectionProgress = std::function<void(int position, int maximum)>;

// How the candidates are looked at: by superposition, with a full analysis
// only where a verdict lies within round-off of a limit (and for the chosen
// element), or each by its full analysis. Both give the same selection.
enum class TSelectionWay { Superposed, OneByOne };

// Tries the elements of `catalogue` in order, each (paired when task.Paired)
// as the section of `task` with its own weight, and stops at the first that
// meets the four conditions and, unless the restraint is continuous, the
// overall stability check; an element without Jx, Wx or tст is passed
// over with a console line. `analysis` is left as the last candidate left it:
// the caller makes GridRow current and recomputes, as after any choice.
// `gradeText` is the grade's name shown in the warning.
TSelection SelectSection(const TBeamTask& task, const TAllSort& catalogue, const TSteelChoice& steel,
                         const std::string& gradeText, BeamAnalysis& analysis, const TSelectionProgress& progress = {},
                         TSelectionWay way = TSelectionWay::Superposed);

// One element of a catalogue tried as the beam's section.
struct TUtilizationRow {
    int Index = 0;      // in the catalogue
    std::string El;     // as tried: with " x 2" when paired
    long double q = 0;  // kg/m, of the pair when paired
    std::int32_t Ry = -1;
    TSectionCheck Check;  // the verdict's, meaningful when Skipped is empty
    TStabilityCheck Stability;
    std::string Skipped;    // why the element was not checked
    bool Adequate = false;  // meets the selection's four conditions
};

struct TUtilization {
    std::vector<TUtilizationRow> Rows;
    int Chosen = -1;    // the element the selection takes, -1 when none
    std::string Error;  // the beam has no solution: no rows
};

// Every element of `catalogue` tried as SelectSection tries them, with the
// same checks; Chosen is the element SelectSection returns.
TUtilization UtilizationTable(const TBeamTask& task, const TAllSort& catalogue, const TSteelChoice& steel,
                              BeamAnalysis& analysis, const TSelectionProgress& progress = {});

}  // namespace beam
