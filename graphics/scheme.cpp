#include "graphics/scheme.h"

#include <cmath>

namespace beam {
namespace {

int Sign(long double v) { return (v > 0) - (v < 0); }

// Where the compressed flange is held sideways: a cross above the beam at
// each listed point, or slashes along its whole length when it is held
// continuously. Supports and ends need no mark of their own.
void DrawRestraintMarks(Canvas& c, const TBeamTask& task, const BeamMapping& map, std::int32_t Y0)
{
    const TLateralRestraint& r = task.Restraint;
    c.SetPenColor(kRestraintColor);
    c.SetPenWidth(2);
    if (r.Kind == TRestraintKind::Continuous) {
        for (std::int32_t X = map.X0; X + 6 <= map.X1; X += 12) c.Polyline({X, Y0 - 4}, {X + 6, Y0 - 10});
    } else if (r.Kind == TRestraintKind::AtPoints) {
        for (const std::int32_t p : r.Points) {
            if (p <= 0 || p >= task.L) continue;
            const std::int32_t X = map.X(p);
            c.Polyline({X - 5, Y0 - 19}, {X + 5, Y0 - 9});
            c.Polyline({X - 5, Y0 - 9}, {X + 5, Y0 - 19});
        }
    }
    c.SetPenWidth(1);
    c.SetPenColor(clr::Black);
}

std::string ForceText(const Units& U, long double v) { return U.ForceToStr(v) + U.edS.txt; }
std::string MomentText(const Units& U, long double v) { return U.MomentToStr(v) + U.edS.txt + "*" + U.edL.txt; }

// A label moved in from an edge so that the whole of it is in the picture
// (its left edge first where it is wider than the picture).
Point Inside(Canvas& c, const Rect& R, std::int32_t x, std::int32_t y, const std::string& t)
{
    return {std::max(R.Left, std::min(x, R.Right - c.TextWidth(t))), y};
}

void TextIn(Canvas& c, const Rect& R, std::int32_t x, std::int32_t y, const std::string& t)
{
    const Point p = Inside(c, R, x, y, t);
    c.TextOut(p.x, p.y, t);
}

void CentredText(Canvas& c, const Rect& R, std::int32_t x, std::int32_t y, const std::string& t)
{
    TextIn(c, R, x - c.TextWidth(t) / 2, y, t);
}

// One distributed load as an arrow field over its row.
void PaintDistLoad(Canvas& c, const Rect& R, const TQ& q, std::size_t row, std::int32_t Y0, long double Kx,
                   std::int32_t FSgn, const Units& U)
{
    const std::int32_t Xn = Round(q.xn * Kx + kLeftMargin);
    const std::int64_t len = static_cast<std::int64_t>(q.xk) - q.xn;
    const std::int32_t W = Round(len * Kx + 0.5L);
    const long double qn = q.ValueN, qk = q.ValueK;

    long double k = 0;
    std::int32_t J = 0;
    const long double top = std::max(FSgn * qn, FSgn * qk);
    if (Sign(qn) * Sign(qk) > 0) {
        k = 20 / std::max(std::fabs(qn), std::fabs(qk));
        J = std::max(Round(top * k), 0);
    } else if (std::fabs(qn) + std::fabs(qk) > 0) {  // an all-zero load lies flat
        k = 20 / (std::fabs(qn) + std::fabs(qk));
        J = std::abs(Round(top * k));
    }

    const std::int32_t B = Y0 - 40 - 24 * static_cast<std::int32_t>(row);
    const std::int32_t V = B - J;
    c.SetPenWidth(2);
    c.MoveTo(Xn + W, V);
    c.LineTo(Xn, V);
    c.SetPenWidth(1);

    // About one arrow per 14 px; a load narrower than that step, or one that
    // is zero throughout, gets its outline only.
    const std::int64_t m = W != 0 ? Round(len * 14.0L / W) : 0;
    if (m > 0 && k > 0) {
        const std::int64_t count = len / m + 1;
        for (std::int64_t j = 0; j < count; ++j) {
            const std::int32_t Xj = Round(j * Kx * m) + Xn;
            const long double vj = FSgn * qn + FSgn * q.c * (j * m) / 1000;
            DrawArrow(c, {Xj, Round(vj * k) + V}, {Xj, V});
        }
    }

    c.MoveTo(Xn, V + Round(FSgn * qn * k));
    c.LineTo(Xn + W, V + Round((FSgn * qn + FSgn * q.c * len / 1000) * k));
    c.LineTo(Xn + W, V);

    const std::string unit = U.edS.txt + "/" + U.edL.txt;
    const std::string label = IsZero(q.c) ? U.DistToStr(qn) + unit : U.DistToStr(qn) + ":" + U.DistToStr(qk) + unit;
    TextIn(c, R, Xn + (W - c.TextWidth(label)) / 2, J > 10 ? V + 5 : V - 17, label);
}

}  // namespace

SchemeMarkers MarkersOf(const TBeamTask& task)
{
    const Units& U = task.U;
    SchemeMarkers m;
    const auto coords = [&U](const std::vector<TNumText>& list, MarkerImg img, std::vector<MarkerState>& out) {
        for (std::size_t row = 0; row < list.size(); ++row) {
            try {
                out.push_back({img, CoordMM(U, list[row]), 0, false, row});
            } catch (const std::exception&) { }
        }
    };
    coords(task.Supports, MarkerImg::iSupport, m.Supports);
    coords(task.Hinges, MarkerImg::iHinge, m.Hinges);
    std::vector<TLoadItem> loads;
    try {
        loads = ReadLoads(task);
    } catch (const std::exception&) {
        return m;
    }
    for (const TLoadItem& l : loads) {
        if (l.Nagr == TNagrType::ntF) m.Loads.push_back({MarkerImg::iForce, l.SnapN, l.ValueN, false, l.Row});
        if (l.Nagr == TNagrType::ntM) m.Loads.push_back({MarkerImg::iMoment, l.SnapN, l.ValueN, false, l.Row});
    }
    return m;
}

std::string SetLoadPicture(MarkerImg img, long double value, std::int32_t FSgn)
{
    if (img == MarkerImg::iForce) return FSgn * value > 0 ? "F_UP" : "F_DOWN";
    if (img == MarkerImg::iMoment) return FSgn * value > 0 ? "M_CW" : "M_CCW";
    return {};
}

std::int32_t SchemeHeight(const BeamAnalysis& a) { return 160 + 24 * static_cast<std::int32_t>(a.DistLoads().size()); }

std::int32_t SchemeBoxHeight(const BeamAnalysis& a, bool showQ) { return showQ ? SchemeHeight(a) : 160; }

SchemeResult PaintScheme(Canvas& c, const Rect& R, const SchemeInput& in, bool IsScreen, const SchemeScreen& screen)
{
    const TBeamTask& task = in.Task;
    const BeamAnalysis& a = in.Analysis;
    const Units& U = task.U;
    const std::int32_t FSgn = task.FSgn;
    const SchemePictures& pics = in.Pictures;
    const SchemeView& view = screen.View;
    SchemeResult result;

    c.SetFontColor(clr::Green);
    TextIn(c, R, R.Right - c.TextWidth(in.Version) - 3, R.Top + 3, in.Version);

    if (IsScreen) {
        std::string hidden;
        if (!view.ShowF) hidden += "F ";
        if (!view.ShowM) hidden += "M ";
        if (!view.ShowQ) hidden += "Q ";
        if (!hidden.empty()) {
            hidden += " - скрыты, но участвуют в расчёте!!!";
            c.SetFontColor(clr::Red);
            TextIn(c, R, (R.Right - c.TextWidth(hidden)) / 2, R.Top + 3, hidden);
        }
    }

    c.SetFontColor(clr::Black);
    const BeamMapping map = MapBeam(R, task.L);
    TSchemeFrame& F = result.Frame;
    F.X0 = map.X0;
    F.Y0 = R.Bottom - 105;
    F.X1 = map.X1;
    F.Y1 = F.Y0;
    F.Kx = map.Kx;
    const std::int32_t X0 = F.X0, Y0 = F.Y0, X1 = F.X1, Y1 = F.Y1;
    const long double Kx = F.Kx;

    const std::string element = "Элемент:";
    TextIn(c, R, R.Left + 3, Y0 - 30 - c.TextHeight(element) / 2, element);
    const std::string& name = task.CurrentElement.El;
    TextIn(c, R, R.Left + 3, Y0 - 14 - c.TextHeight(name) / 2, name);

    c.SetPenColor(in.SectionOK ? clr::Black : clr::Red);
    c.SetPenMode(PenMode::Copy);
    c.SetPenWidth(4);
    c.Polyline({X0, Y0}, {X1, Y1});
    c.SetPenColor(clr::Black);
    DrawRestraintMarks(c, task, map, Y0);

    const auto endImage = [](int fix, int clamped) {
        switch (FixingOf(fix)) {
        case TEndFixing::efClamped: return clamped;
        case TEndFixing::efPinned: return static_cast<int>(siOporaLeftRight);
        default: return -1;
        }
    };
    c.DrawListImage(pics.SchemeImages, endImage(task.LeftFix, siHardLeft), X0 - 16, Y0 - 16);
    c.DrawListImage(pics.SchemeImages, endImage(task.RightFix, siHardRight), X1 - 16, Y1 - 16);

    if (!in.SectionOK) c.DrawBitmap(X0 + Round(a.Diagrams().Extremes[epS].Max.x * Kx) - 16, 2, pics.Tip);

    // Position chain.
    c.SetPenWidth(1);
    const std::string positions = "Привязки";
    TextIn(c, R, X0 - c.TextWidth(positions) - 8, Y0 + 65, positions);
    TextIn(c, R, R.Right - c.TextWidth(U.edL.txt) - 3, Y0 + 80, U.edL.txt);
    c.Polyline({X0, Y0 + 70}, {X1, Y1 + 70});
    for (const TSwchPoint& p : a.Diagrams().SwchPoints) {
        if (!p.DrawBeam) continue;
        const std::int32_t X = map.X(p.x);
        c.Polyline({X, Y0 + 60}, {X, Y0 + 75});
        DrawDimTick(c, {X, Y0 + 70});
        CentredText(c, R, X, Y0 + 75, U.MMToStr(p.x));
    }

    // Span chain.
    c.SetFontColor(clr::Blue);
    const std::string spans = "Пролёты";
    TextIn(c, R, X0 - c.TextWidth(spans) - 8, Y0 + 90, spans);
    c.Polyline({X0, Y0 + 100}, {X1, Y1 + 100});
    std::int32_t prev = 0;
    const std::size_t n = a.SupportCoords().size();
    for (std::size_t i = 0; i <= n; ++i) {
        const std::int32_t s = i < n ? a.SupportCoords()[i] : task.L;
        const std::int32_t X = map.X(s);
        c.Polyline({X, Y0 + 90}, {X, Y0 + 105});
        DrawDimTick(c, {X, Y0 + 100});
        const std::int32_t span = s - prev;
        const std::string t = U.MMToStr(span);
        TextIn(c, R, X - c.TextWidth(t) / 2 - Round(span / 2.0L * Kx), Y0 + 87, t);
        prev = s;
    }
    c.Polyline({X0, Y0 + 90}, {X0, Y0 + 105});
    DrawDimTick(c, {X0, Y0 + 100});
    c.SetFontColor(clr::Black);

    // Supports and hinges.
    if (IsScreen) {
        const auto place = [&](const std::vector<MarkerState>& list, MarkerImg img, const char* pic,
                               std::int32_t dTop) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                MarkerPlacement p;
                p.Img = img;
                p.Item = i;
                p.Picture = pic;
                p.SetLeft = !list[i].isMoved;
                p.Left = map.X(list[i].Coord) - 8 - view.ScrollX;
                p.Top = Y1 + dTop - view.ScrollY;
                result.Markers.push_back(std::move(p));
            }
        };
        place(screen.Markers.Supports, MarkerImg::iSupport, "OPORA", 2);
        place(screen.Markers.Hinges, MarkerImg::iHinge, "SHARNIR", -6);
    } else {
        for (const std::int32_t x : a.SupportCoords()) c.DrawBitmap(map.X(x) - 8, Y1, pics.Opora);
        for (const std::int32_t x : a.HingeCoords()) c.DrawBitmap(map.X(x) - 8, Y1 - 8, pics.Sharnir);
    }

    // Reactions.
    for (const TFM& r : a.Solution().SupportReactions) {
        if (IsZero(r.Value)) continue;
        const std::int32_t X = map.X(r.x);
        c.DrawListImage(pics.SchemeImages, FSgn * r.Value >= 0 ? siRUp : siRDown, X - 16, Y0 + 30);
        TextIn(c, R, X + 6, Y0 + 40, ForceText(U, r.Value));
    }
    for (const TLROpora& r : a.Solution().EndReactions) {
        const std::int32_t X = map.X(r.x);
        if (!IsZero(r.QValue)) {
            c.DrawListImage(pics.SchemeImages, FSgn * r.QValue >= 0 ? siRUp : siRDown, X - 16, Y0 + 30);
            TextIn(c, R, X + 3, Y0 + 40, ForceText(U, r.QValue));
        }
        if (!IsZero(r.Mvalue)) {
            c.DrawListImage(pics.SchemeImages, FSgn * r.Mvalue > 0 ? siMRCw : siMRCcw, X - 16, Y0 - 14);
            CentredText(c, R, X, Y0 + 18, MomentText(U, r.Mvalue));
        }
    }

    // Point loads: markers on screen, pictures in export.
    if (IsScreen) {
        const auto& loads = screen.Markers.Loads;
        for (std::size_t i = 0; i < loads.size(); ++i) {
            const MarkerState& m = loads[i];
            const bool force = m.Img == MarkerImg::iForce;
            MarkerPlacement p;
            p.Img = m.Img;
            p.Item = i;
            p.Picture = SetLoadPicture(m.Img, m.Value, FSgn);
            p.SetLeft = !m.isMoved;
            p.Left = map.X(m.Coord) - 16 - view.ScrollX;
            p.Top = Y1 - (force ? 34 : 16) - view.ScrollY;
            p.Visible = force ? view.ShowF : view.ShowM;
            if (p.Visible && !m.isMoved) {
                const std::int32_t x = p.Left + view.ScrollX;
                p.ValueText = force ? ForceText(U, m.Value) : MomentText(U, m.Value);
                p.TextPos = Inside(c, R, force ? x + 22 : x, force ? Y0 - 30 : Y0 + 15, p.ValueText);
                c.TextOut(p.TextPos.x, p.TextPos.y, p.ValueText);
            }
            result.Markers.push_back(std::move(p));
        }
    } else {
        for (const TFM& f : a.ForceLoads()) {
            const std::int32_t X = map.X(f.x);
            c.DrawListImage(pics.SchemeImages, FSgn * f.Value >= 0 ? siFUp : siFDown, X - 16, Y0 - 30);
            TextIn(c, R, X + 3, Y0 - 25, ForceText(U, f.Value));
        }
        for (const TFM& m : a.MomentLoads()) {
            const std::int32_t X = map.X(m.x);
            c.DrawListImage(pics.SchemeImages, FSgn * m.Value >= 0 ? siMCw : siMCcw, X - 16, Y0 - 16);
            CentredText(c, R, X, Y0 + 18, MomentText(U, m.Value));
        }
    }

    if (!a.DistLoads().empty() && (!IsScreen || view.ShowQ)) {
        c.SetPenColor(clr::Green);
        for (std::size_t i = 0; i < a.DistLoads().size(); ++i)
            PaintDistLoad(c, R, a.DistLoads()[i], i, Y0, Kx, FSgn, U);
        c.SetPenColor(clr::Black);
    }
    return result;
}

}  // namespace beam
