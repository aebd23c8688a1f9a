// Value labels of a picture that must not overprint one another: the
// label of the larger magnitude keeps its place, a smaller one that would
// touch a label already placed moves up or down a little or is left out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "graphics/canvas.h"

namespace beam {

struct TextLabel {
    Rect Box;              // where the text would be written
    long double Priority;  // the magnitude of the value it shows
    int Away = -1;         // the side to try first: -1 up, +1 down
};

struct LabelRules {
    std::int32_t TextHeight = 13;  // a label moves by at most two of these
    std::int32_t Gap = 2;          // the least clear space between two labels
    std::optional<Rect> Bounds;    // every label written lies inside the picture
};

// A straight piece of what is drawn: the curve, an ordinate.
struct Segment {
    Point A, B;
};

// Whether two boxes (right and bottom edges outside) overlap once each is
// grown by `gap` pixels.
bool Collide(const Rect& a, const Rect& b, std::int32_t gap = 0);

// `box` moved the least into `bounds`, side by side; a box larger than the
// bounds keeps its left or top edge on theirs.
Rect KeptInside(const Rect& box, const Rect& bounds);

// Whether the segment crosses or touches `box` grown by `gap` pixels.
bool Crosses(const Segment& s, const Rect& box, std::int32_t gap = 0);
// How many of `drawn` cross `box` grown by `gap`.
int Crossings(const std::vector<Segment>& drawn, const Rect& box, std::int32_t gap = 0);

// The vertical shift each label is written with, or nothing for a label left
// out. Labels are placed largest first; `keepClear` holds what is already
// drawn and must stay readable (a caption, the extreme blocks). With bounds,
// a label is first brought inside them vertically and is never written
// across their edge: one taller than the bounds is left out. The largest
// label that fits is never left out, and a label that touches nothing and
// lies inside is never moved.
std::vector<std::optional<std::int32_t>> PlaceLabels(const std::vector<TextLabel>& labels,
                                                     const std::vector<Rect>& keepClear, const LabelRules& rules);

}  // namespace beam
