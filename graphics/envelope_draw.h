// The envelope of a task by load cases drawn as a diagram: its upper and
// lower bounds as two curves, the band between them hatched in the diagram's
// colour, and the envelope's maximum and minimum in the extreme blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/epur.h"
#include "model/envelope.h"

namespace beam {

// The two bounds of one diagram at a point it is drawn through, as the
// checks read them (FSgn applied; M, Q, N, K, S at the design level, P and U
// at the characteristic one). Hi >= Lo on both sides.
struct TBandPoint {
    std::int32_t x = 0;
    TEpurValue Hi{}, Lo{};
};

// The points of the envelope of `kind`, left to right: the points of every
// arranged run, or the design run's own points when nothing is arranged.
std::vector<TBandPoint> EnvelopeBand(const TCaseAnalysis& ca, TEpurKind kind);

// A value of one of the envelope's curves and where it stands.
struct TEnvelopeExtreme {
    std::int32_t x = 0;
    long double Value = 0;
};

// The largest and the smallest value of the upper curve, then of the lower
// one, as the envelope writes them: none of zero, none twice at one point.
std::vector<TEnvelopeExtreme> EnvelopeExtremes(const std::vector<TBandPoint>& band);

// Diagram `kind` of the envelope into R, its curves' extremes written on
// it; the rest of `in` as DoPaintEpur reads it.
void DrawEnvelopeEpur(Canvas& c, const Rect& R, TEpurKind kind, bool IsDrawMinMax, const EpurInput& in,
                      const TCaseAnalysis& ca);

// The value read-out at x over the envelope: each diagram's smallest and
// largest value, signed as the one-curve read-out signs them.
std::string EnvelopeHintText(const TCaseAnalysis& ca, const Units& u, std::int32_t x);

}  // namespace beam
