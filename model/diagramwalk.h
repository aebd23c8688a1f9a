// The one walk along the evaluation points: each point is evaluated once and
// passed, in order, through the zero-crossing followers of Q, M and U and on
// to the extremes, so that no value is stored or read twice. A follower sees
// the crossings the followers before it added, as the points of its diagram.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/diagrams.h"
#include "model/segments.h"

namespace beam {

namespace walk {

// A long double rounded to the nearest double not above it, or not below it.
inline double Below(long double v)
{
    double d = static_cast<double>(v);
    if (d > v) d = std::nextafter(d, -HUGE_VAL);
    return d;
}
inline double Above(long double v)
{
    double d = static_cast<double>(v);
    if (d < v) d = std::nextafter(d, HUGE_VAL);
    return d;
}

inline int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Nearest integer, halves to even; throws std::range_error outside int32.
std::int32_t RoundToInt(long double v);

enum ZeroKind { zkQ, zkM, zkU };

// The diagram a follower reads, in its display unit (the 1e-9 test reads it).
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

template <ZeroKind kind> inline void SetFlag(TSwchPoint& p)
{
    if constexpr (kind == zkQ)
        p.ZeroQ = true;
    else if constexpr (kind == zkM)
        p.ZeroM = true;
    else
        p.ZeroU = true;
}

// Finds where one diagram changes sign between the points it is fed and
// flags or adds the crossing. `done` is the list of points already passed
// on: its last one is the point fed before.
template <ZeroKind kind> class ZeroFollower {
public:
    explicit ZeroFollower(long double uFactor) : uFactor_(uFactor), uSign_(Sign(uFactor)) {}

    template <class At, class Next>
    void Feed(TSwchPoint p, const TBaseValues& b, std::vector<TSwchPoint>& done, const At& at, Next&& next)
    {
        long double l = 0, r = 0;
        if (!started_) {
            // F(0): the first point is x = 0 in every run an analysis makes.
            if (p.x == 0)
                SideValues<kind>(b, uFactor_, l, r);
            else
                SideValues<kind>(at(0), uFactor_, l, r);
            sgn_ = Sign(l);
            prevRight_ = r;
            started_ = true;
        }
        const std::int32_t xi = p.x;
        SideValues<kind>(b, uFactor_, l, r);
        const int signL = Sign(l);
        const bool structural = p.DrawBeam;  // elsewhere both sides are one value
        // Most points keep the sign; only a change needs the zero test.
        if (signL == sgn_ && (!structural || Sign(r) == sgn_)) {
            Pass(p, b, next);
            prevRight_ = r;
            prevLazy_ = false;
            return;
        }
        const bool nonZero = std::fabs(l) + std::fabs(r) > kZeroEps;
        if (nonZero && signL != sgn_) {
            if (prevLazy_) {  // the point before was passed in double: read it again
                long double pl = 0;
                SideValues<kind>(at(prev_), uFactor_, pl, prevRight_);
                prevLazy_ = false;
            }
            // Linear interpolation between the value just right of prev and just left of xi.
            const long double a = std::fabs(prevRight_);
            const long double den = a + std::fabs(l);
            const long double span = static_cast<long double>(static_cast<std::int64_t>(xi) - prev_);
            const long double shift = den > 0 ? std::rint(a * span / den) : 0;
            const std::int32_t x0 = RoundToInt(prev_ + shift);
            if (x0 == xi) {
                SetFlag<kind>(p);
            } else if (fed_ && x0 == prev_) {
                SetFlag<kind>(done.back());
            } else {
                TSwchPoint c{x0, false, false, false, false};
                SetFlag<kind>(c);
                next(c, at(x0));  // between prev and xi: before this point
            }
            sgn_ = signL;
        }
        if (nonZero && structural && Sign(r) != sgn_) {
            SetFlag<kind>(p);
            sgn_ = Sign(r);
        }
        Pass(p, b, next);
        prevRight_ = r;
        prevLazy_ = false;
    }

    // A point off the structure whose value v lies within `bound` of the long
    // double one: true when its sign is surely the running one, so that Feed
    // would only pass it on.
    bool Keeps(double v, double bound) const
    {
        if (!fed_ || !(std::fabs(v) > bound)) return false;
        const int s = v > 0 ? 1 : -1;
        if constexpr (kind == zkU)
            return s * uSign_ == sgn_;
        else
            return s == sgn_;
    }
    // Such a point passed: its value is read again only if a crossing follows.
    void PassKept(std::int32_t x)
    {
        prev_ = x;
        prevLazy_ = true;
    }

private:
    template <class Next> void Pass(const TSwchPoint& p, const TBaseValues& b, Next&& next)
    {
        prev_ = p.x;
        fed_ = true;
        next(p, b);
    }

    long double uFactor_;
    int uSign_;
    bool started_ = false;
    bool fed_ = false;
    std::int32_t prev_ = 0;
    int sgn_ = 0;
    long double prevRight_ = 0;
    bool prevLazy_ = false;
};

// The interval a value computed in double with `bound` surely lies in,
// widened by 2^-48 of its size and by 1e-300 for what a double computation
// loses to underflow: two such intervals apart keep their values apart by far
// more than the roundings of a product or a root, so the values derived from
// them are ordered as they are, never equal.
struct Span {
    double lo, hi;
};
inline Span Around(double v, double bound)
{
    const double w = bound + (std::fabs(v) + bound) * 0x1p-48 + 1e-300;
    return {v - w, v + w};
}

// A point off the structure that will set a running extreme unless a later
// one surely passes it: its long double values are read only when that is
// decided, so a monotone run costs one evaluation instead of one per point.
struct Pending {
    bool on = false;
    std::int32_t x = 0;
    std::size_t seg = 0;
    Span v{0, 0};
};

// What a point does to a running maximum (minimum) given its interval: keeps
// it surely, surely passes it and the pending point (a strict new extreme:
// the earlier pending point can no longer matter), or cannot tell.
enum class Verdict { Keeps, Defers, Unsure };
inline Verdict VerdictMax(const Span& v, const Pending& p, double maxLo, double maxHi, bool defer)
{
    if (p.on) {
        if (v.hi <= p.v.lo) return Verdict::Keeps;
        return v.lo > p.v.hi ? Verdict::Defers : Verdict::Unsure;
    }
    if (v.hi <= maxLo) return Verdict::Keeps;
    return defer && v.lo > maxHi ? Verdict::Defers : Verdict::Unsure;
}
inline Verdict VerdictMin(const Span& v, const Pending& p, double minLo, double minHi, bool defer)
{
    if (p.on) {
        if (v.lo >= p.v.hi) return Verdict::Keeps;
        return v.hi < p.v.lo ? Verdict::Defers : Verdict::Unsure;
    }
    if (v.lo >= minHi) return Verdict::Keeps;
    return defer && v.hi < minLo ? Verdict::Defers : Verdict::Unsure;
}

// The running extremes of the seven diagrams and the largest relative
// deflection, taken point by point in the order of the list.
class ExtremesRun {
public:
    ExtremesRun(const TStiffness& s, std::int32_t FSgn, std::int32_t L, const std::vector<std::int32_t>& supports);
    void Take(const TSwchPoint& p, const TBaseValues& b)
    {
        if (!started_) Start(b);
        Y_.Take(p.x, b.Y, sg_);
        // Only structural points have jumps; elsewhere both sides are one value.
        TakeSide(p.x, b, 0);
        if (p.DrawBeam) TakeSide(p.x, b, 1);
        TakeSpan(p.x, b.Y);
    }
    // Writes the extremes; false when the deflection is beyond kDeflectionLimit.
    // Pending points must have been settled.
    bool Finish(TDiagramSet& out) const;

