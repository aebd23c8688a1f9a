// The design scheme: beam, fixings, supports, hinges, loads, reactions and
// the two dimension chains, on screen (the point elements are marker widgets
// laid over the paint box) or for export (everything drawn from pictures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/draw_element.h"
#include "graphics/scheme_pictures.h"
#include "model/analysis.h"
#include "model/program.h"

namespace beam {

// Colour of the marks of the lateral restraint.
inline constexpr TColor kRestraintColor = 0xff008080u;  // teal

// What a marker widget shows.
enum class MarkerImg { iSupport, iHinge, iForce, iMoment };

// One marker widget as the window holds it.
struct MarkerState {
    MarkerImg Img = MarkerImg::iSupport;
    std::int32_t Coord = 0;  // mm
    long double Value = 0;   // kN or kN*m
    bool isMoved = false;    // being dragged: its Left is the pointer's
    std::size_t Row = 0;     // in its list, or the load table's row
};

// The markers in the order of their lists: supports, hinges, and the point
// loads in the order of their rows of the load table.
struct SchemeMarkers {
    std::vector<MarkerState> Supports;
    std::vector<MarkerState> Hinges;
    std::vector<MarkerState> Loads;
};

// The markers a task's lists give, none of them dragged: the one place that
// turns the task into markers. A support or hinge that does not read gets no
// marker; a load table that cannot be read gives no load markers (the
// analysis names the row meanwhile).
SchemeMarkers MarkersOf(const TBeamTask& task);

// The view switches and scroll position of the screen scheme.
struct SchemeView {
    bool ShowF = true;  // "Сосредоточенные силы"
    bool ShowM = true;  // "Крутящие моменты"
    bool ShowQ = true;  // "Распределённые нагрузки"
    std::int32_t ScrollX = 0;
    std::int32_t ScrollY = 0;
};

struct SchemeScreen {
    SchemeView View;
    SchemeMarkers Markers;
};

// Where the window puts one marker widget after a paint.
struct MarkerPlacement {
    MarkerImg Img = MarkerImg::iSupport;
    std::size_t Item = 0;  // index in its list of SchemeMarkers
    std::string Picture;   // picture name: "OPORA", "SHARNIR", "F_UP", ...
    bool SetLeft = true;   // false while dragged: Left is left alone
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    bool Visible = true;
    std::string ValueText;  // written beside it on the scheme, empty if none
    Point TextPos;
};

struct SchemeInput {
    const TBeamTask& Task;         // length, fixings, units, axis, section name
    const BeamAnalysis& Analysis;  // loads, supports, hinges, reactions, points
    bool SectionOK = false;
    const SchemePictures& Pictures;
    std::string Version = kDataVersion;
};

struct SchemeResult {
    TSchemeFrame Frame;
    std::vector<MarkerPlacement> Markers;  // screen mode only
};

// Paints the scheme into R (starting at 0, 0). The caller keeps the frame
// for the pointer handlers and, on screen, moves its markers as placed.
SchemeResult PaintScheme(Canvas& canvas, const Rect& R, const SchemeInput& in, bool IsScreen,
                         const SchemeScreen& screen = {});

// Height of the scheme: 160 px plus a 24 px row per distributed load.
std::int32_t SchemeHeight(const BeamAnalysis& a);
// Height of the screen paint box: the distributed-load rows only when shown.
std::int32_t SchemeBoxHeight(const BeamAnalysis& a, bool showQ);

// Picture of a force or moment marker for its value and the axis
// direction; empty for supports and hinges.
std::string SetLoadPicture(MarkerImg img, long double value, std::int32_t FSgn);

}  // namespace beam
