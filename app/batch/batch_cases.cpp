#include "app/batch/batch_cases.h"

namespace beam {

namespace {

const char* const kKeys[kEpurCount] = {"P", "U", "M", "Q", "N", "K", "S"};

void Point(JsonWriter& j, const char* key, const TFM& p)
{
    j.Key(key).BeginObject().Key("x").Int(p.x).Key("value").Number(p.Value).EndObject();
}

void Extremes(JsonWriter& j, const char* key, const TDiagramSet& d)
{
    j.Key(key).BeginObject();
    for (int k = 0; k < kEpurCount; ++k) {
        j.Key(kKeys[k]).BeginObject();
        Point(j, "max", d.Extremes[k].Max);
        Point(j, "min", d.Extremes[k].Min);
        j.EndObject();
    }
    Point(j, "relDeflMax", d.RelDeflMax);
    j.EndObject();
}

const char* LevelText(const TCheckSource& s)
{
    if (s.Level == TCheckLevel::Characteristic) return s.Envelope ? "characteristic envelope" : "characteristic";
    return s.Envelope ? "design envelope" : "design";
}

void Ratio(JsonWriter& j, const char* key, long double value, long double ratio, const TCheckSource& by)
{
    j.Key(key).BeginObject().Key("value").Number(value).Key("ratio").Number(ratio).Key("level").String(LevelText(by));
    j.EndObject();
}

}  // namespace

void WriteCasesJson(JsonWriter& j, const TBeamTask& task, const TCaseAnalysis& ca, const TVerdict& verdict)
{
    j.Key("cases").BeginObject();
    j.Key("list").BeginArray();
    for (const TLoadCase& c : task.Cases.List) {
        j.BeginObject().Key("name").String(c.Name).Key("kind").String(CaseKindText(c.Kind));
        j.Key("gammaF").Number(c.GammaF.Value()).Key("psi").Number(c.Psi.Value()).Key("bySpan").Bool(c.BySpan);
        j.EndObject();
    }
    j.EndArray();
    j.Key("ownWeightGammaF").Number(task.Cases.OwnWeightGammaF.Value());
    j.Key("loads").BeginArray();
    if (!task.Cases.List.empty())
        for (const LoadRow& row : task.Loads) j.Int(row.Case + 1);
    j.EndArray();
    if (!ca.HasSolution()) {
        j.Key("design").Null().Key("characteristic").Null().Key("envelope").Null().Key("check").Null();
        j.EndObject();
        return;
    }
    Extremes(j, "design", ca.Design().Diagrams());
    Extremes(j, "characteristic", ca.Characteristic().Diagrams());
    j.Key("envelope");
    if (ca.HasEnvelope()) {
        j.BeginObject();
        for (int k = 0; k < kEpurCount; ++k) {
            j.Key(kKeys[k]).BeginObject();
            for (const TGoverning& g : ca.Governing()) {
                if (g.Kind != k) continue;
                j.Key(g.Max ? "max" : "min").BeginObject().Key("x").Int(g.At.x).Key("value").Number(g.At.Value);
                j.Key("loaded").BeginArray();
                for (const TSpanPart& p : g.Loaded)
                    j.BeginObject().Key("case").Int(p.Case + 1).Key("span").Int(p.Span + 1).EndObject();
                j.EndArray().EndObject();
            }
            j.EndObject();
        }
        Point(j, "relDeflMax", ca.Checked().RelDeflMax);
        j.Key("SIsUpperBound").Bool(true);
        j.EndObject();
    } else {
        j.Null();
    }

    const TSectionCheck& c = verdict.Check;
    j.Key("check").BeginObject().Key("Ry").Int(verdict.Ry());
    Ratio(j, "sigma", c.Sigma, c.SigmaRatio, verdict.SigmaBy);
    Ratio(j, "tau", c.Tau, c.TauRatio, verdict.TauBy);
    Ratio(j, "S", c.S, c.S115Ratio, verdict.SBy);
    Ratio(j, "f", c.F, c.DeflRatio, verdict.FBy);
    j.Key("nAct").Int(c.NAct);
    j.EndObject();
    j.EndObject();
}

}  // namespace beam