    // For a point off the structure (in segment `seg`) with values in double,
    // each within its bound of the long double one: true when, for every
    // running extreme, the point surely leaves it as it is or surely passes
    // the running value and any pending point (and then becomes the pending
    // point). False when a comparison is too close to call: the point needs
    // its long double values, after Settle (which may take it as a pending
    // point already: taking it again changes nothing, the comparisons being strict).
    bool Defers(std::int32_t x, std::size_t seg, const TSegmentTable::Fast& v);
    // Takes the pending points, each in long double from `eval(x, seg, out)`;
    // they come before any point taken after this.
    template <class Eval> void Settle(const Eval& eval)
    {
        if (!pending_) return;
        SettleAll([&eval](const Pending& p, TBaseValues& b) { eval(p.x, p.seg, b); });
        pending_ = false;
    }

private:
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
    // One base quantity (EI*y, EI*θ, M or Q) and the diagrams that are
    // monotone functions of it (v = FSgn * base * factor). Such a diagram can
    // only reach a new strict extreme where its base does, so it is looked at
    // only there; of equal values the first met is kept.
    struct Series {
        long double max = 0, min = 0;
        struct Follower {
            Running* d = nullptr;
            long double factor = 0;
            bool rising = true;  // FSgn * factor >= 0
        };
        Follower f[2];
        int count = 0;

