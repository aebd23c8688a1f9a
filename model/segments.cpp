#include "model/segments.h"

#include <algorithm>
#include <cmath>

namespace beam {

namespace {

// A carried value this small against the magnitudes that formed it is zero in
// exact arithmetic (an equilibrium, a support, a hinge): rounding noise there
// must not decide signs or which point of a flat stretch is the extreme.
constexpr long double kFlat = 1e-14L;

long double Snap(long double v, long double mag) { return std::fabs(v) <= kFlat * mag ? 0 : v; }

// The base values, their magnitude bounds and the load intensity, carried
// along the beam.
struct Carry {
    long double Y = 0, T = 0, M = 0, Q = 0, w = 0, c = 0;
    long double magY = 0, magT = 0, magM = 0, magQ = 0;
    int active = 0;  // distributed loads running
    int sloped = 0;  // of them with a slope
};

struct Jumps {
    long double dQ = 0, dM = 0, dT = 0, dw = 0, dc = 0;
    long double magQ = 0, magM = 0, magT = 0;
    int dActive = 0, dSloped = 0;
};

std::size_t IndexOf(const std::vector<std::int32_t>& points, std::int32_t x)
{
    return static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), x) - points.begin());
}

}  // namespace

void TSegmentTable::Build(const TLoadArrays& a, const TVector& P, const std::vector<std::int32_t>& points)
{
    segs_.clear();
    if (points.empty() || P.size() < 4) return;
    std::vector<Jumps> jumps(points.size());
    const auto at = [&](std::int32_t x) -> Jumps& { return jumps[IndexOf(points, x)]; };
    for (const TFM& f : a.ForceLoads) {
        Jumps& j = at(f.x);
        j.dQ += f.Value;
        j.magQ += std::fabs(f.Value);
    }
    for (const TFM& r : a.SupportReactions) {
        Jumps& j = at(r.x);
        j.dQ += r.Value;
        j.magQ += std::fabs(r.Value);
    }
    for (const TFM& m : a.MomentLoads) {
        Jumps& j = at(m.x);
        j.dM += m.Value;
        j.magM += std::fabs(m.Value);
    }
    for (const TFM& h : a.HingeJumps) {
        Jumps& j = at(h.x);
        j.dT += h.Value;
        j.magT += std::fabs(h.Value);
    }
    for (const TQ& d : a.DistLoads) {
        const int sloped = d.c != 0 ? 1 : 0;
        Jumps& s = at(d.xn);
        s.dw += d.ValueN;
        s.dc += d.c;
        s.dActive += 1;
        s.dSloped += sloped;
        Jumps& e = at(d.xk);
        e.dw -= d.ValueK;
        e.dc -= d.c;
        e.dActive -= 1;
        e.dSloped -= sloped;
    }

    segs_.resize(points.size());
    Carry c;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Segment& s = segs_[i];
        s.x = points[i];
        const Jumps& j = jumps[i];
        if (i == 0) {
            // The first point from the sums themselves.
            const TBaseValues d = DirectBaseValues(a, P, s.x);
            s.left = d;
            c.Y = d.Y;
            c.T = d.T[1];
            c.M = d.M[1];
            c.Q = d.Q[1];
            c.magY = std::fabs(c.Y);
            c.magT = std::fabs(c.T);
            c.magM = std::fabs(c.M);
            c.magQ = std::fabs(c.Q);
        } else {
            // Just left of this point: the previous segment's polynomial.
            const Segment& p = segs_[i - 1];
            const long double u = static_cast<long double>(static_cast<std::int64_t>(s.x) - p.x) / 1000;
            AtIn(i - 1, s.x, s.left);
            const long double aw = std::fabs(c.w), ac = std::fabs(c.c);
            const long double mQ = c.magQ + u * (aw + u * ac / 2);
            const long double mM = c.magM + u * (c.magQ + u * (aw / 2 + u * ac / 6));
            const long double mT = c.magT + u * (c.magM + u * (c.magQ / 2 + u * (aw / 6 + u * ac / 24)));
            const long double mY =
                c.magY + u * (c.magT + u * (c.magM / 2 + u * (c.magQ / 6 + u * (aw / 24 + u * ac / 120))));
            s.left.Q[0] = s.left.Q[1] = Snap(s.left.Q[0], mQ);
            s.left.M[0] = s.left.M[1] = Snap(s.left.M[0], mM);
            s.left.T[0] = s.left.T[1] = Snap(s.left.T[0], mT);
            s.left.Y = Snap(s.left.Y, mY);
            c.w += c.c * u;
            // Just right of it: the jumps of the elements standing here.
            c.Q = Snap(s.left.Q[0] + j.dQ, mQ + j.magQ);
            c.M = Snap(s.left.M[0] + j.dM, mM + j.magM);
            c.T = Snap(s.left.T[0] + j.dT, mT + j.magT);
            c.Y = s.left.Y;
            c.magQ = mQ + j.magQ;
            c.magM = mM + j.magM;
            c.magT = mT + j.magT;
            c.magY = mY;
            s.left.Q[1] = c.Q;
            s.left.M[1] = c.M;
            s.left.T[1] = c.T;
        }
        c.w += j.dw;
        c.c += j.dc;
        c.active += j.dActive;
        c.sloped += j.dSloped;
        if (c.active == 0) c.w = 0;
        if (c.active == 0 || c.sloped == 0) c.c = 0;

        s.q[0] = c.Q;
        s.q[1] = c.w;
        s.q[2] = c.c / 2;
        s.m[0] = c.M;
        s.m[1] = c.Q;
        s.m[2] = c.w / 2;
        s.m[3] = c.c / 6;
        s.t[0] = c.T;
        s.t[1] = c.M;
        s.t[2] = c.Q / 2;
        s.t[3] = c.w / 6;
        s.t[4] = c.c / 24;
        s.y[0] = c.Y;
        s.y[1] = c.T;
        s.y[2] = c.M / 2;
        s.y[3] = c.Q / 6;
        s.y[4] = c.w / 24;
        s.y[5] = c.c / 120;
    }
    for (std::size_t i = 0; i < segs_.size(); ++i) BuildFast(i);
}

