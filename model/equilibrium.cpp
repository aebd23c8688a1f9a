#include "model/equilibrium.h"

#include <algorithm>
#include <cmath>

namespace beam {

namespace {

long double Metres(std::int32_t x) { return static_cast<long double>(x) / 1000; }

struct Sums {
    TEquilibrium e;
    void Force(long double p, std::int32_t x)
    {
        AddY(p);
        AddM(p * Metres(x));
    }
    // A moment load or an end moment: internal moments grow with it, so it
    // enters the balance about x = 0 against the forces' moments.
    void Moment(long double m) { AddM(-m); }
    void AddY(long double v)
    {
        e.SumY += v;
        e.ScaleY = std::max(e.ScaleY, std::fabs(v));
    }
    void AddM(long double v)
    {
        e.SumM += v;
        e.ScaleM = std::max(e.ScaleM, std::fabs(v));
    }
};

}  // namespace

std::optional<TEquilibrium> EquilibriumResiduals(const BeamAnalysis& analysis)
{
    if (!analysis.HasSolution()) return std::nullopt;
    const TBeamSolution& sol = analysis.Solution();
    Sums s;
    for (const TFM& f : analysis.ForceLoads()) s.Force(f.Value, f.x);
    for (const TFM& m : analysis.MomentLoads()) s.Moment(m.Value);
    for (const TQ& q : analysis.DistLoads()) {
        // Linear from ValueN at xn to ValueK at xk: its resultant and, exactly,
        // the integral of q(x)·x over the loaded length.
        const long double a = Metres(q.xn);
        const long double b = Metres(q.xk);
        s.AddY((b - a) * (q.ValueN + q.ValueK) / 2);
        s.AddM((b - a) / 6 * (q.ValueN * (2 * a + b) + q.ValueK * (a + 2 * b)));
    }
    for (const TFM& r : sol.SupportReactions) s.Force(r.Value, r.x);
    for (const TLROpora& r : sol.EndReactions) {
        s.Force(r.QValue, r.x);
        s.Moment(r.Mvalue);
    }
    return s.e;
}

bool Balanced(const TEquilibrium& e)
{
    return std::fabs(e.SumY) <= kEquilibriumRoundOff * e.ScaleY && std::fabs(e.SumM) <= kEquilibriumRoundOff * e.ScaleM;
}

std::string EquilibriumText(const TEquilibrium& e, const Units& u)
{
    const std::string moment = u.edS.txt + "*" + u.edL.txt;
    if (Balanced(e))
        return "ΣY = " + u.ForceToStr(0) + " " + u.edS.txt + ", ΣM = " + u.MomentToStr(0) + " " + moment +
            ": равновесие выполнено";
    return "Равновесие нарушено: ΣY = " + u.ForceToStr(e.SumY) + " " + u.edS.txt + ", ΣM = " + u.MomentToStr(e.SumM) +
        " " + moment;
}

}  // namespace beam
