#include "app/batch/batch_checks.h"

#include "model/equilibrium.h"

namespace beam {

void WriteEquilibriumJson(JsonWriter& j, const BeamAnalysis& analysis)
{
    j.Key("equilibrium");
    const auto e = EquilibriumResiduals(analysis);
    if (!e) {
        j.Null();
        return;
    }
    j.BeginObject().Key("sumY").Number(e->SumY).Key("sumM").Number(e->SumM).EndObject();
}

void WriteStabilityJson(JsonWriter& j, const TLateralRestraint& restraint, const TStabilityCheck& st)
{
    using S = TStabilityCheck::Status;
    j.Key("stability").BeginObject();
    j.Key("restraint").BeginObject();
    j.Key("kind").String(restraint.Kind == TRestraintKind::Continuous ? "continuous"
                             : restraint.Kind == TRestraintKind::AtPoints ? "points"
                                                                          : "supports");
    j.Key("points").BeginArray();
    if (restraint.Kind == TRestraintKind::AtPoints)
        for (const std::int32_t x : restraint.Points) j.Int(x);
    j.EndArray();
    j.Key("level").String(restraint.Level == TLoadLevel::Upper ? "upper"
                              : restraint.Level == TLoadLevel::Lower ? "lower"
                                                                     : "centroid");
    j.EndObject();
    j.Key("status").String(st.What == S::Checked ? "checked" : st.What == S::NotNeeded ? "notNeeded" : "notChecked");
    j.Key("reason");
    if (st.Reason.empty())
        j.Null();
    else
        j.String(st.Reason);
    j.Key("ratio").Number(st.Ratio);
    j.Key("ok").Bool(st.OK());
    j.Key("parts").BeginArray();
    for (const TStabilityPart& p : st.Parts) {
        j.BeginObject()
            .Key("from")
            .Int(p.Part.A)
            .Key("to")
            .Int(p.Part.B)
            .Key("cantilever")
            .Bool(p.Part.FreeA || p.Part.FreeB)
            .Key("M")
            .Number(p.M)
            .Key("xM")
            .Number(p.XM)
            .Key("Mcr")
            .Number(p.Mcr)  // null when infinite
            .Key("phi1")
            .Number(p.Phi1)
            .Key("phib")
            .Number(p.PhiB)
            .Key("ratio")
            .Number(p.Ratio)
            .Key("ok")
            .Bool(p.OK)
            .EndObject();
    }
    j.EndArray();
    // Live loads by span: the arrangement the check governs in (only then, so
    // that the output of a task without it stays as it was).
    if (st.Arranged) {
        j.Key("loaded").BeginArray();
        for (const TSpanPart& p : st.Loaded)
            j.BeginObject().Key("case").Int(p.Case + 1).Key("span").Int(p.Span + 1).EndObject();
        j.EndArray();
    }
    j.EndObject();
}

void WriteTrailJson(JsonWriter& j, const TUtilization& trail)
{
    j.Key("trail").BeginArray();
    for (const TUtilizationRow& row : trail.Rows) {
        j.BeginObject().Key("El").String(row.El).Key("Ry").Int(row.Ry);
        const bool checked = row.Skipped.empty();
        const auto ratio = [&](const char* key, long double v) {
            j.Key(key);
            if (checked)
                j.Number(v);
            else
                j.Null();
        };
        ratio("sigma", row.Check.SigmaRatio);
        ratio("tau", row.Check.TauRatio);
        ratio("S", row.Check.S115Ratio);
        ratio("Sselect", row.Check.SRatio);  // the selection's own test of S, against Ry*yc
        ratio("f", row.Check.DeflRatio);
        j.Key("stability");
        if (checked && row.Stability.What == TStabilityCheck::Status::Checked)
            j.Number(row.Check.StabRatio);
        else
            j.Null();
        ratio("governing", row.Check.Governing());
        j.Key("adequate").Bool(row.Adequate);
        j.Key("skipped");
        if (checked)
            j.Null();
        else
            j.String(row.Skipped);
        j.EndObject();
    }
    j.EndArray();
}

}  // namespace beam
