// The static analysis of one beam by the method of initial parameters: the
// task read once into typed input, the equations solved, the diagrams
// evaluated per segment at the evaluation points, the extremes found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/diagrams.h"
#include "model/gauss.h"
#include "model/loads.h"
#include "model/messages.h"
#include "model/section.h"
#include "model/segments.h"
#include "model/task.h"
#include "model/units.h"
#include "model/values.h"

namespace beam {

struct TLROpora {
    std::int32_t x = 0;
    long double QValue = 0;
    long double Mvalue = 0;
};

struct TBeamSolution {
    TVector InitParams;  // EI*y0, EI*theta0, M0, Q0 after a solution
    std::vector<TFM> SupportReactions;
    std::vector<TFM> HingeJumps;
    std::vector<TLROpora> EndReactions;  // empty: no valid solution
    bool AnalysisOK = false;
};

// One instance lives as long as the task it serves; every run rebuilds all of
// it, and between runs the value functions can be called at any point.
class BeamAnalysis {
public:
    // Reads the task and runs; every message goes to `log`.
    void RunExecute(const TBeamTask& task, MessageLog& log);
    // Runs on input read before, with the given section.
    void Run(TBeamInput input, const TS& section, MessageLog& log);
    // Runs the last input again with another section (the selection's candidates).
    void RunSection(const TS& section, MessageLog& log);

    bool HasSolution() const { return !solution_.EndReactions.empty(); }
    const TBeamSolution& Solution() const { return solution_; }
    const TDiagramSet& Diagrams() const { return diagrams_; }

    // The input of the last run.
    const TBeamInput& Input() const { return in_; }
    std::int32_t L() const { return in_.L; }
    std::int32_t FSgn() const { return in_.FSgn; }
    const TS& Section() const { return section_; }
    const std::vector<TFM>& ForceLoads() const { return arrays_.ForceLoads; }
    const std::vector<TFM>& MomentLoads() const { return arrays_.MomentLoads; }
    // The task's distributed loads and, last, the own weight when it is on.
    const std::vector<TQ>& DistLoads() const { return arrays_.DistLoads; }
    const std::vector<std::int32_t>& SupportCoords() const { return in_.SupportCoords; }
    const std::vector<std::int32_t>& HingeCoords() const { return in_.HingeCoords; }

    // Value functions; all zero while there is no solution.
    TEpurValue CalcP(std::int32_t x) const { return Calc(epP, x); }
    TEpurValue CalcU(std::int32_t x) const { return Calc(epU, x); }
    TEpurValue CalcM(std::int32_t x) const { return Calc(epM, x); }
    TEpurValue CalcQ(std::int32_t x) const { return Calc(epQ, x); }
    TEpurValue CalcN(std::int32_t x) const { return Calc(epN, x); }
    TEpurValue CalcK(std::int32_t x) const { return Calc(epK, x); }
    TEpurValue CalcS(std::int32_t x) const { return Calc(epS, x); }
    TEpurValue Calc(TEpurKind kind, std::int32_t x) const;
    void CalcAll(std::int32_t x, TEpurValues& out) const;
    // EI*y, EI*θ, M and Q at x, before the section's factors.
    TBaseValues BaseValues(std::int32_t x) const { return BaseAt(x); }

    // Recomputes the extremes from the evaluation points; false when the
    // deflection is beyond kDeflectionLimit.
    bool CalcExtremes();
    // Length of the span holding x, -1 when there is none.
    std::int32_t SpanLength(std::int32_t x) const;

private:
    friend struct AnalysisTestAccess;  // tests set up pictures of states no beam gives
    void Reset();
    void Analyse(MessageLog& log);
    TBaseValues BaseAt(std::int32_t x) const;

    TBeamInput in_;
    TS section_;
    TStiffness stiffness_;
    TLoadArrays arrays_;
    TBeamSolution solution_;
    TDiagramSet diagrams_;
    std::vector<TSwchPoint> structural_;  // the structural points of the run, kept for their storage
    TSegmentTable segments_;
    std::vector<std::int32_t> samples_;
    std::int32_t samplesL_ = 0;
};

}  // namespace beam