namespace {

// The largest distance between a polynomial evaluated by Horner's rule in
// double, with its coefficients and u rounded to double, and the same in long
// double, for 0 < u <= U: the sum S of |c_i| U^i times some 21 units of
// double rounding for degree 5 (10 for the double Horner, 10 for u rounded
// twice in double, as FastIn forms it, 1 for the coefficients; the long double errors are 2^11 times
// smaller), taken three times over, and an absolute floor for coefficients
// too small for a normal double.
template <std::size_t N> bool FastBound(const long double (&c)[N], long double U, double (&d)[N], double& bound)
{
    long double S = 0, p = 1;
    for (std::size_t i = 0; i < N; ++i) {
        d[i] = static_cast<double>(c[i]);
        if (!std::isfinite(d[i])) return false;
        S += std::fabs(c[i]) * p;
        p *= U;
    }
    const long double b = 64 * S * 0x1p-53L + 1e-290L;
    if (!(b < 1e300L)) return false;
    bound = static_cast<double>(b);
    return true;
}

}  // namespace

void TSegmentTable::BuildFast(std::size_t seg)
{
    Segment& s = segs_[seg];
    s.fast = false;
    if (seg + 1 >= segs_.size()) return;
    const long double U = static_cast<long double>(static_cast<std::int64_t>(segs_[seg + 1].x) - s.x) / 1000;
    s.fast = FastBound(s.y, U, s.fy, s.by) && FastBound(s.t, U, s.ft, s.bt) && FastBound(s.m, U, s.fm, s.bm) &&
        FastBound(s.q, U, s.fq, s.bq);
}

std::size_t TSegmentTable::SegmentOf(std::int32_t x) const
{
    const auto it =
        std::upper_bound(segs_.begin(), segs_.end(), x, [](std::int32_t v, const Segment& s) { return v < s.x; });
    return it == segs_.begin() ? 0 : static_cast<std::size_t>(it - segs_.begin()) - 1;
}

}  // namespace beam
