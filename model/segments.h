// Between two consecutive structural points (ends, supports, hinges, load
// points) every diagram is a polynomial in x. The table keeps the Taylor
// coefficients of each segment, carried from one structural point to the next
// with the jumps of the elements standing there, so building it costs
// points + elements, and a value costs one Horner evaluation.
#pragma once

#include <cstdint>
#include <vector>

#include "model/values.h"

namespace beam {

class TSegmentTable {
public:
    // points: the structural points, ascending, no duplicates; the loads and
    // the solution in `a` and initParams must stand at these points.
    void Build(const TLoadArrays& a, const TVector& initParams, const std::vector<std::int32_t>& points);
    void Clear() { segs_.clear(); }

    // True when x lies between the first and the last structural point.
    bool Covers(std::int32_t x) const { return !segs_.empty() && x >= segs_.front().x && x <= segs_.back().x; }
    // The segment holding x (the last one starting at or before x); x covered.
    std::size_t SegmentOf(std::int32_t x) const;
    // Walking upward from `hint`, the segment holding x >= its start.
    std::size_t SegmentFrom(std::size_t hint, std::int32_t x) const
    {
        while (hint + 1 < segs_.size() && segs_[hint + 1].x <= x) ++hint;
        return hint;
    }
    TBaseValues At(std::int32_t x) const
    {
        TBaseValues b;
        AtIn(SegmentOf(x), x, b);
        return b;
    }
    // Written in place: copying 80-bit values costs more than evaluating them.
    void AtIn(std::size_t seg, std::int32_t x, TBaseValues& out) const;

    // The base values inside a segment (x strictly between its start and the
    // next structural point) in double, each with a bound on its distance
    // from the long double value AtIn gives; false where there is no bound.
    struct Fast {
        double Y, T, M, Q;
        double BY, BT, BM, BQ;
    };
    bool FastIn(std::size_t seg, std::int32_t x, Fast& out) const;

private:
    // Every field is written by Build: no zero-filling of a table that is
    // rebuilt on every analysis.
    struct Segment {
        Segment() {}
        std::int32_t x;
        TBaseValues left;  // the values just left of x
        // Coefficients in u = (x - start) / 1000, lowest power first, of
        // EI*y, EI*θ, M and Q just right of the start.
        long double y[6];
        long double t[5];
        long double m[4];
        long double q[3];
        // The same rounded to double, and the bounds over the segment's interior.
        double fy[6], ft[5], fm[4], fq[3];
        double by, bt, bm, bq;
        bool fast;
    };
    void BuildFast(std::size_t seg);
    std::vector<Segment> segs_;
};

inline bool TSegmentTable::FastIn(std::size_t seg, std::int32_t x, Fast& f) const
{
    const Segment& s = segs_[seg];
    if (!s.fast || x == s.x) return false;
    // A product, not a quotient: u rounded twice, which the bound allows, and
    // no division on every point.
    const double u = static_cast<double>(static_cast<std::int64_t>(x) - s.x) * 1e-3;
    f.Q = s.fq[0] + u * (s.fq[1] + u * s.fq[2]);
    f.M = s.fm[0] + u * (s.fm[1] + u * (s.fm[2] + u * s.fm[3]));
    f.T = s.ft[0] + u * (s.ft[1] + u * (s.ft[2] + u * (s.ft[3] + u * s.ft[4])));
    f.Y = s.fy[0] + u * (s.fy[1] + u * (s.fy[2] + u * (s.fy[3] + u * (s.fy[4] + u * s.fy[5]))));
    f.BY = s.by;
    f.BT = s.bt;
    f.BM = s.bm;
    f.BQ = s.bq;
    return true;
}

// In the header: the walk calls it for every point.
inline void TSegmentTable::AtIn(std::size_t seg, std::int32_t x, TBaseValues& b) const
{
    const Segment& s = segs_[seg];
    if (x == s.x) {  // both sides at its own start are kept
        b = s.left;
        return;
    }
    const long double u = static_cast<long double>(static_cast<std::int64_t>(x) - s.x) / 1000;
    b.Q[0] = b.Q[1] = s.q[0] + u * (s.q[1] + u * s.q[2]);
    b.M[0] = b.M[1] = s.m[0] + u * (s.m[1] + u * (s.m[2] + u * s.m[3]));
    b.T[0] = b.T[1] = s.t[0] + u * (s.t[1] + u * (s.t[2] + u * (s.t[3] + u * s.t[4])));
    b.Y = s.y[0] + u * (s.y[1] + u * (s.y[2] + u * (s.y[3] + u * (s.y[4] + u * s.y[5]))));
}

}  // namespace beam