        // The same rounded outward and inward to double.
        double maxLo = 0, maxHi = 0, minLo = 0, minHi = 0;
        Pending pMax, pMin;

        void Follow(Running* d, long double factor, long double sg) { f[count++] = {d, factor, sg * factor >= 0}; }
        void Start(long double r, long double sg);
        void Take(std::int32_t x, long double r, long double sg)
        {
            if (r > max) Rise(x, r, sg);
            if (r < min) Fall(x, r, sg);
        }
        void Rise(std::int32_t x, long double r, long double sg);
        void Fall(std::int32_t x, long double r, long double sg);
    };
    // The resultant stress compared through its square: the root is taken
    // only for a value that may win, which keeps the strict comparisons of the roots.
    struct RunningRoot {
        TFM Max, Min;
        long double maxSq = 0, minSq = 0;
        double maxLo = 0, maxHi = 0, minLo = 0, minHi = 0;
        Pending pMax, pMin;
        void Start(long double sq);
        void Take(std::int32_t x, long double sq)
        {
            if (sq > maxSq) TakeMax(x, sq);
            if (sq < minSq) TakeMin(x, sq);
        }
        void TakeMax(std::int32_t x, long double sq);
        void TakeMin(std::int32_t x, long double sq);
    };
    // The square from M and Q in double, widened by what their bounds and the
    // roundings can move it.
    Span SquareSpan(const TSegmentTable::Fast& v) const
    {
        const double an = (std::fabs(v.M) + v.BM) * fN_, dn = v.BM * fN_;
        const double ak = (std::fabs(v.Q) + v.BQ) * fK_, dk = v.BQ * fK_;
        const double n = v.M * fN_, k = v.Q * fK_;
        const double sq = n * n + 3 * k * k;
        const double b = (2 * an * dn + 6 * ak * dk + (an * an + 3 * ak * ak) * 1e-13) * (1 + 1e-10);
        return Around(sq, b);
    }

    void Start(const TBaseValues& b);
    long double Square(long double m, long double q) const
    {
        if (!f_.S) return 0.0L;
        const long double n = m * f_.N, k = q * f_.K;
        return n * n + 3 * k * k;
    }
    void TakeSide(std::int32_t x, const TBaseValues& b, int side)
    {
        T_.Take(x, b.T[side], sg_);
        M_.Take(x, b.M[side], sg_);
        Q_.Take(x, b.Q[side], sg_);
        S_.Take(x, Square(b.M[side], b.Q[side]));
    }
    // The length of the span holding x, span_ advanced to it; -1 off the beam.
    std::int64_t SpanLen(std::int32_t x) const
    {
        if (x < 0 || x > L_) return -1;
        if (supports_->empty()) return L_;
        if (span_ == 0) return supports_->front();
        if (span_ == supports_->size()) return static_cast<std::int64_t>(L_) - supports_->back();
        return static_cast<std::int64_t>((*supports_)[span_]) - (*supports_)[span_ - 1];
    }
    std::int64_t AdvanceSpan(std::int32_t x)
    {
        // Spans: a point on a support belongs to the span on its left.
        while (span_ < supports_->size() && (*supports_)[span_] < x) ++span_;
        return SpanLen(x);
    }
    void TakeSpan(std::int32_t x, long double y) { TakeRatio(x, AdvanceSpan(x), y); }
    void TakeRatio(std::int32_t x, std::int64_t len, long double y)
    {
        if (len == 0) return;
        const long double p = sg_ * (y * f_.P);
        const long double l = static_cast<long double>(len);
        // The division only where the ratio may win: far below the largest
        // ratio so far it cannot, whatever the rounding.
        if (std::fabs(p) >= relDefl_.Value * std::fabs(l) * (1 - 1e-12L)) {
            const long double r = std::fabs(p / l);
            if (relDefl_.Value < r) {
                relDefl_ = {x, r};
                relDeflLo_ = Below(r);
                relDeflHi_ = Above(r);
            }
        }
    }
    template <class Load> void SettleAll(const Load& load);
    bool Defer(Verdict d, Pending& p, std::int32_t x, std::size_t seg, const Span& v);

