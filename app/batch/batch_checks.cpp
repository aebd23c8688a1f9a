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
