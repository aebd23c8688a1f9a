#include "design/verdict.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace beam {

namespace {

// The stress times 10000 against Ry times the stored integer of yc times a factor.
long double StressRatio(long double stress, std::int32_t ry, Currency gC, long double factor)
{
    return CheckRatio(stress * Currency::Scale, factor * ry * static_cast<long double>(gC.raw));
}

// The extreme of `kind` with the larger magnitude, as the checks take it.
bool MaxGoverns(const TDiagramSet& d, TEpurKind kind)
{
    return std::fabs(d.Extremes[kind].Max.Value) >= std::fabs(d.Extremes[kind].Min.Value);
}

TCheckSource SourceOf(const TCaseAnalysis* ca, TEpurKind kind, bool max)
{
    TCheckSource s;
    if (!ca) return s;
    s.Level = kind == epP || kind == epU ? TCheckLevel::Characteristic : TCheckLevel::Design;
    s.Envelope = ca->HasEnvelope();
    for (const TGoverning& g : ca->Governing())
        if (g.Kind == kind && g.Max == max) s.Loaded = g.Loaded;
    return s;
}

}  // namespace

std::string MissingSectionProperties(const TS& el)
{
    std::string missing;
    const auto add = [&missing](const Currency& v, const char* name) {
        if (v.IsZero()) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    add(el.Jx, "Jx");
    add(el.Wx, "Wx");
    add(el.Sx, "Sx");
    add(el.t, "tст");
    return missing;
}

TSectionCheck CheckSection(const BeamAnalysis& analysis, std::int32_t ry, Currency gC, std::int32_t progib)
{
    return CheckSection(analysis.Diagrams(), analysis.Section(), ry, gC, progib);
}

TSectionCheck CheckSection(const TDiagramSet& diagrams, const TS& el, std::int32_t ry, Currency gC, std::int32_t progib)
{
    const auto& ex = diagrams.Extremes;
    TSectionCheck c;
    c.Ry = ry;
    c.Missing = MissingSectionProperties(el);
    c.Sigma = AbsMax(ex[epN].Max, ex[epN].Min);
    c.Tau = AbsMax(ex[epK].Max, ex[epK].Min);
    c.S = ex[epS].Max.Value;
    c.SAbs = AbsMax(ex[epS].Max, ex[epS].Min);
    c.F = AbsMax(ex[epP].Max, ex[epP].Min);
    c.R = diagrams.RelDeflMax.Value;
    c.RX = diagrams.RelDeflMax.x;
    if (c.F <= kZeroEps || c.R <= 0) {
        c.NAct = 1000000;
    } else {
        const long double n = std::nearbyint(1 / c.R);
        c.NAct = n < static_cast<long double>(std::numeric_limits<std::int64_t>::max())
            ? static_cast<std::int64_t>(n)
            : std::numeric_limits<std::int64_t>::max();
    }
    c.SigmaRatio = StressRatio(c.Sigma, ry, gC, 1);
    c.TauRatio = StressRatio(c.Tau, ry, gC, 0.58L);
    c.SRatio = StressRatio(c.S, ry, gC, 1);
    c.S115Ratio = StressRatio(c.S, ry, gC, 1.15L);
    c.DeflRatio = CheckRatio(static_cast<long double>(progib), static_cast<long double>(c.NAct));
    if (ry >= 0) {
        c.SigmaOK = c.SigmaRatio <= 1;
        c.TauOK = c.TauRatio <= 1;
        c.SOK = c.SRatio <= 1;
        c.S115OK = c.S115Ratio <= 1;
        c.DeflOK = c.DeflRatio <= 1;
    }
    return c;
}

long double CheckRatio(long double value, long double limit)
{
    // For a positive limit the rounded quotient keeps the order: value <= limit
    // exactly when value / limit <= 1.
    if (limit > 0) return value / limit;
    return value <= limit ? 0 : std::numeric_limits<long double>::infinity();
}

long double TSectionCheck::Governing() const
{
    return std::max({SigmaRatio, TauRatio, S115Ratio, DeflRatio, StabRatio});
}

TVerdictBasis VerdictBasisOf(const TBeamTask& task, const TSteelChoice& steel)
{
    TSteelChoice choice = steel;
    choice.Paired = task.Paired;
    return {task.CurrentElement, GetRy(choice, task.CurrentElement), task.gC, task.Progib, task.Restraint};
}

TVerdict Judge(const TTaskResults& results, const TVerdictBasis& b, TStabilityNeed need)
{
    TVerdict v;
    v.Solved = results.HasSolution();
    if (!v.Solved) return v;
    const TDiagramSet& checked = results.Checked();
    v.Check = CheckSection(checked, b.Section, b.Ry, b.gC, b.Progib);
    const TCaseAnalysis* ca = results.Cases();
    v.SigmaBy = SourceOf(ca, epN, MaxGoverns(checked, epN));
    v.TauBy = SourceOf(ca, epK, MaxGoverns(checked, epK));
    v.SBy = SourceOf(ca, epS, true);
    v.FBy = SourceOf(ca, epP, MaxGoverns(checked, epP));
    if (need == TStabilityNeed::WhenStrong && !v.Check.AdequateForSelection()) {
        v.StabilityLeftOut = true;
        return v;
    }
    // The one place of the overall stability check; by load cases, the design
    // level in the worst arrangement of the live loads by span.
    if (ca) {
        v.Stability = CheckStability(StabilityInputOf(*ca, b.Restraint, b.Ry, b.gC));
        v.StabilityBy = {TCheckLevel::Design, v.Stability.Arranged,
                         v.Stability.Arranged ? v.Stability.Loaded : std::vector<TSpanPart>{}};
    } else {
        v.Stability = CheckStability(StabilityInputOf(results.Design(), b.Restraint, b.Ry, b.gC));
    }
    v.Check.StabRatio = v.Stability.What == TStabilityCheck::Status::Checked ? v.Stability.Ratio : 0;
    v.Check.StabOK = v.Stability.OK();
    return v;
}

std::optional<bool> SectionMark(const TVerdict& v, bool cataloguesLoaded)
{
    if (!v.Solved) return std::nullopt;
    if (v.Ry() <= 0) return false;  // no verdict of adequacy without Ry: the mark goes off
    if (!cataloguesLoaded) return std::nullopt;
    return v.AdequateForReport();
}

}  // namespace beam
