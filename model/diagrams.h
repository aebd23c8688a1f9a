// The evaluation points of the diagrams (structural points, regular samples,
// zero crossings), the values of a run at them, the extremes and the spans.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/loads.h"
#include "model/values.h"

namespace beam {

// A deflection beyond this (mm) is no result.
constexpr long double kDeflectionLimit = 1e15L;
// Regular samples divide the beam into this many intervals.
constexpr int kSampleIntervals = 500;

struct TSwchPoint {
    std::int32_t x = 0;
    bool DrawBeam = false;
    bool ZeroQ = false;
    bool ZeroM = false;
    bool ZeroU = false;
    friend bool operator==(const TSwchPoint&, const TSwchPoint&) = default;
};

struct TExtreme {
    TFM Max;
    TFM Min;
};

struct TDiagramSet {
    std::vector<TSwchPoint> SwchPoints;
    std::array<TExtreme, kEpurCount> Extremes{};
    TFM RelDeflMax;
};

// The larger of |A.Value| and |B.Value|.
long double AbsMax(const TFM& A, const TFM& B);

// The regular samples of a beam of length L, ascending, each once.
std::vector<std::int32_t> SampleCoords(std::int32_t L);

// Length of the span holding x; -1 outside the beam or without a solution.
std::int32_t SpanLength(std::int32_t x, std::int32_t L, const std::vector<std::int32_t>& supports, bool solved);

}  // namespace beam
