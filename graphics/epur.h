// The seven diagrams: axis, caption, curve with jumps, hatching, values at
// the characteristic points, zero marks and the maximum/minimum blocks.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/canvas.h"
#include "graphics/labels.h"
#include "model/analysis.h"

namespace beam {

class TCaseAnalysis;

// "Волокна эпюры М": -1 draws a positive moment below the axis ("++ (build)").
enum MomentConvention { mcBuild = -1, mcMech = 1 };

struct EpurOptions {
    int MomentSign = mcBuild;
    bool Hatch = true;  // "Штриховку в эпюрах"
};

struct EpurInput {
    const TBeamTask& Task;  // length, units, axis direction
    const BeamAnalysis& Analysis;
    const QImage& ZeroPoint;
    EpurOptions Options;
    // Drawn instead of Analysis's one curve: the envelope of a task by load cases.
    const TCaseAnalysis* Envelope = nullptr;
};

// The diagram a paint box shows, by its name ("pbProgib", "pbUgol", "pbM",
// "pbQ", "pbNorm", "pbKas", "pbSigma").
std::optional<TEpurKind> EpurKindOf(std::string_view name);
const char* EpurBoxName(TEpurKind kind);
TColor EpurColor(TEpurKind kind);
std::string EpurCaption(TEpurKind kind, const Units& U);
// A value of the diagram as it is written on it and in its extreme blocks.
std::string EpurValueText(TEpurKind kind, long double v, const Units& U);

// Draws the extreme blocks of a diagram whose curve `layOut` lays out into
// `drawn` at the vertical scale `scale`; where the curve crosses a block at
// either corner, `scale` is lowered and the curve laid out again, clear of
// both. Returns what the value labels must leave readable.
std::vector<Rect> DrawExtremeBlocks(Canvas& c, const Rect& R, TEpurKind kind, bool IsDrawMinMax, const TFM& max,
                                    const TFM& min, long double Kx, Point O, const Units& U, long double& scale,
                                    const std::vector<Segment>& drawn, const std::function<void()>& layOut);

// Paints diagram `obj` into R (starting at 0, 0); an unknown name paints nothing.
void DoPaintEpur(Canvas& canvas, const Rect& R, std::string_view obj, bool IsDrawMinMax, const EpurInput& in);

// Height of a diagram paint box for the vertical zoom track bar (tenths).
inline std::int32_t EpurBoxHeight(std::int32_t parentClientHeight, int trackPosition)
{
    return parentClientHeight * trackPosition / 10;
}

}  // namespace beam
