#include "graphics/epur.h"

#include <cmath>

#include "graphics/draw_element.h"
#include "graphics/envelope_draw.h"
#include "graphics/labels.h"

namespace beam {
namespace {

struct EpurInfo {
    const char* Name;
    TEpurKind Kind;
    TColor Color;
};

constexpr EpurInfo kEpurs[kEpurCount] = {
    {"pbProgib", epP, clr::Maroon}, {"pbUgol", epU, clr::Olive}, {"pbM", epM, clr::Blue},    {"pbQ", epQ, clr::Green},
    {"pbNorm", epN, clr::Lime},     {"pbKas", epK, clr::Purple}, {"pbSigma", epS, clr::Red},
};

bool In(TEpurKind k, std::initializer_list<TEpurKind> set)
{
    for (const TEpurKind s : set)
        if (s == k) return true;
    return false;
}

}  // namespace

std::optional<TEpurKind> EpurKindOf(std::string_view name)
{
    for (const EpurInfo& e : kEpurs)
        if (name == e.Name) return e.Kind;
    return std::nullopt;
}

const char* EpurBoxName(TEpurKind kind) { return kEpurs[kind].Name; }
TColor EpurColor(TEpurKind kind) { return kEpurs[kind].Color; }

std::string EpurCaption(TEpurKind kind, const Units& U)
{
    switch (kind) {
    case epP: return "P," + U.edL.txt + "-3";
    case epU: return "U,град-2";
    case epM: return "M," + U.edS.txt + "*" + U.edL.txt;
    case epQ: return "Q," + U.edS.txt;
    case epN: return "N,МПа";
    case epK: return "K,МПа";
    case epS: return "S,МПа";
    }
    return {};
}

std::string EpurValueText(TEpurKind kind, long double v, const Units& U)
{
    switch (kind) {
    case epP: return FormatFixed(v * U.edL.val * 1000, U.Decimals, U.decSep);
    case epU: return FormatFixed(v * 100, U.Decimals, U.decSep);
    case epM: return U.MomentToStr(v);
    case epQ: return U.ForceToStr(v);
    default: return FormatFixed(v, U.Decimals, U.decSep);
    }
}

std::vector<Rect> DrawExtremeBlocks(Canvas& c, const Rect& R, TEpurKind kind, bool IsDrawMinMax, const TFM& max,
                                    const TFM& min, long double k, Point O, const Units& U, long double& s,
                                    const std::vector<Segment>& drawn, const std::function<void()>& layOut)
{
    std::vector<MinMaxPlace> blocks;
    for (const bool isMax : {false, true}) {
        const TFM& extreme = isMax ? max : min;
        if (IsDrawMinMax && !IsZero(extreme.Value))
            blocks.push_back({isMax, EpurValueText(kind, extreme.Value, U), extreme.x, false});
    }
    // A curve that crosses a block at either corner is drawn lower, clear of both.
    if (!PlaceMinMax(blocks, c, R, U, drawn)) {
        s = ScaleClearOf(blocks, c, R, U, O.y, std::max(std::fabs(max.Value), std::fabs(min.Value)), s);
        layOut();
        PlaceMinMax(blocks, c, R, U, drawn);
    }
    // What the value labels must leave readable.
    std::vector<Rect> keepClear{EpurCaptionBox(O)};
    for (const MinMaxPlace& b : blocks) {
        DrawMinMax(b.IsMax, c, R, b.Text, b.x, k, O, U, b.Right);
        keepClear.push_back(MinMaxBlock(b.IsMax, c, R, b.Text, b.x, U, b.Right));
        keepClear.push_back(MinMaxLeaderRun(b.IsMax, c, R, b.Text, b.x, k, O, U, b.Right));
    }
    return keepClear;
}

void DoPaintEpur(Canvas& c, const Rect& R, std::string_view obj, bool IsDrawMinMax, const EpurInput& in)
{
    const std::optional<TEpurKind> found = EpurKindOf(obj);
    if (!found) return;
    const TEpurKind kind = *found;
    if (in.Envelope) {
        DrawEnvelopeEpur(c, R, kind, IsDrawMinMax, in, *in.Envelope);
        return;
    }
    const BeamAnalysis& a = in.Analysis;
    const Units& U = in.Task.U;

    const auto [O, E] = DrawEpurAxis(c, R, EpurCaption(kind, U));
    const long double k = MapBeam(R, in.Task.L).Kx;
    const TFM& max = a.Diagrams().Extremes[kind].Max;
    const TFM& min = a.Diagrams().Extremes[kind].Min;

    if (a.Solution().EndReactions.empty()) {
        DrawNoResult(c, R);
        return;
    }
    // The plotted value carries the axis direction (not for S) and, for M
    // and N, the moment convention; the written value the direction only.
    const bool moment = kind == epM || kind == epN;
    const long double plotSign = (moment ? in.Options.MomentSign : 1) * (kind == epS ? 1 : in.Task.FSgn);
    const long double textSign = moment ? in.Options.MomentSign : 1;
    long double s = GetEpurScaleY(R, max, min);
    const bool curve = !a.Solution().InitParams.empty();
    const auto labelled = [kind](const TSwchPoint& P) {
        return (kind == epP && P.ZeroU) || P.DrawBeam || (kind == epU && P.ZeroM) || (kind == epM && P.ZeroQ) ||
            (kind == epS && (P.ZeroM || P.ZeroQ)) || (kind == epN && P.ZeroQ);
    };

    // The curve and its ordinates, worked out before anything is drawn: the
    // extreme blocks keep clear of them.
    struct Column {
        const TSwchPoint* P;
        std::int32_t X, Y1, Y2;
        long double vL, vR;
    };
    std::vector<Column> columns;
    std::vector<Segment> drawn;
    const auto layOut = [&] {
        columns.clear();
        drawn.clear();
        if (!curve) return;
        Point pen = O;
        for (const TSwchPoint& P : a.Diagrams().SwchPoints) {
            const std::int32_t X = O.x + Round(P.x * k);
            const TEpurValue v = a.Calc(kind, P.x);
            const long double vL = v.ValueL * plotSign, vR = v.ValueR * plotSign;
            const std::int32_t Y1 = O.y - Round(vL * s), Y2 = O.y - Round(vR * s);
            columns.push_back({&P, X, Y1, Y2, vL, vR});
            drawn.push_back({pen, {X, Y1}});
            drawn.push_back({{X, Y1}, {X, Y2}});
            pen = {X, Y2};
            if (labelled(P)) drawn.push_back({pen, {X, O.y}});
        }
        drawn.push_back({pen, E});
    };
    layOut();

    const std::vector<Rect> keepClear =
        DrawExtremeBlocks(c, R, kind, IsDrawMinMax, max, min, k, O, U, s, drawn, layOut);
    if (!curve) {
        c.SetPenColor(clr::Black);
        return;
    }

    const TColor colour = EpurColor(kind);
    // Labels keep a little off the picture's edges, which would cut them.
    const Rect inner = EpurLabelBounds(R);
    Point last = O;
    std::string prevText;
    // The values are written once the curve is drawn, so that they can be
    // kept from overprinting one another.
    std::vector<TextLabel> labels;
    std::vector<std::string> texts;
    const auto label = [&](std::int32_t x, std::int32_t y, const std::string& text, long double v) {
        if (text.empty()) return;
        const Rect box{x, y, x + c.TextWidth(text), y + c.TextHeight(text)};
        labels.push_back({KeptInside(box, inner), std::fabs(v), v < 0 ? 1 : -1});
        texts.push_back(text);
    };
    c.MoveTo(O);
    for (const Column& col : columns) {
        const TSwchPoint& P = *col.P;
        const std::int32_t X = col.X, Y1 = col.Y1, Y2 = col.Y2;
        const long double vL = col.vL, vR = col.vR;
        c.LineTo(X, Y1);
        c.LineTo(X, Y2);

        if ((In(kind, {epQ, epM, epS, epN, epK}) && P.ZeroQ) || (In(kind, {epU, epP}) && P.ZeroU) ||
            (In(kind, {epN, epM, epU}) && P.ZeroM))
            c.DrawBitmap(X - 4, O.y - 4, in.ZeroPoint);

        if (X - last.x > 15 && in.Options.Hatch) {
            c.SetPenColor(colour);
            const PenStyle keep = c.GetPenStyle();
            last = c.GetPenPos();
            c.SetPenStyle(PenStyle::Dot);
            c.LineTo(X, O.y);
            c.MoveTo(last);
            c.SetPenStyle(keep);
            c.SetPenColor(clr::Black);
        }

        if (labelled(P)) {
            last = c.GetPenPos();
            c.LineTo(X, O.y);
            std::string tL = EpurValueText(kind, vL * textSign, U);
            const std::string tR = EpurValueText(kind, vR * textSign, U);
            if (tL == prevText) tL.clear();
            if (!IsZero(vL) && !IsZero(vR)) {
                if (std::fabs(std::fabs(vL) - std::fabs(vR)) < kZeroEps) {
                    label(X + 2, Y1, tL, vL);
                } else {
                    const auto d = [](long double val) { return val < 0 ? 5 : -15; };
                    label(X - c.TextWidth(tL) - 2, Y1 + d(vL), tL, vL);
                    label(X + 2, Y2 + d(vR), tR, vR);
                }
            }
            prevText = tR;
            c.MoveTo(last);
        }
    }
    c.LineTo(E);
    c.SetPenColor(clr::Black);

    const std::int32_t h = c.TextHeight("0");
    const auto shift = PlaceLabels(labels, keepClear, LabelRules{h, 2, inner});
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (shift[i]) c.TextOut(labels[i].Box.Left, labels[i].Box.Top + *shift[i], texts[i]);
}

}  // namespace beam
