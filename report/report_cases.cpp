#include "report/report_cases.h"

#include <cmath>
#include <map>

namespace beam {

namespace {

constexpr FontStyle kBold = FontStyle::Bold;

const char* const kKindNames[kEpurCount] = {"P", "U", "M", "Q", "N", "K", "S"};

// One extreme as the report shows it: the value in the task's units.
std::string ValueText(const TBeamTask& task, TEpurKind kind, long double v)
{
    const Units& u = task.U;
    const auto num = [&](long double x) { return FormatFixed(x, u.Decimals, u.decSep); };
    switch (kind) {
    case epP: return num(v * 1000 * u.edL.val) + " " + u.edL.txt + "-3";
    case epU: return num(v * 100) + "град-2";
    case epM: return u.MomentToStr(v) + " " + u.edS.txt + "*" + u.edL.txt;
    case epQ: return u.ForceToStr(v) + " " + u.edS.txt;
    default: return num(v) + "МПа";
    }
}

std::string ExtremeText(const TBeamTask& task, TEpurKind kind, const char* which, const TFM& v)
{
    return std::string(kKindNames[kind]) + which + " [" + task.U.MMToStr(v.x) + "] = " + ValueText(task, kind, v.Value);
}

void Extremes(std::vector<Paragraph>& out, const TBeamTask& task, const TDiagramSet& d, const std::string& heading)
{
    out.push_back({heading, kBold, TextColor::WindowText});
    for (const TEpurKind k : {epM, epQ, epN, epK, epS, epP, epU})
        out.push_back(
            {ExtremeText(task, k, "max", d.Extremes[k].Max) + ";\t\t" + ExtremeText(task, k, "min", d.Extremes[k].Min),
             FontStyle::Normal, TextColor::WindowText});
}

}  // namespace

std::string LoadedSpansText(const TBeamTask& task, const std::vector<TSpanPart>& loaded)
{
    std::map<int, std::string> byCase;
    for (const TSpanPart& p : loaded) {
        std::string& s = byCase[p.Case];
        s += (s.empty() ? "" : ", ") + std::to_string(p.Span + 1);
    }
    if (byCase.empty()) return "ни один пролёт";
    std::string text;
    for (const auto& [k, spans] : byCase) {
        const std::string& name = task.Cases.List[static_cast<std::size_t>(k)].Name;
        text += (text.empty() ? "" : "; ") + name +
            (spans.find(',') == std::string::npos ? ": пролёт " : ": пролёты ") + spans;
    }
    return text;
}

std::vector<Paragraph> CaseParagraphs(const TBeamTask& task, const TCaseAnalysis& ca)
{
    std::vector<Paragraph> out;
    const Units& u = task.U;
    const auto f = [&](Currency c) { return CurrToStr(c, u.decSep); };
    out.push_back({"\r\nНагружения:", kBold, TextColor::WindowText});
    std::vector<int> counts(task.Cases.List.size(), 0);
    for (const LoadRow& row : task.Loads)
        if (row.Case >= 0 && static_cast<std::size_t>(row.Case) < counts.size())
            ++counts[static_cast<std::size_t>(row.Case)];
    for (std::size_t k = 0; k < task.Cases.List.size(); ++k) {
        const TLoadCase& c = task.Cases.List[k];
        out.push_back({std::to_string(k + 1) + ": " + c.Name + " - " + CaseKindText(c.Kind) + ", γf = " + f(c.GammaF) +
                           ", ψ = " + f(c.Psi) + (c.BySpan ? ", по пролётам" : "") +
                           " (нагрузок: " + std::to_string(counts[k]) + ")",
                       FontStyle::Normal, TextColor::WindowText});
    }
    if (task.Cases.List.empty())
        out.push_back({"все нагрузки - постоянные, γf = 1, ψ = 1", FontStyle::Normal, TextColor::WindowText});
    out.push_back({"Собственный вес - постоянная, γf = " + f(task.Cases.OwnWeightGammaF) +
                       (task.SelfWeight ? "" : " (не учитывается)"),
                   FontStyle::Normal, TextColor::WindowText});
    if (!ca.HasSolution()) return out;

    Extremes(out, task, ca.Design().Diagrams(),
             "\r\nРасчётные значения (γf*ψ, все пролёты загружены), привязки в [" + std::string(u.edL.txt) + "]:");
    Extremes(out, task, ca.Characteristic().Diagrams(),
             "\r\nНормативные значения (γf = ψ = 1, все пролёты загружены), привязки в [" + std::string(u.edL.txt) +
                 "]:");
    if (!ca.HasEnvelope()) return out;
    out.push_back({"\r\nОгибающая расстановок временных нагрузок по пролётам, привязки в [" + u.edL.txt + "]:", kBold,
                   TextColor::WindowText});
    out.push_back({"(M, Q, N, K, S - по расчётным значениям; P, U - по нормативным; наибольшее S - оценка сверху по "
                   "огибающим N и K, их наибольшие значения в точке могут относиться к разным расстановкам)",
                   FontStyle::Normal, TextColor::WindowText});
    for (const TGoverning& g : ca.Governing())
        out.push_back(
            {ExtremeText(task, g.Kind, g.Max ? "max" : "min", g.At) + "; загружены: " + LoadedSpansText(task, g.Loaded),
             FontStyle::Normal, TextColor::WindowText});
    return out;
}

std::vector<Paragraph> CheckLevelParagraphs(const TVerdict& v)
{
    const std::string envelope = v.SigmaBy.Envelope ? ", по огибающей расстановок по пролётам" : "";
    return {{"Нормальное, касательное и результирующее напряжения - по расчётным нагрузкам (γf*ψ)" + envelope +
                 ";\r\nпрогиб - по нормативным нагрузкам (γf = ψ = 1)" + envelope + ".",
             FontStyle::Normal, TextColor::WindowText}};
}

}  // namespace beam
