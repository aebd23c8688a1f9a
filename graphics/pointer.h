// What the pointer reads off the scheme and the diagrams: the beam coordinate
// under a column, the values of every diagram there, and the place of a
// dragged marker. Texts use "\r\n" between lines.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/scheme.h"
#include "model/analysis.h"

namespace beam {

// The read-out coordinate under column X of a box W px wide: snapped to
// multiples of `step` mm and held within 0 … L.
std::int32_t ReadoutCoord(std::int32_t X, std::int32_t W, std::int32_t L, std::int32_t step);

// The values of the seven diagrams at x, as the value hint lists them. Two
// sides are shown where they differ by 1e-9 or more; P shows its left side.
// Throws when a value cannot be written (the caller shows the message).
std::string ValueHintText(const BeamAnalysis& a, const Units& u, std::int32_t x);

// The snapped coordinate of a marker whose left edge is at column `left` of
// the scheme box: its centre (left + half) mapped back with Kx px/mm.
std::int32_t MarkerCoord(std::int32_t left, std::int32_t half, long double Kx, std::int32_t step);

// Where a marker dragged to column `wantedLeft` stands and the coordinate it
// would land on: its centre held strictly between the beam's ends X0 and X1
// of `frame`, the coordinate snapped to `step` and held within 0 … L. The
// read-out shows this place and the drop uses it.
struct TDragPlace {
    std::int32_t Left = 0;
    std::int32_t x = 0;
    friend bool operator==(const TDragPlace&, const TDragPlace&) = default;
};
TDragPlace DragPlace(std::int32_t wantedLeft, std::int32_t half, const TSchemeFrame& frame, std::int32_t step,
                     std::int32_t L);

// The read-out while a marker is dragged: its name and unit, its coordinate
// and the shift from where it stands in the task.
std::string DragHintText(MarkerImg img, const Units& u, std::int32_t x, std::int32_t coord);

}  // namespace beam
