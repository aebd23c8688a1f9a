#include "model/diagrams.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace beam {

namespace {

constexpr long double kDegPerRad = 57.295779513082320877L;

int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Nearest integer, halves to even. std::rint rounds exactly as std::nearbyint
// in the default rounding mode, without saving the floating-point environment
// on every call.
long double RoundHalfEven(long double v) { return std::rint(v); }

std::int32_t RoundToInt(long double v)
{
    const long double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw std::range_error("Ошибка проверки диапазона");
    return static_cast<std::int32_t>(r);
}

bool ByX(const TSwchPoint& a, const TSwchPoint& b) { return a.x < b.x; }

enum ZeroKind { zkQ, zkM, zkU };

// The diagram a zero pass follows, in its display unit (the 1e-9 test reads it).
void SideValues(const TBaseValues& b, ZeroKind kind, long double uFactor, long double& l, long double& r)
{
    switch (kind) {
    case zkQ: l = b.Q[0]; r = b.Q[1]; return;
    case zkM: l = b.M[0]; r = b.M[1]; return;
    case zkU: l = b.T[0] * uFactor; r = b.T[1] * uFactor; return;
    }
}

void SetFlag(TSwchPoint& p, ZeroKind kind)
{
    switch (kind) {
    case zkQ: p.ZeroQ = true; return;
    case zkM: p.ZeroM = true; return;
    case zkU: p.ZeroU = true; return;
    }
}

// One zero-crossing pass over the points as it finds them; new points are
// merged in once at the end, so they are not visited.
void ZeroPass(TPointValues pv, ZeroKind kind, long double uFactor, const TBaseAt& at)
{
    if (kind == zkU && uFactor == 0) return;  // no stiffness: the angle reads 0 everywhere
    std::vector<TSwchPoint>& pts = pv.Points;
    std::vector<TSwchPoint> added;
    std::vector<TBaseValues> addedValues;
    if (pts.empty()) return;
    long double l = 0, r = 0;
    // F(0): the first point is x = 0 in every run that reaches here.
    TBaseValues zero = pts.front().x == 0 ? pv.Values.front() : at(0);
    SideValues(zero, kind, uFactor, l, r);
    std::int32_t prev = 0;
    int sgn = Sign(l);
    long double prevRight = r;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const std::int32_t xi = pts[i].x;
        SideValues(pv.Values[i], kind, uFactor, l, r);
        const bool nonZero = std::fabs(l) + std::fabs(r) > kZeroEps;
        if (nonZero && Sign(l) != sgn) {
            // Linear interpolation between the value just right of prev and just left of xi.
            const long double a = std::fabs(prevRight);
            const long double den = a + std::fabs(l);
            const long double span = static_cast<long double>(static_cast<std::int64_t>(xi) - prev);
            const long double shift = den > 0 ? RoundHalfEven(a * span / den) : 0;
            const std::int32_t x0 = RoundToInt(prev + shift);
            if (x0 == xi) SetFlag(pts[i], kind);
            else if (i > 0 && x0 == pts[i - 1].x) SetFlag(pts[i - 1], kind);
            else {
                TSwchPoint p{x0, false, false, false, false};
                SetFlag(p, kind);
                added.push_back(p);
                addedValues.push_back(at(x0));
            }
            sgn = Sign(l);
        }
        prev = xi;
        prevRight = r;
        if (nonZero && Sign(r) != sgn) {
            SetFlag(pts[i], kind);
            sgn = Sign(r);
        }
    }
    if (added.empty()) return;
    // The crossings found lie between the points in order; sorting keeps a
    // stray one (a point list not starting at 0) in its place too.
    std::vector<std::size_t> order(added.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) { return added[p].x < added[q].x; });
    std::vector<TSwchPoint> mergedPts;
    std::vector<TBaseValues> mergedVals;
    mergedPts.reserve(pts.size() + added.size());
    mergedVals.reserve(pts.size() + added.size());
    std::size_t a = 0, b = 0;
    while (a < pts.size() || b < order.size()) {
        if (b == order.size() || (a < pts.size() && pts[a].x <= added[order[b]].x)) {
            mergedPts.push_back(pts[a]);
            mergedVals.push_back(pv.Values[a++]);
        } else {
            mergedPts.push_back(added[order[b]]);
            mergedVals.push_back(addedValues[order[b++]]);
        }
        // A point met twice keeps one entry with the flags of both.
        if (mergedPts.size() > 1 && mergedPts[mergedPts.size() - 2].x == mergedPts.back().x) {
            TSwchPoint& kept = mergedPts[mergedPts.size() - 2];
            const TSwchPoint& twin = mergedPts.back();
            kept.DrawBeam |= twin.DrawBeam;
            kept.ZeroQ |= twin.ZeroQ;
            kept.ZeroM |= twin.ZeroM;
            kept.ZeroU |= twin.ZeroU;
            mergedPts.pop_back();
            mergedVals.pop_back();
        }
    }
    pts.swap(mergedPts);
    pv.Values.swap(mergedVals);
}

}  // namespace

long double AbsMax(const TFM& A, const TFM& B)
{
    const long double a = std::fabs(A.Value);
    const long double b = std::fabs(B.Value);
    return a > b ? a : b;
}

