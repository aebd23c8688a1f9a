// The evaluation walk as it stood before it became one pass: the samples
// merged in, every point evaluated and stored, three zero-crossing passes over
// the stored values, then the extremes. The differential test holds the
// one-pass walk to it point for point and bit for bit.
#include "tests/reference/walk_before.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace beam::before {


namespace {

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
template <ZeroKind kind>
inline void SideValues(const TBaseValues& b, long double uFactor, long double& l, long double& r)
{
    if constexpr (kind == zkQ) {
        l = b.Q[0];
        r = b.Q[1];
    } else if constexpr (kind == zkM) {
        l = b.M[0];
        r = b.M[1];
    } else {
        l = b.T[0] * uFactor;
        r = b.T[1] * uFactor;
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
template <ZeroKind kind> void ZeroPass(TPointValues pv, long double uFactor, const TBaseAt& at)
{
    if (kind == zkU && uFactor == 0) return;  // no stiffness: the angle reads 0 everywhere
    std::vector<TSwchPoint>& pts = pv.Points;
    std::vector<TSwchPoint> added;
    std::vector<TBaseValues> addedValues;
    if (pts.empty()) return;
    long double l = 0, r = 0;
    // F(0): the first point is x = 0 in every run that reaches here.
    TBaseValues zero = pts.front().x == 0 ? pv.Values.front() : at(0);
    SideValues<kind>(zero, uFactor, l, r);
    std::int32_t prev = 0;
    int sgn = Sign(l);
    long double prevRight = r;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const std::int32_t xi = pts[i].x;
        SideValues<kind>(pv.Values[i], uFactor, l, r);
        const int signL = Sign(l);
        const bool structural = pts[i].DrawBeam;  // elsewhere both sides are one value
        // Most points keep the sign; only a change needs the zero test.
        if (signL == sgn && (!structural || Sign(r) == sgn)) {
            prev = xi;
            prevRight = r;
            continue;
        }
        const bool nonZero = std::fabs(l) + std::fabs(r) > kZeroEps;
        if (nonZero && signL != sgn) {
            // Linear interpolation between the value just right of prev and just left of xi.
            const long double a = std::fabs(prevRight);
            const long double den = a + std::fabs(l);
            const long double span = static_cast<long double>(static_cast<std::int64_t>(xi) - prev);
            const long double shift = den > 0 ? RoundHalfEven(a * span / den) : 0;
            const std::int32_t x0 = RoundToInt(prev + shift);
            if (x0 == xi)
                SetFlag(pts[i], kind);
            else if (i > 0 && x0 == pts[i - 1].x)
                SetFlag(pts[i - 1], kind);
            else {
                TSwchPoint p{x0, false, false, false, false};
                SetFlag(p, kind);
                added.push_back(p);
                addedValues.push_back(at(x0));
            }
            sgn = signL;
        }
        prev = xi;
        prevRight = r;
        if (nonZero && structural && Sign(r) != sgn) {
            SetFlag(pts[i], kind);
            sgn = Sign(r);
        }
    }
    if (added.empty()) return;
    // The crossings lie between the points in order; a stray one (a point list
    // not starting at 0) is put in its place too.
    if (!std::is_sorted(added.begin(), added.end(), ByX)) {
        std::vector<std::size_t> order(added.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t p, std::size_t q) { return added[p].x < added[q].x; });
        std::vector<TSwchPoint> a2;
        std::vector<TBaseValues> v2;
        for (std::size_t k : order) {
            a2.push_back(added[k]);
            v2.push_back(addedValues[k]);
        }
        added.swap(a2);
        addedValues.swap(v2);
    }
    // Merged in place from the back.
    std::size_t i = pts.size(), j = added.size(), k = pts.size() + added.size();
    pts.resize(k);
    pv.Values.resize(k);
    while (j > 0) {
        --k;
        if (i > 0 && pts[i - 1].x > added[j - 1].x) {
            --i;
            pts[k] = pts[i];
            pv.Values[k] = pv.Values[i];
        } else {
            --j;
            pts[k] = added[j];
            pv.Values[k] = addedValues[j];
        }
    }
    // A point met twice keeps one entry with the flags of both.
    std::size_t w = 0;
    for (std::size_t r = 0; r < pts.size(); ++r) {
        if (w > 0 && pts[w - 1].x == pts[r].x) {
            pts[w - 1].DrawBeam |= pts[r].DrawBeam;
            pts[w - 1].ZeroQ |= pts[r].ZeroQ;
            pts[w - 1].ZeroM |= pts[r].ZeroM;
            pts[w - 1].ZeroU |= pts[r].ZeroU;
            continue;
        }
        if (w != r) {
            pts[w] = pts[r];
            pv.Values[w] = pv.Values[r];
        }
        ++w;
    }
    pts.resize(w);
    pv.Values.resize(w);
}

}  // namespace

void AddSamplesAndZeros(TPointValues pv, const std::vector<std::int32_t>& samples, const TStiffness& s,
                        const TBaseWalk& walk, const TBaseAt& at)
{
    // The samples merged into the sorted structural points; a sample on an
    // existing point merges with it.
    std::vector<TSwchPoint> merged;
    merged.reserve(pv.Points.size() + samples.size() + 64);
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
    std::size_t hint = 0;
    for (std::size_t i = 0; i < pv.Points.size(); ++i) walk(pv.Points[i].x, hint, pv.Values[i]);

    const long double uFactor = FactorsOf(s).U;
    ZeroPass<zkQ>(pv, uFactor, at);
    ZeroPass<zkM>(pv, uFactor, at);
    ZeroPass<zkU>(pv, uFactor, at);
}

