// The beam's pixel frame, the beam-to-pixel mapping and the small drawing
// routines shared by the scheme and the diagrams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/labels.h"
#include "model/analysis.h"
#include "model/units.h"

namespace beam {

// Margins of the beam inside every scheme and diagram rectangle.
inline constexpr std::int32_t kLeftMargin = 60;
inline constexpr std::int32_t kRightMargin = 50;

// Where the beam lies on the last painted scheme; the pointer handlers read it.
struct TSchemeFrame {
    std::int32_t X0 = 0;
    std::int32_t Y0 = 0;
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    long double Kx = 0;  // pixels per millimetre
    friend bool operator==(const TSchemeFrame&, const TSchemeFrame&) = default;
};

// The horizontal mapping of a beam of length L into rectangle R; a zero
// length gets 10 px/mm so that painting can go on.
struct BeamMapping {
    std::int32_t X0 = 0;
    std::int32_t X1 = 0;
    long double Kx = 0;
    // Column of beam coordinate x (mm).
    std::int32_t X(std::int32_t x) const { return Round(x * Kx + X0); }
};
BeamMapping MapBeam(const Rect& R, std::int32_t L);

// Beam coordinate (mm) under column X of a box W pixels wide; 0 when the
// box is too narrow to hold a beam.
std::int32_t PixelToBeam(std::int32_t X, std::int32_t W, std::int32_t L);

// Each channel lowered by `amount`, not below 0.
TColor DarkenColor(TColor color, std::uint8_t amount);

// Pixels per unit of a diagram's value so that the larger extreme stays
// 15 px inside the box; 1 for an all-zero diagram.
long double GetEpurScaleY(const Rect& R, const TFM& max, const TFM& min);

void DrawNoResult(Canvas& canvas, const Rect& R);
// An extreme's block of three lines with its dashed leader: the maximum's at
// the top, the minimum's at the bottom, at the left corner or, with
// `right`, at the right one.
void DrawMinMax(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText, std::int32_t x, long double Kx,
                Point O, const Units& U, bool right = false);
// Where DrawMinMax writes the block's three lines.
Rect MinMaxBlock(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText, std::int32_t x,
                 const Units& U, bool right = false);
// The box of the leader's run along the block's edge of the picture, which
// value labels keep off.
Rect MinMaxLeaderRun(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText, std::int32_t x,
                     long double Kx, Point O, const Units& U, bool right = false);

// One extreme's block of a diagram and the corner it goes to.
struct MinMaxPlace {
    bool IsMax = false;
    std::string Text;  // the value as written
    std::int32_t x = 0;
    bool Right = false;
};
// Each block at its left corner, or at the right one where what is drawn
// crosses it at the left and less at the right. True when every block is
// clear of what is drawn.
bool PlaceMinMax(std::vector<MinMaxPlace>& blocks, Canvas& canvas, const Rect& R, const Units& U,
                 const std::vector<Segment>& drawn);
// The vertical scale at which a curve reaching `largest` either way from
// the axis at height Oy stays clear of the blocks' lines, at most `scale`.
long double ScaleClearOf(const std::vector<MinMaxPlace>& blocks, Canvas& canvas, const Rect& R, const Units& U,
                         std::int32_t Oy, long double largest, long double scale);
// The box of the caption circle DrawEpurCaption draws at the axis' origin O.
inline Rect EpurCaptionBox(Point O) { return {4, O.y - 26, 56, O.y + 26}; }
// Where a diagram's value labels may be written: off the picture's edges,
// which would cut them or run them into the next picture.
inline Rect EpurLabelBounds(const Rect& R) { return {R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2}; }
void DrawEpurCaption(Canvas& canvas, Point O, const std::string& text);
// The ends of a diagram's axis across R between the margins.
struct EpurAxis {
    Point O, E;
};
// The axis drawn with its caption circle at O.
EpurAxis DrawEpurAxis(Canvas& canvas, const Rect& R, const std::string& caption);
void DrawDimTick(Canvas& canvas, Point P);
void DrawArrow(Canvas& canvas, Point tail, Point head);

}  // namespace beam