void AddSwchPoint(std::vector<TSwchPoint>& pts, std::int32_t x, bool drawBeam, bool zeroQ, bool zeroM, bool zeroU,
                  bool sorted)
{
    // With `sorted` the list is kept sorted, so a binary search finds both an
    // existing point and the insertion place.
    const auto it = sorted ? std::lower_bound(pts.begin(), pts.end(), x,
                                              [](const TSwchPoint& p, std::int32_t v) { return p.x < v; })
                           : std::find_if(pts.begin(), pts.end(), [x](const TSwchPoint& p) { return p.x == x; });
    if (it != pts.end() && it->x == x) {
        it->DrawBeam |= drawBeam;
        it->ZeroQ |= zeroQ;
        it->ZeroM |= zeroM;
        it->ZeroU |= zeroU;
        return;
    }
    const TSwchPoint np{x, drawBeam, zeroQ, zeroM, zeroU};
    if (sorted) pts.insert(it, np);
    else pts.push_back(np);
}

void SortSwchPoints(std::vector<TSwchPoint>& points) { std::stable_sort(points.begin(), points.end(), ByX); }

std::vector<std::int32_t> SampleCoords(std::int32_t L)
{
    const long double step = static_cast<long double>(L) / kSampleIntervals;
    std::vector<std::int32_t> xs;
    xs.reserve(kSampleIntervals - 1);
    for (int i = 1; i < kSampleIntervals; ++i) xs.push_back(RoundToInt(i * step));
    // A short beam has fewer whole millimetres than samples: they merge.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

std::int32_t SpanLength(std::int32_t x, std::int32_t L, const std::vector<std::int32_t>& s, bool solved)
{
    if (x < 0 || x > L || !solved) return -1;
    if (s.empty()) return L;
    // Supports read from a file may lie anywhere: work in 64 bits.
    std::int64_t r = -1;
    if (x <= s.front()) r = s.front();
    if (x > s.back()) r = static_cast<std::int64_t>(L) - s.back();
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] < x && x <= s[i + 1]) {
            r = static_cast<std::int64_t>(s[i + 1]) - s[i];
            break;
        }
    }
    return r > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(r);
}

void AddSamplesAndZeros(TPointValues pv, std::int32_t L, const TStiffness& s, const TBaseAt& at)
{
    // The samples merged into the sorted structural points; a sample on an
    // existing point merges with it.
    const std::vector<std::int32_t> samples = SampleCoords(L);
    std::vector<TSwchPoint> merged;
    merged.reserve(pv.Points.size() + samples.size());
    std::size_t a = 0, b = 0;
    while (a < pv.Points.size() || b < samples.size()) {
        if (b == samples.size() || (a < pv.Points.size() && pv.Points[a].x < samples[b])) {
            merged.push_back(pv.Points[a++]);
        } else if (a < pv.Points.size() && pv.Points[a].x == samples[b]) {
            merged.push_back(pv.Points[a++]);
            ++b;
        } else {
            merged.push_back({samples[b++], false, false, false, false});
        }
    }
    pv.Points.swap(merged);
    pv.Values.resize(pv.Points.size());
    for (std::size_t i = 0; i < pv.Points.size(); ++i) pv.Values[i] = at(pv.Points[i].x);

    const long double uFactor = s.Stiff ? kDegPerRad / s.EI : 0;
    ZeroPass(pv, zkQ, uFactor, at);
    ZeroPass(pv, zkM, uFactor, at);
    ZeroPass(pv, zkU, uFactor, at);
}

bool ExtremesOf(TPointValues pv, const TStiffness& s, std::int32_t FSgn, std::int32_t L,
                const std::vector<std::int32_t>& supports, TDiagramSet& out)
{
    auto& ex = out.Extremes;
    const auto signedValue = [FSgn](int kind, long double v) { return kind == epS ? v : FSgn * v; };
    TEpurValues values;
    if (pv.Points.empty()) {
        for (TExtreme& e : ex) e = {};
        out.RelDeflMax = {-1, -1.0L};
        return true;
    }
    DiagramValues(pv.Values.front(), s, pv.Points.front().x, values);
    for (int k = 0; k < kEpurCount; ++k) {
        const long double v0 = signedValue(k, values[k].ValueL);
        ex[k].Max = {0, v0};
        ex[k].Min = {0, v0};
    }
    out.RelDeflMax = {-1, -1.0L};

    for (std::size_t i = 0; i < pv.Points.size(); ++i) {
        const std::int32_t x = pv.Points[i].x;
        DiagramValues(pv.Values[i], s, x, values);
        for (int k = 0; k < kEpurCount; ++k) {
            const TEpurValue& v = values[k];
            const long double l = signedValue(k, v.ValueL);
            if (ex[k].Max.Value < l) ex[k].Max = {x, l};
            if (ex[k].Min.Value > l) ex[k].Min = {x, l};
            if (k == epP) {
                const std::int32_t span = SpanLength(x, L, supports, true);
                if (span != 0) {
                    const long double r = std::fabs(FSgn * v.ValueL / span);
                    if (out.RelDeflMax.Value < r) out.RelDeflMax = {x, r};
                }
                continue;  // the deflection has no jumps
            }
            const long double r = signedValue(k, v.ValueR);
            if (ex[k].Max.Value < r) ex[k].Max = {x, r};
            if (ex[k].Min.Value > r) ex[k].Min = {x, r};
        }
    }
    return !(std::fabs(ex[epP].Max.Value) > kDeflectionLimit || std::fabs(ex[epP].Min.Value) > kDeflectionLimit);
}

}  // namespace beam
