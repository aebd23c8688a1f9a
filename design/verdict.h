// The verdict on a section: every check of strength, stiffness and overall
// stability computed once from one analysis of the task. The report, the
// status mark, the selection, the utilization table, the batch output and
// the exports read it; nothing else runs a check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/stability.h"
#include "design/steel.h"
#include "model/taskresults.h"

namespace beam {

// The governing quantities of the last analysis and the four conditions.
struct TSectionCheck {
    std::int32_t Ry = -1;
    long double Sigma = 0;  // MPa, normal stress
    long double Tau = 0;    // MPa, tangential stress
    long double S = 0;      // MPa, maximum of the resultant stress
    long double SAbs = 0;   // MPa, larger magnitude of its maximum and minimum
    long double F = 0;      // mm, larger magnitude of the deflection extremes
    long double R = 0;      // largest deflection-to-span ratio
    std::int32_t RX = 0;    // where it occurs, mm
    std::int64_t NAct = 0;  // actual n of the deflection 1/n
    // Each condition "value <= limit" as value / limit: it holds exactly when
    // its ratio is at most 1, and the flags below are read off the ratios.
    long double SigmaRatio = 0;  // sigma / (Ry*yc)
    long double TauRatio = 0;    // tau / (0,58*Ry*yc)
    long double SRatio = 0;      // S / (Ry*yc)
    long double S115Ratio = 0;   // S / (1,15*Ry*yc)
    long double DeflRatio = 0;   // n / n_act, that is f / (l/n) with n_act rounded
    bool SigmaOK = false;
    bool TauOK = false;
    bool SOK = false;     // S <= Ry*yc, as the selection requires
    bool S115OK = false;  // S <= 1,15*Ry*yc, as the report requires
    bool DeflOK = false;
    // The beam's overall stability as the verdict takes it; when it was not
    // checked it stands in the way of nothing.
    long double StabRatio = 0;  // M / (phi_b*Wx*Ry*yc), the largest of the parts
    bool StabOK = true;
    // The section properties the checks need but the element lacks ("Jx, tст");
    // such a section is never adequate, whatever its zero stresses say.
    std::string Missing;

    // Strength and stiffness, as the report takes them.
    bool StrongForReport() const { return Missing.empty() && SigmaOK && TauOK && S115OK && DeflOK; }
    bool AdequateForSelection() const { return Missing.empty() && SigmaOK && TauOK && SOK && DeflOK && StabOK; }
    bool AdequateForReport() const { return StrongForReport() && StabOK; }
    // The largest of the report's ratios, stability included.
    long double Governing() const;
};

// value / limit of a condition value <= limit, such that the condition holds
// exactly when the result is at most 1 (0 or infinity for a limit <= 0).
long double CheckRatio(long double value, long double limit);

// The names of Jx, Wx and tст where they are zero, joined by ", "; empty when
// the element has all three. Without them deflections and stresses read 0.
std::string MissingSectionProperties(const TS& el);

// The strength and stiffness part of the verdict: the extremes of a run on
// section `el` against Ry, yc (compared as its stored fixed-point integer, so
// an equality passes) and the deflection limit 1/n.
TSectionCheck CheckSection(const TDiagramSet& diagrams, const TS& el, std::int32_t ry, Currency gC,
                           std::int32_t progib);
TSectionCheck CheckSection(const BeamAnalysis& analysis, std::int32_t ry, Currency gC, std::int32_t progib);

// What the verdict depends on besides the results.
struct TVerdictBasis {
    TS Section;            // the section the results were computed with
    std::int32_t Ry = -1;  // by grade and wall thickness; <= 0 when the grade has none
    Currency gC = Currency::FromRaw(8000);
    std::int32_t Progib = 250;
    TLateralRestraint Restraint;
};

// The basis for the task's own section (Ry of a paired one by its single wall) in `steel`.
TVerdictBasis VerdictBasisOf(const TBeamTask& task, const TSteelChoice& steel);

// The level a check read: one plain run, or the design or characteristic
// level of the load cases (over the envelope of arrangements by span when
// there is one, with the span parts loaded where the check's value governs).
enum class TCheckLevel { Plain, Design, Characteristic };
struct TCheckSource {
    TCheckLevel Level = TCheckLevel::Plain;
    bool Envelope = false;
    std::vector<TSpanPart> Loaded;
};

// Whether the stability eigenproblem is solved for a section that already
// fails strength or stiffness (the selection needs only the verdict).
enum class TStabilityNeed { Always, WhenStrong };

struct TVerdict {
    bool Solved = false;  // nothing below is meaningful without a solution
    TSectionCheck Check;  // every ratio and condition, stability included
    TStabilityCheck Stability;
    bool StabilityLeftOut = false;  // WhenStrong and the section failed before it
    TCheckSource SigmaBy, TauBy, SBy, FBy, StabilityBy;

    std::int32_t Ry() const { return Check.Ry; }
    // The stresses are not all zero: the report writes the checks.
    bool Shown() const { return Solved && Check.SAbs > 0; }
    bool AdequateForReport() const { return Solved && Check.Ry > 0 && Check.AdequateForReport(); }
    bool AdequateForSelection() const { return Solved && Check.Ry > 0 && Check.AdequateForSelection(); }
};

// The whole verdict on `basis.Section` from results computed with it.
TVerdict Judge(const TTaskResults& results, const TVerdictBasis& basis, TStabilityNeed need = TStabilityNeed::Always);

// The status mark after the report: none without a solution or, when the
// section has Ry, without catalogues (the previous mark then stays).
std::optional<bool> SectionMark(const TVerdict& v, bool cataloguesLoaded);

}  // namespace beam
