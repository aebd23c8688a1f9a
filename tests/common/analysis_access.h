// Lets a test put an analysis into a state no beam gives (a picture rule of
// its own, a reaction that is exactly zero) without a public setter.
#pragma once

#include "model/analysis.h"

namespace beam {

struct AnalysisTestAccess {
    static TBeamInput& Input(BeamAnalysis& a) { return a.in_; }
    static TLoadArrays& Arrays(BeamAnalysis& a) { return a.arrays_; }
    static TBeamSolution& Solution(BeamAnalysis& a) { return a.solution_; }
    static TDiagramSet& Diagrams(BeamAnalysis& a) { return a.diagrams_; }
};

}  // namespace beam
