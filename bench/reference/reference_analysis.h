// The analysis as it was before evaluation per segment: every point walks
// every load. Kept frozen for the side-by-side benchmark and the differential
// test of the new evaluation; not used by the programs.
#pragma once

#include "model/analysis.h"

namespace beam::reference {

// A point sum just left (exclusive) and just right (inclusive) of a point.
struct SideSums {
    long double L = 0;
    long double R = 0;
};

// The analysis of one beam. One instance lives as long as the task it serves;
// every run rebuilds all its arrays, and between runs the value functions can
// be called at any point.
class ReferenceAnalysis {
public:
    // Inputs taken by the last run.
    std::int32_t L = 0;
    std::int32_t FSgn = 1;
    std::int32_t E = 206000;
    TS Section;
    TEndFixing LeftFix = TEndFixing::efPinned;
    TEndFixing RightFix = TEndFixing::efPinned;
    std::vector<TFM> ForceLoads;
    std::vector<TFM> MomentLoads;
    std::vector<TQ> DistLoads;
    std::vector<std::int32_t> SupportCoords;
    std::vector<std::int32_t> HingeCoords;

    TBeamSolution Solution;
    TDiagramSet Diagrams;

    // Reads the task, solves the beam, builds the evaluation points and the
    // extremes; every message goes to `log`.
    void RunExecute(const TBeamTask& task, MessageLog& log);
    // Error text, empty on success.
    std::string SolveBeam();
    bool HasSolution() const { return !Solution.EndReactions.empty(); }

    // Value functions; all zero while there is no solution.
    TEpurValue CalcP(std::int32_t x) const;
    TEpurValue CalcU(std::int32_t x) const;
    TEpurValue CalcM(std::int32_t x) const;
    TEpurValue CalcQ(std::int32_t x) const;
    TEpurValue CalcN(std::int32_t x) const;
    TEpurValue CalcK(std::int32_t x) const;
    TEpurValue CalcS(std::int32_t x) const;
    TEpurValue Calc(TEpurKind kind, std::int32_t x) const;
    // All seven at once, sharing the moment and the shear with the stresses.
    void CalcAll(std::int32_t x, std::array<TEpurValue, kEpurCount>& out) const;

    // Load sums at x (mm) with brackets in metres.
    long double SumM(std::int32_t x, int n, long double div, bool incl) const;
    long double SumF(std::int32_t x, int n, long double div, bool incl) const;
    long double SumR(std::int32_t x, int n, long double div, bool incl) const;
    long double SumH(std::int32_t x, int n, bool incl) const;
    long double SumQ(std::int32_t x, int n, long double div) const;

    void AddSwchPoint(std::int32_t x, bool drawBeam, bool zeroQ, bool zeroM, bool zeroU, bool sorted);
    void SortSwchPoints();
    // False when the deflection is beyond 1e15 mm.
    bool CalcExtremes();
    // Length of the span holding x, -1 when there is none.
    std::int32_t SpanLength(std::int32_t x) const;

    // Section properties that are zero (and so make some values read 0).
    bool StiffnessKnown() const;  // Jx and E
    bool ModulusKnown() const;    // Wx
    bool ShearKnown() const;      // Jx and t

private:
    void Clear();
    void ReadLoads(const TBeamTask& task);
    void AddSamples();
    // Every load sum the value functions need at one point.
    struct Sums {
        std::array<long double, 5> q{};   // SumQ(x, n, n!), n = 1..4
        SideSums f[4], m[3], r[4], h[2];  // forces, moments, reactions, hinge jumps by power
    };
    void SumsAt(std::int32_t x, Sums& s) const;
    void SumQAll(std::int32_t x, std::array<long double, 5>& s) const;
    TEpurValue CalcWith(TEpurKind kind, std::int32_t x) const;
    TEpurValue CalcPWith(std::int32_t x, const Sums& s) const;
    TEpurValue CalcUWith(std::int32_t x, const Sums& s) const;
    TEpurValue CalcMWith(std::int32_t x, const Sums& s) const;
    TEpurValue CalcQWith(std::int32_t x, const Sums& s) const;
    TEpurValue NFromM(const TEpurValue& m) const;
    TEpurValue KFromQ(const TEpurValue& q) const;
    TEpurValue SFromNK(const TEpurValue& n, const TEpurValue& k) const;
    void ZeroPass(TEpurKind kind, int flag);
    bool ExtremesFromCache();
    const std::array<TEpurValue, kEpurCount>& ValuesAt(std::int32_t x) const;

    struct CachedValues {
        std::int32_t x = 0;
        std::array<TEpurValue, kEpurCount> values;
    };
    // Values of the points of the run in progress, sorted by x.
    mutable std::vector<CachedValues> valueCache_;
    mutable std::size_t cacheHint_ = 0;
    long double EI() const;
};

}  // namespace beam::reference