namespace {

struct Running {
    TFM Max, Min;
    void TakeMax(std::int32_t x, long double v)
    {
        if (Max.Value < v) Max = {x, v};
    }
    void TakeMin(std::int32_t x, long double v)
    {
        if (Min.Value > v) Min = {x, v};
    }
};

// One base quantity (EI*y, EI*θ, M or Q) and the diagrams that are monotone
// functions of it (v = FSgn * base * factor). Such a diagram can only reach a
// new strict extreme where its base does, so it is looked at only there; of
// equal values the first met is kept, as with every point looked at.
struct Series {
    long double max = 0, min = 0;
    struct Follower {
        Running* d = nullptr;
        long double factor = 0;
        bool rising = true;  // FSgn * factor >= 0
    };
    Follower f[2];
    int count = 0;

    void Follow(Running* d, long double factor, long double sg) { f[count++] = {d, factor, sg * factor >= 0}; }
    void Start(long double r, long double sg)
    {
        max = min = r;
        for (int i = 0; i < count; ++i) {
            const long double v = sg * (r * f[i].factor);
            f[i].d->Max = f[i].d->Min = {0, v};
        }
    }
    void Take(std::int32_t x, long double r, long double sg)
    {
        if (r > max) {
            max = r;
            for (int i = 0; i < count; ++i) {
                const long double v = sg * (r * f[i].factor);
                if (f[i].rising)
                    f[i].d->TakeMax(x, v);
                else
                    f[i].d->TakeMin(x, v);
            }
        }
        if (r < min) {
            min = r;
            for (int i = 0; i < count; ++i) {
                const long double v = sg * (r * f[i].factor);
                if (f[i].rising)
                    f[i].d->TakeMin(x, v);
                else
                    f[i].d->TakeMax(x, v);
            }
        }
    }
};

// The resultant stress compared through its square: the root is taken only
// for a value that may win, which keeps the strict comparisons of the roots.
struct RunningRoot {
    TFM Max, Min;
    long double maxSq = 0, minSq = 0;
    void Start(long double sq)
    {
        maxSq = minSq = sq;
        Max = Min = {0, std::sqrt(sq)};
    }
    void Take(std::int32_t x, long double sq)
    {
        if (sq > maxSq) {
            maxSq = sq;
            const long double v = std::sqrt(sq);
            if (Max.Value < v) Max = {x, v};
        }
        if (sq < minSq) {
            minSq = sq;
            const long double v = std::sqrt(sq);
            if (Min.Value > v) Min = {x, v};
        }
    }
};

}  // namespace

bool ExtremesOf(TPointValues pv, const TStiffness& s, std::int32_t FSgn, std::int32_t L,
                const std::vector<std::int32_t>& supports, TDiagramSet& out)
{
    auto& ex = out.Extremes;
    out.RelDeflMax = {-1, -1.0L};
    if (pv.Points.empty()) {
        for (TExtreme& e : ex) e = {};
        return true;
    }
    const TDiagramFactors f = FactorsOf(s);
    const long double sg = FSgn;
    Running d[epS];
    Series Y, T, M, Q;
    Y.Follow(&d[epP], f.P, sg);
    T.Follow(&d[epU], f.U, sg);
    M.Follow(&d[epM], 1, sg);
    M.Follow(&d[epN], f.N, sg);
    Q.Follow(&d[epQ], 1, sg);
    Q.Follow(&d[epK], f.K, sg);
    RunningRoot S;
    const auto square = [&f](long double m, long double q) {
        if (!f.S) return 0.0L;
        const long double n = m * f.N, k = q * f.K;
        return n * n + 3 * k * k;
    };
    {
        const TBaseValues& b = pv.Values.front();
        Y.Start(b.Y, sg);
        T.Start(b.T[0], sg);
        M.Start(b.M[0], sg);
        Q.Start(b.Q[0], sg);
        S.Start(square(b.M[0], b.Q[0]));
    }
    std::size_t span = 0;  // the first support at or after x
    for (std::size_t i = 0; i < pv.Points.size(); ++i) {
        const std::int32_t x = pv.Points[i].x;
        const TBaseValues& b = pv.Values[i];
        Y.Take(x, b.Y, sg);
        // Only structural points have jumps; elsewhere both sides are one value.
        const int sides = pv.Points[i].DrawBeam ? 2 : 1;
        for (int side = 0; side < sides; ++side) {
            T.Take(x, b.T[side], sg);
            M.Take(x, b.M[side], sg);
            Q.Take(x, b.Q[side], sg);
            S.Take(x, square(b.M[side], b.Q[side]));
        }
        // Spans: a point on a support belongs to the span on its left.
        while (span < supports.size() && supports[span] < x) ++span;
        std::int64_t len = -1;
        if (x >= 0 && x <= L) {
            if (supports.empty())
                len = L;
            else if (span == 0)
                len = supports.front();
            else if (span == supports.size())
                len = static_cast<std::int64_t>(L) - supports.back();
            else
                len = static_cast<std::int64_t>(supports[span]) - supports[span - 1];
        }
        if (len != 0) {
            const long double p = sg * (b.Y * f.P);
            const long double l = static_cast<long double>(len);
            // The division only where the ratio may win: far below the largest
            // ratio so far it cannot, whatever the rounding.
            if (std::fabs(p) >= out.RelDeflMax.Value * std::fabs(l) * (1 - 1e-12L)) {
                const long double r = std::fabs(p / l);
                if (out.RelDeflMax.Value < r) out.RelDeflMax = {x, r};
            }
        }
    }
    for (int kind = 0; kind < epS; ++kind) ex[kind] = {d[kind].Max, d[kind].Min};
    ex[epS] = {S.Max, S.Min};
    return !(std::fabs(ex[epP].Max.Value) > kDeflectionLimit || std::fabs(ex[epP].Min.Value) > kDeflectionLimit);
}

}  // namespace beam::before
