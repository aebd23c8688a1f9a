// The static equilibrium of a solved beam, summed from its loads and
// reactions alone, as a check on the solution that does not trust the
// equations it came from.
#pragma once

#include <optional>
#include <string>

#include "model/analysis.h"

namespace beam {

struct TEquilibrium {
    long double SumY = 0;    // kN: every load and reaction along the load axis
    long double SumM = 0;    // kN·m: their moments about x = 0
    long double ScaleY = 0;  // the largest single term of each sum, for judging the residuals
    long double ScaleM = 0;
};

// The residuals of the last run; nullopt without a solution.
std::optional<TEquilibrium> EquilibriumResiduals(const BeamAnalysis& analysis);

// Residuals this small against the largest term of their sum are round-off.
inline constexpr long double kEquilibriumRoundOff = 1e-9L;
bool Balanced(const TEquilibrium& e);

// The residuals in the task's units at the display precision, or that the
// equilibrium holds when both are round-off.
std::string EquilibriumText(const TEquilibrium& e, const Units& u);

}  // namespace beam
