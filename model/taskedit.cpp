#include "model/taskedit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/validation.h"

namespace beam {

namespace {

bool Distributed(const LoadRow& r) { return r.ImageIndex >= 2; }

std::vector<TNumText>& ListOf(TBeamTask& task, bool isOpora) { return isOpora ? task.Supports : task.Hinges; }

bool FallsOff(const Units& u, const LoadRow& r, std::int32_t a)
{
    const std::int32_t b = CoordMM(u, r.SubItems.at(0));
    return b > a || (b == a && Distributed(r));
}

}  // namespace

// ---- Typed coordinates -----------------------------------------------------

std::int32_t TypedToMM(const Units& u, long double value)
{
    // Currency holds up to about 9e14; beyond that the rounding to four decimals is moot.
    const long double len = std::fabs(value) < 9e14L ? Currency::FromValue(value).Value() : value;
    const long double mm = std::nearbyint(len / u.edL.val);
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (!(mm >= lo)) return lo;
    if (mm > hi) return hi;
    return static_cast<std::int32_t>(mm);
}

std::int32_t TypedToMM(const Units& u, std::string_view text)
{
    return TypedToMM(u, StrToFloat(u.FixDecSep(text), u.decSep));
}

// ---- Length --------------------------------------------------------------

TCutCount CountBeyond(const TBeamTask& task, std::int32_t a)
{
    const Units& u = task.U;
    const auto countFrom = [&](const std::vector<TNumText>& list) {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [&](const TNumText& s) { return CoordMM(u, s) >= a; }));
    };
    TCutCount c;
    c.Loads = static_cast<int>(
        std::count_if(task.Loads.begin(), task.Loads.end(), [&](const LoadRow& r) { return FallsOff(u, r, a); }));
    c.Supports = countFrom(task.Supports);
    c.Hinges = countFrom(task.Hinges);
    return c;
}

void CutToLength(TBeamTask& task, std::int32_t a)
{
    const Units& u = task.U;
    TBeamTask cut = task;
    cut.Loads.clear();
    for (const LoadRow& r : task.Loads) {
        if (FallsOff(u, r, a)) continue;
        LoadRow kept = r;
        if (Distributed(kept) && kept.SubItems.size() > 1 && CoordMM(u, kept.SubItems[1]) > a)
            kept.SubItems[1] = u.MMToStr(a);
        cut.Loads.push_back(std::move(kept));
    }
    for (bool isOpora : {true, false}) {
        std::vector<TNumText>& list = ListOf(cut, isOpora);
        list.erase(std::remove_if(list.begin(), list.end(), [&](const TNumText& s) { return CoordMM(u, s) >= a; }),
                   list.end());
    }
    cut.L = a;
    task = std::move(cut);
}

void NewTask(TBeamTask& task, std::int32_t L)
{
    task.L = L;
    task.LeftFix = task.RightFix = static_cast<int>(TEndFixing::efPinned);
    task.SelfWeight = false;
    task.Loads.clear();
    task.Cases = TLoadCases{};  // a new task has none until the user adds one
    task.Supports.clear();
    task.Hinges.clear();
}

// ---- End fixings, supports and hinges ---------------------------------------

void SetFixings(TBeamTask& task, int left, int right)
{
    task.LeftFix = left;
    task.RightFix = right;
}

const std::vector<TNumText>& PointList(const TBeamTask& task, bool isOpora)
{
    return isOpora ? task.Supports : task.Hinges;
}

int AddPoint(TBeamTask& task, bool isOpora, std::int32_t mm)
{
    return InsertSorted(ListOf(task, isOpora), task.U.MMToStr(mm));
}

int MovePoint(TBeamTask& task, bool isOpora, int row, std::int32_t mm)
{
    RemovePoint(task, isOpora, row);
    return AddPoint(task, isOpora, mm);
}

void RemovePoint(TBeamTask& task, bool isOpora, int row)
{
    std::vector<TNumText>& list = ListOf(task, isOpora);
    list.erase(list.begin() + row);
}

void ClearPoints(TBeamTask& task, bool isOpora) { ListOf(task, isOpora).clear(); }

// ---- Elements moved along the beam ------------------------------------------

bool CheckMove(const TBeamTask& task, const TElementMove& move, MessageLog& log)
{
    if (move.Kind == TMovedKind::Load) return true;
    return CheckOporaOrSharnir(task, move.To, move.Kind == TMovedKind::Support, log) >= 0;
}

int MoveElement(TBeamTask& task, const TElementMove& move)
{
    if (move.Kind != TMovedKind::Load) return MovePoint(task, move.Kind == TMovedKind::Support, move.Row, move.To);
    LoadRow& r = task.Loads.at(static_cast<std::size_t>(move.Row));
    r.SubItems.resize(std::max<std::size_t>(r.SubItems.size(), 1));
    r.SubItems[0] = task.U.MMToStr(move.To);
    return move.Row;
}

// ---- Loads ---------------------------------------------------------------------

void EditLoad(TBeamTask& task, int row, const TLoadEdit& edit)
{
    LoadRow& r = task.Loads.at(static_cast<std::size_t>(row));
    const char sep = task.U.decSep;
    std::string caption = FormatGeneral(edit.ValueN, sep);
    if (r.ImageIndex == static_cast<int>(TNagrType::ntQtr)) caption += " : " + FormatGeneral(edit.ValueK, sep);
    r.Caption = std::move(caption);
    r.SubItems.resize(2);
    r.SubItems[0] = FormatGeneral(edit.Begin, sep);
    r.SubItems[1] = Distributed(r) ? FormatGeneral(edit.End, sep) : "--";
    if (edit.Case >= 0) r.Case = edit.Case;
}

int RemoveLoads(TBeamTask& task, std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return task.Loads.empty() ? -1 : 0;
    const int first = rows.front();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) task.Loads.erase(task.Loads.begin() + *it);
    const int count = static_cast<int>(task.Loads.size());
    return count == 0 ? -1 : std::min(first, count - 1);
}

void ClearLoads(TBeamTask& task)
{
    task.Loads.clear();
    task.SelfWeight = false;
}

std::vector<int> SortLoads(TBeamTask& task, int column)
{
    const auto textOf = [column](const LoadRow& r) {
        const std::size_t i = static_cast<std::size_t>(column - 1);
        std::string s = i < r.SubItems.size() ? r.SubItems[i].Text() : std::string();
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::vector<int> order(task.Loads.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LoadRow& ra = task.Loads[static_cast<std::size_t>(a)];
        const LoadRow& rb = task.Loads[static_cast<std::size_t>(b)];
        if (column == 0) return ra.ImageIndex < rb.ImageIndex;
        if (column == 3) return ra.Case < rb.Case;
        return textOf(ra) < textOf(rb);
    });
    std::vector<LoadRow> rows;
    rows.reserve(order.size());
    for (int i : order) rows.push_back(std::move(task.Loads[static_cast<std::size_t>(i)]));
    task.Loads = std::move(rows);
    return order;
}

// ---- Names, own weight, load axis ---------------------------------------------------

void SetNames(TBeamTask& task, const TaskNames& names) { task.Names = names; }

void ApplyNames(TBeamTask& task) { task.AppliedNames = task.Names; }

void SetSelfWeight(TBeamTask& task, bool on) { task.SelfWeight = on; }

void FlipAxis(TBeamTask& task) { task.FSgn = -task.FSgn; }

}  // namespace beam
