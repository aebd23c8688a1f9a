// Invariants of the analysis over random solvable beams: statics, boundary
// conditions, jumps, the differential relations between the diagrams, and
// independence of the display units and of the direction of the axis.
//
// A failure prints the seed, the beam's number and the beam itself; run again
// with BEAM_PROPERTY_SEED and BEAM_PROPERTY_FIRST / BEAM_PROPERTY_BEAMS to
// repeat just that beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/equilibrium.h"

using namespace beam;

namespace {

// ---- Access to the results (the only lines that follow the analysis's API) ----

const TBeamSolution& SolutionOf(const BeamAnalysis& a) { return a.Solution(); }
const TDiagramSet& DiagramsOf(const BeamAnalysis& a) { return a.Diagrams(); }

// ---- Random beams -----------------------------------------------------------

constexpr long double kDegPerRad = 57.295779513082320877L;

// One load in the base units. A point force or moment uses just vn and xn and leaves vk and xk at
// 0; a distributed load runs linearly from vn at xn to vk at xk, and MakeBeam keeps xn < xk so
// that later divisions by xk - xn are valid.
struct Load {
    TNagrType kind = TNagrType::ntF;
    long double vn = 0, vk = 0;   // kN, kN*m or kN/m
    std::int32_t xn = 0, xk = 0;  // mm
};

// The generated scheme, kept apart from the program's own task type so that the checks compute
// their expected values from these numbers and not from anything the analysis has parsed. Supports
// and hinges lie strictly inside the span and are distinct within each list, but a hinge may share
// its position with a support.
struct RandomBeam {
    std::int32_t L = 0;
    TEndFixing left = TEndFixing::efPinned, right = TEndFixing::efPinned;
    std::vector<std::int32_t> supports, hinges;  // ascending
    std::vector<Load> loads;
    bool selfWeight = false;
    TS section;
    std::int32_t E = 206000;
};

const char* FixName(TEndFixing f)
{
    return f == TEndFixing::efClamped ? "clamped" : f == TEndFixing::efPinned ? "pinned" : "free";
}

std::string Describe(const RandomBeam& b)
{
    std::ostringstream s;
    // Twenty-one significant digits are enough to carry an 80-bit long double through text without
    // loss.
    s.precision(21);
    s << "L=" << b.L << " mm, " << FixName(b.left) << "-" << FixName(b.right) << ", supports {";
    for (auto x : b.supports) s << " " << x;
    s << " }, hinges {";
    for (auto x : b.hinges) s << " " << x;
    s << " }, E=" << b.E << ", Jx=" << b.section.Jx.Value() << " Wx=" << b.section.Wx.Value()
      << " Sx=" << b.section.Sx.Value() << " t=" << b.section.t.Value() << " q=" << b.section.q.Value()
      << (b.selfWeight ? " (own weight on)" : "") << "\n  loads (kN, kN*m, kN/m; mm):";
    for (const Load& l : b.loads) {
        switch (l.kind) {
        case TNagrType::ntF: s << "\n    F " << l.vn << " at " << l.xn; break;
        case TNagrType::ntM: s << "\n    M " << l.vn << " at " << l.xn; break;
        case TNagrType::ntQ: s << "\n    q " << l.vn << " on " << l.xn << ".." << l.xk; break;
        case TNagrType::ntQtr: s << "\n    q " << l.vn << " : " << l.vk << " on " << l.xn << ".." << l.xk; break;
        }
    }
    return s.str();
}

// Source of all random choices. Each call consumes the generator's sequence, so adding, removing
// or moving a draw changes every later value of the same beam and makes earlier recorded seeds
// describe other beams.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : g_(seed) { }
    // Whole number in [lo, hi]; std::mt19937_64's sequence is fixed by the
    // standard, the distributions are not, hence no std::uniform_*.
    std::int64_t Int(std::int64_t lo, std::int64_t hi)
    {
        // Needs lo <= hi. The remainder favours low values slightly, which does not matter for
        // ranges this small against 64 bits. Int(1, 100), for instance, takes the remainder by
        // 100, 0 to 99, and adds 1.
        return lo + static_cast<std::int64_t>(g_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    // A load value with three decimals, magnitude in [0.001, max], either sign.
    long double Value(int max)
    {
        // Drawing whole thousandths keeps the value short in decimal and excludes zero: for max =
        // 100 the draw is 1 to 100000, giving 0.001 to 100. A load made from it therefore has a
        // nonzero value.
        const long double v = static_cast<long double>(Int(1, max * 1000)) / 1000;
        return Chance(50) ? -v : v;
    }

private:
    std::mt19937_64 g_;
};

// The scheme is rigid when every part between hinges is held: a part is held
// once it has two restraints at distinct points (a clamp counts twice, a
// hinge to a held neighbour once). For a chain of rigid parts this is exact:
// whatever stays unheld has fewer restraints than degrees of freedom.
bool Rigid(const RandomBeam& b)
{
    const std::size_t parts = b.hinges.size() + 1;
    std::vector<int> own(parts, 0);
    std::vector<bool> supportedHinge(b.hinges.size(), false);
    // A weight of 3 is cut to 2 because two restraints already hold a part against moving and
    // turning in the plane of bending. Without hinges there is a single part and both ends add to
    // own[0].
    own[0] += RestraintWeight(b.left) == 3 ? 2 : RestraintWeight(b.left);
    own[parts - 1] += RestraintWeight(b.right) == 3 ? 2 : RestraintWeight(b.right);
    for (std::int32_t s : b.supports) {
        // Finds the first hinge at or to the right of the support; its index is also the index of
        // the part the support stands on. With hinges {2000, 5000} a support at 3000 gives k = 1,
        // the middle part, while one at 2000 gives k = 0 and meets the equality below.
        std::size_t k = 0;
        while (k < b.hinges.size() && b.hinges[k] < s) ++k;
        if (k < b.hinges.size() && b.hinges[k] == s) {
            // A support under a hinge holds both parts at that point.
            ++own[k];
            ++own[k + 1];
            // The support has already been counted for both parts at this point. Counting a held
            // neighbour through the same hinge as well would give two restraints at one point,
            // which do not stop rotation.
            supportedHinge[k] = true;
        } else {
            ++own[k];
        }
    }
    std::vector<bool> held(parts, false);
    // Repeats until a pass changes nothing, since a part held late can hold a neighbour already
    // passed over. It ends because held only turns from false to true. Example: a clamped left
    // end, a hinge at 3000, a support at 5000 and a free right end give own = {2, 1}; part 0 is
    // held at once, then part 1 reaches 1 + 1 = 2 through the hinge.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t p = 0; p < parts; ++p) {
            if (held[p]) continue;
            int r = own[p];
            if (p > 0 && !supportedHinge[p - 1] && held[p - 1]) ++r;
            if (p + 1 < parts && !supportedHinge[p] && held[p + 1]) ++r;
            if (r >= 2) held[p] = changed = true;
        }
    }
    for (bool h : held)
        if (!h) return false;
    return true;
}

