// The evaluation points of the diagrams (structural points, regular samples,
// zero crossings), the values of a run at them, the extremes and the spans.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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

// The points of a run with their base values kept side by side.
struct TPointValues {
    std::vector<TSwchPoint>& Points;
    std::vector<TBaseValues>& Values;
};

using TBaseAt = std::function<TBaseValues(std::int32_t)>;
// The same for x ascending from call to call; `hint` is the walker's own.
using TBaseWalk = std::function<void(std::int32_t, std::size_t& hint, TBaseValues& out)>;

// Adds the samples (SampleCoords) to the structural points, then the zero
// crossings of Q, M and U, evaluating every point once: the list with `walk`,
// a crossing with `at`.
void AddSamplesAndZeros(TPointValues pv, const std::vector<std::int32_t>& samples, const TStiffness& s,
                        const TBaseWalk& walk, const TBaseAt& at);

// Extremes and the largest relative deflection; false when the deflection is
// beyond kDeflectionLimit.
bool ExtremesOf(TPointValues pv, const TStiffness& s, std::int32_t FSgn, std::int32_t L,
                const std::vector<std::int32_t>& supports, TDiagramSet& out);

}  // namespace beam
