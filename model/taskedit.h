// The editing rules of the task as plain functions: the window's commands
// check the input, call one of these and then show the task again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis.h"

namespace beam {

// ---- Typed coordinates -----------------------------------------------------

// A coordinate or length typed in display units, in mm: rounded to four
// decimals, then to whole mm. Values beyond the 32-bit range are held at its
// ends, so that the range checks of the command name the accepted range.
std::int32_t TypedToMM(const Units& u, long double value);
// The same for a text (separator normalised); EConvertError for a non-number.
std::int32_t TypedToMM(const Units& u, std::string_view text);

// ---- Length --------------------------------------------------------------

// What does not fit on a beam cut to a length of `a` mm: loads beginning
// beyond a (distributed ones also beginning at a), supports and hinges at a
// or beyond. Throws EConvertError for a coordinate that does not read.
struct TCutCount {
    int Loads = 0;
    int Supports = 0;
    int Hinges = 0;
    int Total() const { return Loads + Supports + Hinges; }
    friend bool operator==(const TCutCount&, const TCutCount&) = default;
};
TCutCount CountBeyond(const TBeamTask& task, std::int32_t a);

// Cuts the beam's right part at a: removes what CountBeyond counts, ends the
// distributed loads that reach beyond a at a, and sets the length. A longer
// beam loses nothing. All or nothing: throws before changing the task.
void CutToLength(TBeamTask& task, std::int32_t a);

// A new task of length L: both ends pinned, no own weight, no supports,
// hinges or loads. Names, section, design parameters and units stay.
void NewTask(TBeamTask& task, std::int32_t L);

// ---- End fixings, supports and hinges ---------------------------------------

// Item indices of the fixing lists (0 clamped, 1 pinned, 2 free).
void SetFixings(TBeamTask& task, int left, int right);

// The support (isOpora) or hinge list.
const std::vector<TNumText>& PointList(const TBeamTask& task, bool isOpora);

// Adds at mm in its sorted place; returns that row.
int AddPoint(TBeamTask& task, bool isOpora, std::int32_t mm);
// Moves the item of `row` to mm; returns its new row.
int MovePoint(TBeamTask& task, bool isOpora, int row, std::int32_t mm);
void RemovePoint(TBeamTask& task, bool isOpora, int row);
void ClearPoints(TBeamTask& task, bool isOpora);

// ---- Elements moved along the beam ------------------------------------------

// A support, hinge or point load of the scheme moved to a new coordinate; the
// one entry point of a drop, so that it can be recorded as one edit.
enum class TMovedKind { Support, Hinge, Load };
struct TElementMove {
    TMovedKind Kind = TMovedKind::Support;
    int Row = 0;          // in its list, or the load table's row
    std::int32_t To = 0;  // mm
    friend bool operator==(const TElementMove&, const TElementMove&) = default;
};

// Checks a move: a support or hinge must stand inside the beam on a free place
// (the reason is logged as an error); loads are not checked. True when the
// move may be applied.
bool CheckMove(const TBeamTask& task, const TElementMove& move, MessageLog& log);
// Applies it: a support or hinge takes its sorted place; a load's begin
// coordinate is rewritten. Returns the element's row afterwards.
int MoveElement(TBeamTask& task, const TElementMove& move);

// ---- Loads ---------------------------------------------------------------------

// A load row as the editing dialog gives it back: values and coordinates in
// display units, as typed.
struct TLoadEdit {
    long double ValueN = 0;
    long double ValueK = 0;  // end value of a trapezoidal load
    long double Begin = 0;
    long double End = 0;  // end coordinate of a distributed load
    int Case = -1;        // the row's load case; -1 leaves it
};

// Rewrites a row in general number format; the kind stays. The end column of
// a point load becomes "--".
void EditLoad(TBeamTask& task, int row, const TLoadEdit& edit);

// Removes the rows (any order, repeats allowed). Returns the row to select
// afterwards: the first removed index, or the last row when that is past the
// end; -1 when no row is left or none was given.
int RemoveLoads(TBeamTask& task, std::vector<int> rows);

// Removes every load and turns the own weight off.
void ClearLoads(TBeamTask& task);

// Sorts the rows ascending by a column of the table: 0 by kind, 1 and 2 by
// the coordinate text ignoring the case of ASCII letters, 3 by load case.
// Stable. Returns the old index of each new row.
std::vector<int> SortLoads(TBeamTask& task, int column);

// ---- Names, own weight, load axis ---------------------------------------------------

// The names as typed; the report keeps the applied copy until ApplyNames.
void SetNames(TBeamTask& task, const TaskNames& names);
void ApplyNames(TBeamTask& task);

void SetSelfWeight(TBeamTask& task, bool on);

// Turns the direction of the vertical load axis.
void FlipAxis(TBeamTask& task);

}  // namespace beam