    TDiagramFactors f_;
    long double sg_;
    std::int32_t L_;
    const std::vector<std::int32_t>* supports_;
    bool started_ = false;
    Running d_[epS];
    Series Y_, T_, M_, Q_;
    RunningRoot S_;
    std::size_t span_ = 0;  // the first support at or after x
    TFM relDefl_{-1, -1.0L};
    double relDeflLo_ = -1, relDeflHi_ = -1;
    Pending pRel_;
    std::int64_t pRelLen_ = 0;
    std::int64_t kLen_ = 0;  // the span |P| / len is kept for, bounded below and above
    double kLo_ = 0, kHi_ = 0;
    double fN_ = 0, fK_ = 0, fP_ = 0, fPLo_ = 0;  // |factors| rounded up (fPLo_: down) to double
    bool defer_ = false;  // the factors keep deferred comparisons apart
    bool pending_ = false;
};

template <class Load> void ExtremesRun::SettleAll(const Load& load)
{
    TBaseValues b;
    std::int32_t at = 0;
    bool loaded = false;
    const auto get = [&](const Pending& p) {
        if (loaded && at == p.x) return;
        load(p, b);
        at = p.x;
        loaded = true;
    };
    for (Series* s : {&Y_, &T_, &M_, &Q_}) {
        for (Pending* p : {&s->pMax, &s->pMin}) {
            if (!p->on) continue;
            get(*p);
            const long double r = s == &Y_ ? b.Y : s == &T_ ? b.T[0] : s == &M_ ? b.M[0] : b.Q[0];
            if (p == &s->pMax && r > s->max) s->Rise(p->x, r, sg_);
            if (p == &s->pMin && r < s->min) s->Fall(p->x, r, sg_);
            p->on = false;
        }
    }
    for (Pending* p : {&S_.pMax, &S_.pMin}) {
        if (!p->on) continue;
        get(*p);
        const long double sq = Square(b.M[0], b.Q[0]);
        if (p == &S_.pMax && sq > S_.maxSq) S_.TakeMax(p->x, sq);
        if (p == &S_.pMin && sq < S_.minSq) S_.TakeMin(p->x, sq);
        p->on = false;
    }
    if (pRel_.on) {
        get(pRel_);
        TakeRatio(pRel_.x, pRelLen_, b.Y);
        pRel_.on = false;
    }
}

inline bool ExtremesRun::Defer(Verdict d, Pending& p, std::int32_t x, std::size_t seg, const Span& v)
{
    if (d == Verdict::Keeps) return true;
    if (d == Verdict::Unsure) return false;
    p = {true, x, seg, v};
    pending_ = true;
    return true;
}

inline bool ExtremesRun::Defers(std::int32_t x, std::size_t seg, const TSegmentTable::Fast& v)
{
    if (!started_) return false;
    const Span y = Around(v.Y, v.BY), t = Around(v.T, v.BT), m = Around(v.M, v.BM), q = Around(v.Q, v.BQ);
    if (!Defer(VerdictMax(y, Y_.pMax, Y_.maxLo, Y_.maxHi, defer_), Y_.pMax, x, seg, y) ||
        !Defer(VerdictMin(y, Y_.pMin, Y_.minLo, Y_.minHi, defer_), Y_.pMin, x, seg, y) ||
        !Defer(VerdictMax(t, T_.pMax, T_.maxLo, T_.maxHi, defer_), T_.pMax, x, seg, t) ||
        !Defer(VerdictMin(t, T_.pMin, T_.minLo, T_.minHi, defer_), T_.pMin, x, seg, t) ||
        !Defer(VerdictMax(m, M_.pMax, M_.maxLo, M_.maxHi, defer_), M_.pMax, x, seg, m) ||
        !Defer(VerdictMin(m, M_.pMin, M_.minLo, M_.minHi, defer_), M_.pMin, x, seg, m) ||
        !Defer(VerdictMax(q, Q_.pMax, Q_.maxLo, Q_.maxHi, defer_), Q_.pMax, x, seg, q) ||
        !Defer(VerdictMin(q, Q_.pMin, Q_.minLo, Q_.minHi, defer_), Q_.pMin, x, seg, q))
        return false;
    if (f_.S) {
        const Span sq = SquareSpan(v);
        if (!Defer(VerdictMax(sq, S_.pMax, S_.maxLo, S_.maxHi, defer_), S_.pMax, x, seg, sq) ||
            !Defer(VerdictMin(sq, S_.pMin, S_.minLo, S_.minHi, defer_), S_.pMin, x, seg, sq))
            return false;
    }
    const std::int64_t len = AdvanceSpan(x);
    if (len == 0) return true;
    if (!(relDefl_.Value >= 0)) return false;
    // |y| * |P| / |len|, each rounding covered by the 2^-46 and 2^-50.
    double alo = 0, ahi = 0;
    if (y.lo > 0) {
        alo = y.lo;
        ahi = y.hi;
    } else if (y.hi < 0) {
        alo = -y.hi;
        ahi = -y.lo;
    } else {
        ahi = std::max(-y.lo, y.hi);
    }
    if (len != kLen_) {  // the divisions once per span
        const double l = std::fabs(static_cast<double>(len));
        kLen_ = len;
        kLo_ = fPLo_ / l * (1 - 0x1p-50);
        kHi_ = fP_ / l * (1 + 0x1p-50);
    }
    const Span r{alo * kLo_ * (1 - 0x1p-46), ahi * kHi_ * (1 + 0x1p-46)};
    const Verdict d = VerdictMax(r, pRel_, relDeflLo_, relDeflHi_, defer_);
    if (d == Verdict::Defers) pRelLen_ = len;
    return Defer(d, pRel_, x, seg, r);
}

}  // namespace walk

// Merges the samples into the structural points (ascending, each flagged
// DrawBeam) and walks them once: `eval(x, hint, out)` gives the values of
// each point of the list for x ascending (`hint` is its own), `at(x)` those
// of a crossing. Fills out.SwchPoints, the extremes and RelDeflMax; false
// when the deflection is beyond kDeflectionLimit.
//
// `fast(x, hint, v)` may give the values of a point off the structure in
// double with bounds (TSegmentTable::FastIn); where the bounds show that no
// sign, crossing or extreme can depend on the point, it is passed without its
// long double values, so the result is that of the long double walk bit for bit.
template <class Eval, class At, class Fast>
bool WalkDiagrams(const std::vector<TSwchPoint>& structural, const std::vector<std::int32_t>& samples,
                  const TStiffness& s, std::int32_t FSgn, std::int32_t L, const std::vector<std::int32_t>& supports,
                  const Eval& eval, const At& at, const Fast& fast, TDiagramSet& out)
{
    std::vector<TSwchPoint>& done = out.SwchPoints;
    done.clear();
    done.reserve(structural.size() + samples.size() + 64);
    const long double uFactor = FactorsOf(s).U;
    const bool angle = uFactor != 0;
    walk::ExtremesRun ex(s, FSgn, L, supports);
    walk::ZeroFollower<walk::zkQ> zq(uFactor);
    walk::ZeroFollower<walk::zkM> zm(uFactor);
    walk::ZeroFollower<walk::zkU> zu(uFactor);
    const auto sink = [&](const TSwchPoint& p, const TBaseValues& b) {
        done.push_back(p);
        ex.Take(p, b);
    };
    // No stiffness: the angle reads 0 everywhere and has no crossings.
    const auto toU = [&](const TSwchPoint& p, const TBaseValues& b) {
        if (!angle)
            sink(p, b);
        else
            zu.Feed(p, b, done, at, sink);
    };
    const auto toM = [&](const TSwchPoint& p, const TBaseValues& b) { zm.Feed(p, b, done, at, toU); };
    TBaseValues b;
    TSegmentTable::Fast v;
    std::size_t hint = 0;
    const auto evalIn = [&eval](std::int32_t x, std::size_t seg, TBaseValues& out) { eval(x, seg, out); };
    const auto feed = [&](const TSwchPoint& p) {
        if (!p.DrawBeam && fast(p.x, hint, v) && zq.Keeps(v.Q, v.BQ) && zm.Keeps(v.M, v.BM) &&
            (!angle || zu.Keeps(v.T, v.BT)) && ex.Defers(p.x, hint, v)) {
            zq.PassKept(p.x);
            zm.PassKept(p.x);
            zu.PassKept(p.x);
            done.push_back(p);
            return;
        }
        ex.Settle(evalIn);
        eval(p.x, hint, b);
        zq.Feed(p, b, done, at, toM);
    };
    // A sample on a structural point merges with it.
    std::size_t i = 0, k = 0;
    while (i < structural.size() || k < samples.size()) {
        if (k == samples.size() || (i < structural.size() && structural[i].x <= samples[k])) {
            if (k < samples.size() && structural[i].x == samples[k]) ++k;
            feed(structural[i++]);
        } else {
            feed({samples[k++], false, false, false, false});
        }
    }
    ex.Settle(evalIn);
    return ex.Finish(out);
}

// The extremes of the given points with values from `at`.
template <class At>
bool ExtremesAt(const std::vector<TSwchPoint>& points, const TStiffness& s, std::int32_t FSgn, std::int32_t L,
                const std::vector<std::int32_t>& supports, const At& at, TDiagramSet& out)
{
    walk::ExtremesRun ex(s, FSgn, L, supports);
    for (const TSwchPoint& p : points) ex.Take(p, at(p.x));
    return ex.Finish(out);
}

}  // namespace beam
