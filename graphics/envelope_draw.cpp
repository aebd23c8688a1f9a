#include "graphics/envelope_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "graphics/draw_element.h"

namespace beam {

namespace {

// Hatch lines of the band stand this many pixels apart at least: close
// enough to read as a filled band, apart enough to show the curves through it.
constexpr std::int32_t kBandStep = 4;

bool SameSides(long double l, long double r) { return std::fabs(l - r) < 1e-9L; }

// "v" or "[vл; vп]", as the one-curve read-out writes a jump.
template <typename Format> std::string SidesText(const TEpurValue& v, Format format)
{
    if (SameSides(v.ValueL, v.ValueR)) return format(v.ValueL);
    return "[" + format(v.ValueL) + "л; " + format(v.ValueR) + "п]";
}

std::int32_t ThousandthsOf(long double v)
{
    const long double r = std::nearbyint(v * 1000);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw ERangeError("Ошибка проверки диапазона");
    return static_cast<std::int32_t>(r);
}

TEpurValue Scaled(TEpurValue v, long double f)
{
    v.ValueL *= f;
    v.ValueR *= f;
    return v;
}

}  // namespace

std::vector<TBandPoint> EnvelopeBand(const TCaseAnalysis& ca, TEpurKind kind)
{
    std::vector<TBandPoint> band;
    if (!ca.HasSolution()) return band;
    if (ca.HasEnvelope()) {
        const bool characteristic = kind == epP || kind == epU;
        for (const TEnvelopePoint& e : characteristic ? ca.CharacteristicEnvelope() : ca.DesignEnvelope())
            band.push_back({e.x, e.Hi[kind], e.Lo[kind]});
        return band;
    }
    // Nothing arranged: both bounds are the level's one curve.
    for (const TSwchPoint& p : ca.Design().Diagrams().SwchPoints) {
        const TEpurValue v = ca.HiAt(kind, p.x);
        band.push_back({p.x, v, v});
    }
    return band;
}

void DrawEnvelopeEpur(Canvas& c, const Rect& R, TEpurKind kind, bool IsDrawMinMax, const EpurInput& in,
                      const TCaseAnalysis& ca)
{
    const Units& U = in.Task.U;
    const auto [O, E] = DrawEpurAxis(c, R, EpurCaption(kind, U));
    const long double k = MapBeam(R, in.Task.L).Kx;
    if (!ca.HasSolution()) {
        DrawNoResult(c, R);
        return;
    }
    // The extremes the checks read, written as the one-curve diagram writes its own.
    const TFM& max = ca.Checked().Extremes[kind].Max;
    const TFM& min = ca.Checked().Extremes[kind].Min;
    long double s = GetEpurScaleY(R, max, min);

    // The bounds carry the axis direction already; M and N also the moment convention.
    const long double plotSign = kind == epM || kind == epN ? in.Options.MomentSign : 1;
    const std::vector<TBandPoint> band = EnvelopeBand(ca, kind);
    const auto X = [&](std::int32_t x) { return O.x + Round(x * k); };
    const auto Y = [&](long double v) { return O.y - Round(v * plotSign * s); };

    // The two curves as they will be drawn: the extreme blocks keep clear of them.
    std::vector<Segment> drawn;
    const auto layOut = [&] {
        drawn.clear();
        for (const bool upper : {true, false}) {
            Point pen = O;
            for (const TBandPoint& p : band) {
                const TEpurValue& v = upper ? p.Hi : p.Lo;
                const Point a{X(p.x), Y(v.ValueL)}, b{X(p.x), Y(v.ValueR)};
                drawn.push_back({pen, a});
                drawn.push_back({a, b});
                pen = b;
            }
            drawn.push_back({pen, E});
        }
    };
    layOut();
    const std::vector<Rect> keepClear =
        DrawExtremeBlocks(c, R, kind, IsDrawMinMax, max, min, k, O, U, s, drawn, layOut);

    if (in.Options.Hatch) {
        c.SetPenColor(EpurColor(kind));
        std::int32_t last = O.x - kBandStep;  // every column lies right of the axis's start
        for (const TBandPoint& p : band) {
            const std::int32_t x = X(p.x);
            const std::int32_t hi = Y(p.Hi.ValueR), lo = Y(p.Lo.ValueR);
            if (x - last < kBandStep || hi == lo) continue;
            c.Polyline({x, hi}, {x, lo});
            last = x;
        }
        c.SetPenColor(clr::Black);
    }
    for (const bool upper : {true, false}) {
        c.MoveTo(O);
        for (const TBandPoint& p : band) {
            const TEpurValue& v = upper ? p.Hi : p.Lo;
            c.LineTo(X(p.x), Y(v.ValueL));
            c.LineTo(X(p.x), Y(v.ValueR));
        }
        c.LineTo(E);
    }
    c.SetPenColor(clr::Black);

    // The largest and the smallest value of each curve, written by the rule
    // of the one-curve labels: above a value drawn up, below one drawn down.
    const Rect inner = EpurLabelBounds(R);
    std::vector<TextLabel> labels;
    std::vector<std::string> texts;
    for (const TEnvelopeExtreme& e : EnvelopeExtremes(band)) {
        const std::string text = EpurValueText(kind, e.Value, U);
        const long double plotted = e.Value * plotSign;
        const std::int32_t x = X(e.x) + 2, y = Y(e.Value) + (plotted < 0 ? 5 : -15);
        const Rect box{x, y, x + c.TextWidth(text), y + c.TextHeight(text)};
        labels.push_back({KeptInside(box, inner), std::fabs(e.Value), plotted < 0 ? 1 : -1});
        texts.push_back(text);
    }
    const auto shift = PlaceLabels(labels, keepClear, LabelRules{c.TextHeight("0"), 2, inner});
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (shift[i]) c.TextOut(labels[i].Box.Left, labels[i].Box.Top + *shift[i], texts[i]);
}

std::vector<TEnvelopeExtreme> EnvelopeExtremes(const std::vector<TBandPoint>& band)
{
    std::vector<TEnvelopeExtreme> out;
    for (const bool upper : {true, false}) {
        std::optional<TEnvelopeExtreme> hi, lo;
        for (const TBandPoint& p : band) {
            const TEpurValue& v = upper ? p.Hi : p.Lo;
            for (const long double side : {v.ValueL, v.ValueR}) {
                if (!hi || side > hi->Value) hi = TEnvelopeExtreme{p.x, side};
                if (!lo || side < lo->Value) lo = TEnvelopeExtreme{p.x, side};
            }
        }
        for (const auto& e : {hi, lo}) {
            if (!e || IsZero(e->Value)) continue;
            // A curve that keeps one value, or the other curve's same point, is written once.
            const bool again = std::any_of(out.begin(), out.end(), [&](const TEnvelopeExtreme& o) {
                return o.x == e->x && std::fabs(o.Value - e->Value) < kZeroEps;
            });
            if (!again) out.push_back(*e);
        }
    }
    return out;
}

std::string EnvelopeHintText(const TCaseAnalysis& ca, const Units& u, std::int32_t x)
{
    const long double sg = ca.Design().FSgn() < 0 ? -1 : 1;
    // The bounds as the one-curve read-out signs its value: without the axis
    // direction (S has none), smallest first.
    const auto bounds = [&](TEpurKind kind) {
        TEpurValue lo = ca.LoAt(kind, x), hi = ca.HiAt(kind, x);
        if (kind != epS && sg < 0) {
            std::swap(lo, hi);
            lo = Scaled(lo, -1);
            hi = Scaled(hi, -1);
        }
        return std::pair{lo, hi};
    };
    const auto fmt = [&u](long double v) { return FormatFixed(v, u.Decimals, u.decSep); };
    const auto line = [&](const char* name, TEpurKind kind, long double factor, const std::string& unit,
                          const auto& format) {
        const auto [lo, hi] = bounds(kind);
        return std::string(name) + ": " + SidesText(Scaled(lo, factor), format) + " … " +
            SidesText(Scaled(hi, factor), format) + " " + unit;
    };
    const std::string& len = u.edL.txt;
    const std::string sep = "-------------------";
    const auto [pLo, pHi] = bounds(epP);
    std::string t;
    t += "x = " + u.MMToStr(x) + " " + len + "\r\n";
    t += sep + "\r\n";
    t += "P: " + u.MMToStr(ThousandthsOf(pLo.ValueL)) + " … " + u.MMToStr(ThousandthsOf(pHi.ValueL)) + " " + len +
        "-3\r\n";
    t += line("U", epU, 100, "град-2", fmt) + "\r\n";
    t += line("M", epM, 1, u.edS.txt + "*" + len, [&u](long double v) { return u.MomentToStr(v); }) + "\r\n";
    t += line("Q", epQ, 1, u.edS.txt, [&u](long double v) { return u.ForceToStr(v); }) + "\r\n";
    t += sep + "\r\n";
    t += line("N", epN, 1, "МПа", fmt) + "\r\n";
    t += line("K", epK, 1, "МПа", fmt) + "\r\n";
    t += line("S", epS, 1, "МПа", fmt);
    return t;
}

}  // namespace beam
