// The task analysed by load cases: the design level (each load times its
// case's gammaF * psi), the characteristic level (loads at face value) and,
// for cases placed span by span, the envelope of every arrangement of loaded
// spans. The beam is linear, so the largest (smallest) value at a point over
// all arrangements is the rest of the loads plus the sum of the positive
// (negative) contributions of each span's part taken alone: one analysis per
// loaded span part, no enumeration.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/analysis.h"
#include "model/loadcases.h"

namespace beam {

// The loads of one case "по пролётам" that lie on one span (a cantilever
// counts as a span); spans are numbered from 0, left to right.
struct TSpanPart {
    int Case = 0;
    int Span = 0;
    std::int32_t A = 0, B = 0;  // the span's ends, mm
};

// The two bounds of every diagram at one point, values as the extremes take
// them (FSgn applied), just left and just right.
struct TEnvelopePoint {
    std::int32_t x = 0;
    bool TwoSides = false;  // a structural point: the sides may differ
    TEpurValues Hi{}, Lo{};
};

// An extreme of the checked results and the span parts loaded there.
struct TGoverning {
    TEpurKind Kind = epM;
    bool Max = true;
    TFM At;
    std::vector<TSpanPart> Loaded;
};

// The ends of the spans: 0, the supports, L.
std::vector<std::int32_t> SpanBounds(const TBeamInput& in);

// The input with each load taken `factor(load)` times (0 leaves it out),
// cut to [a, b] when a < b, the own weight `ownWeight` times (0: off).
TBeamInput ScaledInput(const TBeamInput& base, const std::vector<long double>& factors, long double ownWeight,
                       std::int32_t a = 0, std::int32_t b = 0);

class TCaseAnalysis {
public:
    // Analyses `task` with `section` as its beam's section; messages of the
    // design run go to `log`.
    void Run(const TBeamTask& task, const TS& section, MessageLog& log);

    bool HasSolution() const { return solved_; }
    // All loads on all spans, at the two levels.
    const BeamAnalysis& Design() const { return design_; }
    const BeamAnalysis& Characteristic() const { return characteristic_; }

    bool HasEnvelope() const { return !parts_.empty(); }
    const std::vector<TSpanPart>& Parts() const { return parts_; }
    const std::vector<TEnvelopePoint>& DesignEnvelope() const { return envD_; }
    const std::vector<TEnvelopePoint>& CharacteristicEnvelope() const { return envC_; }
    // The envelope's bounds of one diagram at x (FSgn applied), the design
    // level for M, Q, N, K, S and the characteristic one for P and U.
    TEpurValue HiAt(TEpurKind kind, std::int32_t x) const { return Bound(kind, x, true); }
    TEpurValue LoAt(TEpurKind kind, std::int32_t x) const { return Bound(kind, x, false); }

    // What the checks read: M, Q, sigma, tau and the resultant stress at the
    // design level, the deflection, the angle and the relative deflection at
    // the characteristic level; over the envelope where there is one. The
    // resultant stress of an envelope is an upper bound: sqrt(sigma^2 + 3
    // tau^2) of the largest sigma and tau at the point, which may come from
    // different arrangements.
    const TDiagramSet& Checked() const { return checked_; }
    // For each extreme of Checked() over the envelope, the parts loaded there.
    const std::vector<TGoverning>& Governing() const { return governing_; }
    // With an envelope: the design run of the loads always on, and each
    // part's run at face value (Parts() order) with its design factor.
    const BeamAnalysis& FixedDesign() const { return fixedD_; }
    const BeamAnalysis& PartRun(std::size_t i) const { return *partRuns_[i]; }
    long double PartFactor(std::size_t i) const { return partFactor_[i]; }

private:
    TEpurValue Bound(TEpurKind kind, std::int32_t x, bool hi) const;
    void BuildEnvelope(const TBeamInput& base, const TBeamTask& task, const TS& section);
    void BoundsAt(std::int32_t x, TValueLevel level, TEpurValues& hi, TEpurValues& lo) const;
    void FindExtremes(const TBeamInput& base);

    bool solved_ = false;
    BeamAnalysis design_, characteristic_;
    BeamAnalysis fixedD_, fixedC_;                         // everything but the parts
    std::vector<std::unique_ptr<BeamAnalysis>> partRuns_;  // each part alone, at face value
    std::vector<long double> partFactor_;                  // its design factor
    std::vector<TSpanPart> parts_;
    std::vector<TEnvelopePoint> envD_, envC_;
    TDiagramSet checked_;
    std::vector<TGoverning> governing_;
    bool hasS_ = false;   // the section has what the resultant stress needs
    long double sg_ = 1;  // FSgn
};

}  // namespace beam