// Returns a position in [lo, hi], which must not be empty. A special position outside that range
// is dropped and an ordinary draw is made instead, so callers can rely on the bounds in either
// case.
std::int32_t PickCoord(Rng& r, const RandomBeam& b, std::int32_t lo, std::int32_t hi)
{
    // Now and then exactly on an end, a support or a hinge.
    if (r.Chance(20)) {
        // Both ends are put in first, so the list has at least two entries and the index draw
        // below is valid for a beam without supports or hinges.
        std::vector<std::int32_t> special{0, b.L};
        special.insert(special.end(), b.supports.begin(), b.supports.end());
        special.insert(special.end(), b.hinges.begin(), b.hinges.end());
        const std::int32_t x = special[r.Int(0, static_cast<std::int64_t>(special.size()) - 1)];
        if (x >= lo && x <= hi) return x;
    }
    return static_cast<std::int32_t>(r.Int(lo, hi));
}

// Draws positions from 1 to L - 1, rejects repeats and returns them ascending, as Rigid needs for
// its search. The count must not exceed the L - 1 places available or the loop would not end; the
// lengths from 300 mm and counts up to 3 used here are far from that.
std::vector<std::int32_t> DistinctInside(Rng& r, std::int32_t L, int count)
{
    std::vector<std::int32_t> xs;
    while (static_cast<int>(xs.size()) < count && L > 2) {
        const auto x = static_cast<std::int32_t>(r.Int(1, L - 1));
        if (std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Builds a beam from the seed alone, so equal seeds give equal beams. The scheme is settled first,
// because the load positions are drawn partly from its supports and hinges.
RandomBeam MakeBeam(std::uint64_t seed)
{
    Rng r(seed);
    RandomBeam b;
    // Three length ranges with equal chances. One even draw over 300 to 30000 would put only about
    // 6 percent of the beams below 2000 mm.
    switch (r.Int(0, 2)) {
    case 0: b.L = static_cast<std::int32_t>(r.Int(300, 2000)); break;
    case 1: b.L = static_cast<std::int32_t>(r.Int(2000, 12000)); break;
    default: b.L = static_cast<std::int32_t>(r.Int(12000, 30000)); break;
    }
    // Draws the whole scheme anew until it is rigid; every field assigned here is overwritten on
    // each try, so nothing of a rejected scheme remains. The casts rely on the end fixings being
    // numbered 0 to 2.
    do {
        b.left = static_cast<TEndFixing>(r.Int(0, 2));
        b.right = static_cast<TEndFixing>(r.Int(0, 2));
        b.supports = DistinctInside(r, b.L, static_cast<int>(r.Int(0, 3)));
        b.hinges = DistinctInside(r, b.L, static_cast<int>(r.Int(0, 2)));
        // A hinge right over a support is a case of its own.
        if (!b.hinges.empty() && !b.supports.empty() && r.Chance(30)) {
            b.hinges[0] = b.supports[r.Int(0, static_cast<std::int64_t>(b.supports.size()) - 1)];
            // The moved hinge may now stand after the second one or on top of it. Hinges {1000,
            // 4000} with the first moved to a support at 4000 become {4000, 4000} and then {4000};
            // Rigid would otherwise see a part of zero length.
            std::sort(b.hinges.begin(), b.hinges.end());
            b.hinges.erase(std::unique(b.hinges.begin(), b.hinges.end()), b.hinges.end());
        }
    } while (!Rigid(b));

    const int loads = static_cast<int>(r.Int(1, 6));
    for (int i = 0; i < loads; ++i) {
        Load l;
        l.kind = static_cast<TNagrType>(r.Int(0, 3));
        switch (l.kind) {
        case TNagrType::ntF:
            l.vn = r.Value(100);
            l.xn = PickCoord(r, b, 0, b.L);
            break;
        case TNagrType::ntM:
            l.vn = r.Value(100);
            l.xn = PickCoord(r, b, 0, b.L);
            break;
        case TNagrType::ntQ:
        case TNagrType::ntQtr:
            if (r.Chance(20)) {
                l.xn = 0;
                l.xk = b.L;
            } else {
                // Stopping at L - 1 leaves at least one millimetre for xk, whose lower bound is xn
                // + 1.
                l.xn = PickCoord(r, b, 0, b.L - 1);
                l.xk = PickCoord(r, b, l.xn + 1, b.L);
            }
            l.vn = r.Value(50);
            // A uniform load gets vk = vn, so the formulas for a linear load serve both kinds. A
            // varying load ends at zero in about 15 percent of cases, which makes it a triangle.
            l.vk = l.kind == TNagrType::ntQ ? l.vn : (r.Chance(15) ? 0 : r.Value(50));
            break;
        }
        b.loads.push_back(l);
    }
    b.selfWeight = r.Chance(30);
    const auto cur = [&r](std::int64_t lo, std::int64_t hi) { return Currency::FromRaw(r.Int(lo, hi) * 100); };
    // The order of the five draws is fixed because a braced list is evaluated from left to right;
    // the arguments of an ordinary function call would have no such order, and the same seed could
    // then give different sections on different compilers.
    b.section = {"Test",           "Random",      cur(50, 3000), cur(10000, 20000000), cur(1000, 500000),
                 cur(500, 300000), cur(300, 2000)};
    b.E = r.Chance(70) ? 206000 : static_cast<std::int32_t>(r.Int(50000, 250000));
    return b;
}

// The task the main window would hold for the beam, with its values written
// in the units `u` and along an axis of direction fsgn.
TBeamTask MakeTask(const RandomBeam& b, const Units& u, std::int32_t fsgn)
{
    TBeamTask t;
    t.U = u;
    t.L = b.L;
    t.LeftFix = static_cast<int>(b.left);
    t.RightFix = static_cast<int>(b.right);
    for (std::int32_t s : b.supports) AddSupport(t, s);
    for (std::int32_t h : b.hinges) AddHinge(t, h);
    // Eighteen digits with the separator of the chosen units keep the error of writing a value far
    // below the 1e-9 tolerance used when results in different units are compared.
    const auto text = [&u](long double v) { return FormatGeneral(v, u.decSep, 18); };
    // Factors from kN, kN*m and kN/m to the display units, where edS.val counts force units per kN
    // and edL.val length units per mm. For N and cm these are 1000 and 0.1, so 5 kN*m becomes 5 *
    // 1000 * 0.1 * 1000 = 500000 N*cm and 2 kN/m becomes 2 * 1000 / 0.1 / 1000 = 20 N/cm.
    const long double f = u.edS.val, m = u.edS.val * u.edL.val * 1000, q = u.edS.val / u.edL.val / 1000;
    for (const Load& l : b.loads) {
        LoadRow row;
        row.ImageIndex = static_cast<int>(l.kind);
        row.SubItems.push_back(u.MMToStr(l.xn));
        switch (l.kind) {
        case TNagrType::ntF: row.Caption = text(fsgn * l.vn * f); break;
        case TNagrType::ntM: row.Caption = text(fsgn * l.vn * m); break;
        case TNagrType::ntQ: row.Caption = text(fsgn * l.vn * q); break;
        case TNagrType::ntQtr: row.Caption = text(fsgn * l.vn * q) + " : " + text(fsgn * l.vk * q); break;
        }
        const bool distributed = l.kind == TNagrType::ntQ || l.kind == TNagrType::ntQtr;
        // The order of the sub-items matters: start position first, then the end position, with a
        // dash for a load that stands at a single point.
        row.SubItems.push_back(distributed ? u.MMToStr(l.xk) : "-");
        t.Loads.push_back(row);
    }
    // The own weight is passed as a flag and, unlike the loads above, is not multiplied by fsgn.
    // The flipped-axis comparison thus also requires the analysis itself to turn its sign
    // according to FSgn.
    t.SelfWeight = b.selfWeight;
    t.FSgn = fsgn;
    t.E = b.E;
    t.CurrentElement = b.section;
    return t;
}

// The units in which Load holds its values, so MakeTask's factors are 1 here and the results serve
// as the reference for the other two runs.
Units KiloNewtonMetre()
{
    Units u;
    u.edS = ForceUnit("kN");
    u.edL = LengthUnit("m");
    u.decSep = '.';
    return u;
}

// Picks one of 5 * 7 * 2 = 70 combinations. The upper bounds of the index draws must follow the
// lengths of the two arrays.
Units RandomUnits(Rng& r)
{
    static const char* const forces[] = {"N", "kg", "kN", "t", "pound"};
    static const char* const lengths[] = {"mm", "cm", "dm", "m", "inch", "feet", "yard"};
    Units u;
    u.edS = ForceUnit(forces[r.Int(0, 4)]);
    u.edL = LengthUnit(lengths[r.Int(0, 6)]);
    u.decSep = r.Chance(50) ? ',' : '.';
    return u;
}

// ---- Checks -----------------------------------------------------------------

// Collects the failed checks of one beam.
class Findings {
public:
    void Near(long double actual, long double expected, long double tol, const std::string& what)
    {
        // Leaves early only on a successful comparison. A NaN in either value makes the comparison
        // false and is therefore recorded as a failure.
        if (std::fabs(actual - expected) <= tol) return;
        std::ostringstream s;
        s.precision(18);
        s << "\n  " << what << ": " << actual << ", expected " << expected << " (tolerance " << tol << ")";
        text_ += s.str();
    }
    void True(bool ok, const std::string& what)
    {
        if (!ok) text_ += "\n  " + what;
    }
    bool Empty() const { return text_.empty(); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

std::string At(const std::string& what, std::int32_t x) { return std::string(what) + " at " + std::to_string(x); }

// Takes the section's q as kilograms per metre and divides by the kilograms-force in one
// kilonewton. The minus sign makes it act against positive loads: q = 15 gives about -0.147 kN/m.
long double OwnWeight(const RandomBeam& b)
{
    return b.selfWeight ? -b.section.q.Value() / 101.9716212978L : 0;  // kN/m, FSgn = +1
}

// Intensity and slope of all distributed loads at x strictly inside a stretch
// with no load boundary.
void DistributedAt(const RandomBeam& b, std::int32_t x, long double& q, long double& c)
{
    q = OwnWeight(b);
    c = 0;
    for (const Load& l : b.loads) {
        if (l.kind != TNagrType::ntQ && l.kind != TNagrType::ntQtr) continue;
        if (!(l.xn < x && x < l.xk)) continue;
        // Positions are in mm, so the factor 1000 makes the slope kN/m per metre. A load from 2 to
        // 8 on 1000..4000 has slope 6 / 3000 * 1000 = 2, and at x = 2500 its intensity is 2 + 2 *
        // 1500 / 1000 = 5 kN/m.
        const long double slope = (l.vk - l.vn) / (l.xk - l.xn) * 1000;
        q += l.vn + slope * (x - l.xn) / 1000;
        c += slope;
    }
}

// Reference magnitudes for one beam, filled by ScalesOf. Tolerances are multiples of these and not
// of the expected value, which is often exactly zero and would leave no room for rounding.
struct Scales {
    long double F, M, U, P;  // kN, kN*m, degrees, mm
    long double EI;          // kN*m2
};

// Sums forces and moments from the generated beam and the returned reactions, independently of the
// program's own residuals, which are then checked as well. Reactions and loads share one sign, so
// at equilibrium both sums vanish.
void CheckStatics(const RandomBeam& b, const BeamAnalysis& a, const Scales& s, Findings& out)
{
    const TBeamSolution& sol = SolutionOf(a);
    const long double l = b.L / 1000.0L;
    long double forces = sol.EndReactions[0].QValue + sol.EndReactions[1].QValue;
    // Moments about the right end of everything on the beam.
    long double moments = sol.EndReactions[0].Mvalue + sol.EndReactions[1].Mvalue + sol.EndReactions[0].QValue * l;
    // The moment about the right end is the resultant times its distance from xn to that end, less
    // the load's first moment about xn. For 2 to 8 kN/m from 1 m to 4 m on a 6 m beam the
    // resultant is 15, and 15 * 5 - (2 * 9 / 2 + 6 * 9 / 3) = 75 - 27 = 48 kN*m.
    const auto distributed = [&](std::int32_t xn, std::int32_t xk, long double vn, long double vk) {
        const long double d = (xk - xn) / 1000.0L;
        const long double resultant = (vn + vk) / 2 * d;
        forces += resultant;
        moments += resultant * (l - xn / 1000.0L) - (vn * d * d / 2 + (vk - vn) * d * d / 3);
    };
    for (const Load& ld : b.loads) {
        switch (ld.kind) {
        case TNagrType::ntF:
            forces += ld.vn;
            moments += ld.vn * (b.L - ld.xn) / 1000;
            break;
        case TNagrType::ntM: moments += ld.vn; break;
        default: distributed(ld.xn, ld.xk, ld.vn, ld.vk); break;
        }
    }
    if (b.selfWeight) distributed(0, b.L, OwnWeight(b), OwnWeight(b));
    out.True(sol.SupportReactions.size() == b.supports.size(), "one reaction per support");
    // Bounded by both sizes, so a wrong number of reactions is reported by the check above and
    // does not lead to reading past the end of either list.
    for (std::size_t j = 0; j < sol.SupportReactions.size() && j < b.supports.size(); ++j) {
        forces += sol.SupportReactions[j].Value;
        moments += sol.SupportReactions[j].Value * (b.L - b.supports[j]) / 1000;
        out.True(sol.SupportReactions[j].x == b.supports[j], "support reactions in support order");
    }
    out.Near(forces, 0, 1e-10L * s.F, "sum of forces");
    out.Near(moments, 0, 1e-10L * s.M, "sum of moments about the right end");
    // The program's own residuals, summed from its load arrays and reactions.
    const auto e = EquilibriumResiduals(a);
    out.True(e.has_value(), "equilibrium residuals of a solved beam");
    if (e) {
        out.Near(e->SumY, 0, 1e-9L * e->ScaleY, "equilibrium: sum of forces");
        out.Near(e->SumM, 0, 1e-9L * e->ScaleM, "equilibrium: sum of moments about x = 0");
    }

    // The end reactions are what the diagrams show at the ends.
    out.Near(sol.EndReactions[0].QValue, a.CalcQ(0).ValueL, 1e-12L * s.F, "left reaction = Q(0)");
    out.Near(sol.EndReactions[0].Mvalue, a.CalcM(0).ValueL, 1e-12L * s.M, "left reaction = M(0)");
    out.Near(sol.EndReactions[1].QValue, -a.CalcQ(b.L).ValueR, 1e-12L * s.F, "right reaction = -Q(L)");
    out.Near(sol.EndReactions[1].Mvalue, -a.CalcM(b.L).ValueR, 1e-12L * s.M, "right reaction = -M(L)");
}

// Each end yields two conditions: deflection and rotation for a clamp, deflection and moment for a
// pin, moment and shear for a free end.
void CheckBoundaries(const RandomBeam& b, const BeamAnalysis& a, const Scales& s, Findings& out)
{
    const long double tP = 1e-10L * s.P, tU = 1e-10L * s.U, tM = 1e-10L * s.M, tF = 1e-10L * s.F;
    const auto end = [&](TEndFixing fix, std::int32_t x, bool right) {
        // Picks the side facing away from the beam. A moment applied exactly at a pinned left end
        // shows in ValueR, while ValueL must still be zero.
        const auto side = [right](const TEpurValue& v) { return right ? v.ValueR : v.ValueL; };
        const std::string where = right ? "right end" : "left end";
        if (fix != TEndFixing::efFree) out.Near(a.CalcP(x).ValueL, 0, tP, "deflection at the " + where);
        if (fix == TEndFixing::efClamped) out.Near(side(a.CalcU(x)), 0, tU, "rotation at the clamped " + where);
        if (fix != TEndFixing::efClamped) out.Near(side(a.CalcM(x)), 0, tM, "moment at the " + where);
        if (fix == TEndFixing::efFree) out.Near(side(a.CalcQ(x)), 0, tF, "shear at the free " + where);
    };
    end(b.left, 0, false);
    end(b.right, b.L, true);
    for (std::int32_t x : b.supports) out.Near(a.CalcP(x).ValueL, 0, tP, At("deflection at the support", x));
    // Moments standing at a hinge count in its equation: zero just right of it.
    for (std::int32_t x : b.hinges) out.Near(a.CalcM(x).ValueR, 0, tM, At("moment at the hinge", x));
}

// At every evaluation point the diagrams jump by the point elements there and
// nowhere else.
void CheckJumps(const RandomBeam& b, const BeamAnalysis& a, const Scales& s, Findings& out)
{
    const TBeamSolution& sol = SolutionOf(a);
    for (const TSwchPoint& p : DiagramsOf(a).SwchPoints) {
        // Several elements may share a point, so their contributions are added up. Distributed
        // loads add nothing, as they change the slope of Q and not its value. End reactions are
        // absent too, since the outer values at the ends already contain them.
        long double dQ = 0, dM = 0, dU = 0;
        for (const Load& l : b.loads) {
            if (l.xn != p.x) continue;
            if (l.kind == TNagrType::ntF) dQ += l.vn;
            if (l.kind == TNagrType::ntM) dM += l.vn;
        }
        for (const TFM& r : sol.SupportReactions)
            if (r.x == p.x) dQ += r.Value;
        // The stored value is the change of rotation multiplied by EI, in kN*m2; dividing by EI
        // gives radians, which are then turned into the degrees of the rotation diagram.
        for (const TFM& h : sol.HingeJumps)
            if (h.x == p.x) dU += h.Value / s.EI * kDegPerRad;
        const TEpurValue q = a.CalcQ(p.x), m = a.CalcM(p.x), u = a.CalcU(p.x), y = a.CalcP(p.x);
        out.Near(q.ValueR - q.ValueL, dQ, 1e-10L * s.F, At("jump of Q", p.x));
        out.Near(m.ValueR - m.ValueL, dM, 1e-10L * s.M, At("jump of M", p.x));
        out.Near(u.ValueR - u.ValueL, dU, 1e-10L * s.U, At("jump of the rotation", p.x));
        out.Near(y.ValueR - y.ValueL, 0, 1e-12L * s.P, At("jump of the deflection", p.x));
    }
}

// Between structural points the deflection, rotation, moment, shear and load
// are derivatives of one another. Central differences of step h are exact up
// to the known terms: the deflection there is a polynomial of degree 5 at most.
void CheckDerivatives(const RandomBeam& b, const BeamAnalysis& a, const Scales& s, Findings& out)
{
    // Only structural points bound the stretches. Between two neighbouring ones no load begins or
    // ends and no support or hinge intervenes, so the load is linear and one polynomial holds
    // throughout.
    std::vector<std::int32_t> xs;
    for (const TSwchPoint& p : DiagramsOf(a).SwchPoints)
        if (p.DrawBeam) xs.push_back(p.x);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const std::int32_t gap = xs[i + 1] - xs[i];
        // A gap of 8 gives h = 2 and sample points 2, 4 and 6 mm into the stretch. With h = gap /
        // 4 around the middle, all samples stay strictly inside, where the left and right values
        // agree; shorter stretches would mostly measure rounding.
        if (gap < 8) continue;
        const std::int32_t h = gap / 4;
        const std::int32_t x = xs[i] + gap / 2;
        const long double H = h / 1000.0L;  // metres
        long double q, c;
        DistributedAt(b, x, q, c);
        const long double pm = a.CalcP(x - h).ValueL, p0 = a.CalcP(x).ValueL, pp = a.CalcP(x + h).ValueL;
        const TEpurValue m = a.CalcM(x), qv = a.CalcQ(x);
        // Rounding of the deflections, magnified by the differences.
        const long double noise = 1e-15L * s.P * s.EI / 1000;

        // EI y'' = M (positive moment, positive curvature), y in mm = 1000 Y / EI.
        const long double mFromP = s.EI / 1000 * (pp - 2 * p0 + pm) / (H * H) - H * H / 12 * q;
        out.Near(mFromP, m.ValueL, 1e-9L * s.M + 4 * noise / (H * H),
                 At("EI * second difference of the deflection", x));

        // The plain h in millimetres is used in the quotient because the deflections are in
        // millimetres too, which gives radians. The two corrections are the third and fifth
        // derivative terms of the central difference, with EI y''' = Q and EI y''''' = c.
        const long double thetaFromP = s.EI * (pp - pm) / (2 * h) - H * H / 6 * qv.ValueL - H * H * H * H / 120 * c;
        out.Near(s.EI * a.CalcU(x).ValueL / kDegPerRad, thetaFromP, 1e-9L * s.M * b.L / 1000 + 2 * noise / H,
                 At("EI * rotation against the slope of the deflection", x));

        // The moment is at most cubic here, so a single correction with its third derivative c
        // makes the difference exact. The shear below is at most quadratic and needs none.
        const long double qFromM = (a.CalcM(x + h).ValueL - a.CalcM(x - h).ValueL) / (2 * H) - H * H / 6 * c;
        out.Near(qFromM, qv.ValueL, 1e-9L * s.F + 1e-15L * s.M / H, At("slope of the moment", x));

        const long double loadFromQ = (a.CalcQ(x + h).ValueL - a.CalcQ(x - h).ValueL) / (2 * H);
        out.Near(loadFromQ, q, 1e-9L * s.F / (b.L / 1000.0L) + 1e-15L * s.F / H, At("slope of the shear", x));
    }
}

// The evaluation points run strictly upward from 0 to L, and the structural
// ones are exactly the ends, supports, hinges and load points.
void CheckPointList(const RandomBeam& b, const BeamAnalysis& a, Findings& out)
{
    const auto& pts = DiagramsOf(a).SwchPoints;
    out.True(!pts.empty() && pts.front().x == 0 && pts.back().x == b.L, "evaluation points from 0 to L");
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (!(pts[i - 1].x < pts[i].x)) {
            // One message is enough: the loop stops at the first bad pair, so a disordered list
            // does not flood the report.
            out.True(false, At("evaluation points not strictly ascending", pts[i].x));
            break;
        }
    std::vector<std::int32_t> expected{0, b.L};
    expected.insert(expected.end(), b.supports.begin(), b.supports.end());
    expected.insert(expected.end(), b.hinges.begin(), b.hinges.end());
    for (const Load& l : b.loads) {
        expected.push_back(l.xn);
        if (l.kind == TNagrType::ntQ || l.kind == TNagrType::ntQtr) expected.push_back(l.xk);
    }
    std::sort(expected.begin(), expected.end());
    // Elements often coincide, for example a load on a support, but each position must appear once
    // among the structural points, so repeats are removed before the exact comparison.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    std::vector<std::int32_t> structural;
    for (const TSwchPoint& p : pts)
        if (p.DrawBeam) structural.push_back(p.x);
    out.True(structural == expected, "structural points");
}

// Takes all structural points and also every seventh evaluation point, which samples the stretches
// between them without comparing seven diagrams at each point.
std::vector<std::int32_t> CheckPoints(const BeamAnalysis& a)
{
    std::vector<std::int32_t> xs;
    const auto& pts = DiagramsOf(a).SwchPoints;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (pts[i].DrawBeam || i % 7 == 0) xs.push_back(pts[i].x);
    return xs;
}

std::vector<std::int32_t> StructuralPoints(const BeamAnalysis& a)
{
    std::vector<std::int32_t> xs;
    for (const TSwchPoint& p : DiagramsOf(a).SwchPoints)
        if (p.DrawBeam) xs.push_back(p.x);
    return xs;
}

// Scale of each diagram's values, for relative tolerances.
std::array<long double, kEpurCount> KindScales(const RandomBeam& b, const Scales& s)
{
    // With the moment in kN*m and Wx in cm3, the factor 1000 gives MPa: 10 kN*m on 500 cm3 is 20
    // MPa. The shear stress below needs 100 for kN, cm3, cm4 and a thickness in mm.
    const long double n = s.M * 1000 / b.section.Wx.Value();
    const long double k = s.F * b.section.Sx.Value() * 100 / (b.section.Jx.Value() * b.section.t.Value());
    // The order must match the numbering of TEpurKind, because callers index this array with the
    // same k they cast for Calc. The last entry, n + 2k, is no smaller than sqrt(n^2 + 3k^2) or
    // sqrt(n^2 + 4k^2), so it suits a stress combined from both.
    return {s.P, s.U, s.M, s.F, n, k, n + 2 * k};
}

// The same beam in other units: the same results.
void CheckOtherUnits(const RandomBeam& b, const BeamAnalysis& a, const BeamAnalysis& other, const Scales& s,
                     Findings& out)
{
    const TBeamSolution& sa = SolutionOf(a);
    const TBeamSolution& so = SolutionOf(other);
    // The loop below reads entries 0 and 1, so a run without both end reactions is reported and
    // left here.
    if (so.EndReactions.size() != 2) {
        out.True(false, "no solution in other units");
        return;
    }
    // Results are compared without conversion, since the solution is expected in the same internal
    // units whatever the task was written in. The tolerance is 1e-9 and not the 1e-12 of the
    // flipped axis because the input here went through unit factors and decimal text.
    for (int e = 0; e < 2; ++e) {
        out.Near(so.EndReactions[e].QValue, sa.EndReactions[e].QValue, 1e-9L * s.F, "end reaction in other units");
        out.Near(so.EndReactions[e].Mvalue, sa.EndReactions[e].Mvalue, 1e-9L * s.M, "end moment in other units");
    }
    out.True(so.SupportReactions.size() == sa.SupportReactions.size() && so.HingeJumps.size() == sa.HingeJumps.size(),
             "reaction and hinge counts in other units");
    for (std::size_t j = 0; j < so.SupportReactions.size() && j < sa.SupportReactions.size(); ++j)
        out.Near(so.SupportReactions[j].Value, sa.SupportReactions[j].Value, 1e-9L * s.F,
                 "support reaction in other units");
    // Requires exact equality, so a whole millimetre position must survive being written in inches
    // or yards and read back.
    out.True(StructuralPoints(a) == StructuralPoints(other), "structural points in other units");
    const auto scale = KindScales(b, s);
    for (std::int32_t x : CheckPoints(a)) {
        for (int k = 0; k < kEpurCount; ++k) {
            const TEpurValue va = a.Calc(static_cast<TEpurKind>(k), x), vo = other.Calc(static_cast<TEpurKind>(k), x);
            out.Near(vo.ValueL, va.ValueL, 1e-9L * scale[k],
                     At("value left in other units, kind " + std::to_string(k), x));
            out.Near(vo.ValueR, va.ValueR, 1e-9L * scale[k],
                     At("value right in other units, kind " + std::to_string(k), x));
        }
    }
    for (int k = 0; k < kEpurCount; ++k) {
        const TExtreme& ea = DiagramsOf(a).Extremes[k];
        const TExtreme& eo = DiagramsOf(other).Extremes[k];
        out.Near(eo.Max.Value, ea.Max.Value, 1e-9L * scale[k], "maximum in other units, kind " + std::to_string(k));
        out.Near(eo.Min.Value, ea.Min.Value, 1e-9L * scale[k], "minimum in other units, kind " + std::to_string(k));
    }
}

// The loads negated along a flipped axis: every value negated, the same
// extremes and the same evaluation points.
void CheckFlippedAxis(const RandomBeam& b, const BeamAnalysis& a, const BeamAnalysis& flipped, const Scales& s,
                      Findings& out)
{
    const TBeamSolution& sa = SolutionOf(a);
    const TBeamSolution& sf = SolutionOf(flipped);
    if (sf.EndReactions.size() != 2) {
        out.True(false, "no solution with the flipped axis");
        return;
    }
    for (int e = 0; e < 2; ++e) {
        out.Near(sf.EndReactions[e].QValue, -sa.EndReactions[e].QValue, 1e-12L * s.F, "end reaction, flipped axis");
        out.Near(sf.EndReactions[e].Mvalue, -sa.EndReactions[e].Mvalue, 1e-12L * s.M, "end moment, flipped axis");
    }
    const auto scale = KindScales(b, s);
    for (std::int32_t x : CheckPoints(a)) {
        for (int k = 0; k < kEpurCount; ++k) {
            // The kind epS keeps its sign when the loads are reversed, while the other diagrams
            // change theirs.
            const long double sign = k == epS ? 1 : -1;
            const TEpurValue va = a.Calc(static_cast<TEpurKind>(k), x), vf = flipped.Calc(static_cast<TEpurKind>(k), x);
            out.Near(vf.ValueL, sign * va.ValueL, 1e-12L * scale[k],
                     At("value left, flipped axis, kind " + std::to_string(k), x));
            out.Near(vf.ValueR, sign * va.ValueR, 1e-12L * scale[k],
                     At("value right, flipped axis, kind " + std::to_string(k), x));
        }
    }
    for (int k = 0; k < kEpurCount; ++k) {
        const TExtreme& ea = DiagramsOf(a).Extremes[k];
        const TExtreme& ef = DiagramsOf(flipped).Extremes[k];
        // Unlike the point values, the extremes are compared without a change of sign, Max with
        // Max and Min with Min.
        out.Near(ef.Max.Value, ea.Max.Value, 1e-12L * scale[k], "maximum, flipped axis, kind " + std::to_string(k));
        out.Near(ef.Min.Value, ea.Min.Value, 1e-12L * scale[k], "minimum, flipped axis, kind " + std::to_string(k));
    }
    out.Near(DiagramsOf(flipped).RelDeflMax.Value, DiagramsOf(a).RelDeflMax.Value, 1e-12L * s.P / b.L,
             "largest deflection to span, flipped axis");
}

// Adds up magnitudes so that opposing loads do not cancel and shrink the tolerances. Reactions are
// included because they can be much larger than the loads that cause them. Needs a solved beam;
// since a load has a nonzero value, the force scale is positive.
Scales ScalesOf(const RandomBeam& b, const BeamAnalysis& a)
{
    const TBeamSolution& sol = SolutionOf(a);
    const long double l = b.L / 1000.0L;
    long double f = std::fabs(OwnWeight(b)) * l;
    for (const Load& ld : b.loads) {
        if (ld.kind == TNagrType::ntF)
            f += std::fabs(ld.vn);
        else if (ld.kind == TNagrType::ntM)
            f += std::fabs(ld.vn) / l;
        else
            f += (std::fabs(ld.vn) + std::fabs(ld.vk)) / 2 * (ld.xk - ld.xn) / 1000;
    }
    for (const TFM& r : sol.SupportReactions) f += std::fabs(r.Value);
    for (const TLROpora& r : sol.EndReactions) f += std::fabs(r.QValue) + std::fabs(r.Mvalue) / l;
    Scales s;
    // Jx in cm4 times E in MPa needs 1e-5 to give kN*m2, for example 1000 * 206000 * 1e-5 = 2060.
    // The other scales follow from force, span and EI as M = F l, rotation M l / EI and deflection
    // M l^2 / EI, the last one in mm.
    s.EI = b.section.Jx.Value() * b.E * 1e-5L;
    s.F = f;
    s.M = f * l;
    s.U = s.M * l / s.EI * kDegPerRad;
    s.P = s.M * l * l / s.EI * 1000;
    return s;
}

// An unset or empty variable gives the fallback. The text is read as a decimal number, and text
// that does not begin with one reads as 0.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

}  // namespace

TEST(AnalysisProperty, RandomSolvableBeams)
{
#ifdef NDEBUG
    constexpr std::uint64_t kBeams = 2000;
#else
    constexpr std::uint64_t kBeams = 200;  // sanitizer builds are many times slower
#endif
    const std::uint64_t seed = EnvNumber("BEAM_PROPERTY_SEED", 20240601);
    const std::uint64_t first = EnvNumber("BEAM_PROPERTY_FIRST", 0);
    const std::uint64_t count = EnvNumber("BEAM_PROPERTY_BEAMS", kBeams);

    std::uint64_t solved = 0, failed = 0;
    std::vector<std::string> unsolved;
    for (std::uint64_t i = first; i < first + count; ++i) {
        // The seed of a beam depends only on the run's seed and its number, not on the beams
        // before it, which is what lets a single beam be repeated. The factor keeps the beams of
        // neighbouring run seeds apart for up to 1000003 beams.
        const RandomBeam b = MakeBeam(seed * 1000003 + i);
        // The units come from a generator of their own, so changing how they are picked leaves the
        // beams as they were.
        Rng r(seed * 7919 + i);
        const Units other = RandomUnits(r);

        BeamAnalysis a, inOtherUnits, flipped;
        MessageLog log;
        a.RunExecute(MakeTask(b, KiloNewtonMetre(), 1), log);
        if (!a.HasSolution()) {
            // An unsolved beam is set aside with the last logged message and judged after the
            // loop, as the checks below all need a solution.
            unsolved.push_back("beam #" + std::to_string(i) + ": " + (log.empty() ? "" : log.back().Text) + "\n  " +
                               Describe(b));
            continue;
        }
        ++solved;
        inOtherUnits.RunExecute(MakeTask(b, other, 1), log);
        flipped.RunExecute(MakeTask(b, KiloNewtonMetre(), -1), log);

        const Scales s = ScalesOf(b, a);
        Findings out;
        CheckPointList(b, a, out);
        CheckStatics(b, a, s, out);
        CheckBoundaries(b, a, s, out);
        CheckJumps(b, a, s, out);
        CheckDerivatives(b, a, s, out);
        CheckOtherUnits(b, a, inOtherUnits, s, out);
        CheckFlippedAxis(b, a, flipped, s, out);
        // The counter rises for every beam with findings, but only the first five are printed in
        // full; the total is checked after the loop, so the rest still fail the test.
        if (!out.Empty() && ++failed <= 5) {
            ADD_FAILURE() << "seed " << seed << ", beam #" << i << " (BEAM_PROPERTY_SEED=" << seed
                          << " BEAM_PROPERTY_FIRST=" << i << " BEAM_PROPERTY_BEAMS=1)\n  " << Describe(b)
                          << "\n  other units: " << other.edS.txt << ", " << other.edL.txt << ", '" << other.decSep
                          << "'" << out.Text();
        }
    }
    EXPECT_EQ(failed, 0u) << "beams with failed checks";
    // Every generated scheme is rigid, so all of them must solve; a few
    // numerically hopeless ones would be tolerated.
    EXPECT_LE(unsolved.size() * 100, count) << "unsolved beams: " << unsolved.size() << " of " << count << "\n"
                                            << (unsolved.empty() ? "" : unsolved.front());
    RecordProperty("solved", static_cast<int>(solved));
}
