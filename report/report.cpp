#include "report/report.h"

#include <cmath>
#include <limits>

#include "report/report_cases.h"

namespace beam {

namespace {

class Writer {
public:
    explicit Writer(std::vector<Paragraph>& out) : out_(out) { }
    void operator()(std::string text, FontStyle style = FontStyle::Normal, TextColor color = TextColor::WindowText)
    {
        out_.push_back({std::move(text), style, color});
    }

private:
    std::vector<Paragraph>& out_;
};

constexpr FontStyle kBold = FontStyle::Bold;

std::string FixingTextOf(int itemIndex) { return itemIndex < 0 ? "" : FixingText(FixingOf(itemIndex)); }

// Limits are shown rounded to four decimals.
long double Round4(long double v) { return Currency::FromValue(v).Value(); }

std::string IntText(long double v)
{
    const long double r = std::nearbyint(v);
    if (!(r >= static_cast<long double>(std::numeric_limits<long long>::min()) &&
          r <= static_cast<long double>(std::numeric_limits<long long>::max())))
        throw ERangeError("Ошибка проверки диапазона");
    return std::to_string(static_cast<long long>(r));
}

void InputData(Writer& res, const TBeamTask& task, const BeamAnalysis& a)
{
    const Units& u = task.U;
    const std::string& lu = u.edL.txt;
    const std::string& fu = u.edS.txt;
    res("\r\nИсходные данные:", kBold);
    res("Длина балки: " + u.MMToStr(a.L()) + lu);
    res("Условия закрепления:", kBold);
    res("- слева: " + FixingTextOf(task.LeftFix));
    const auto coordinates = [&](const std::vector<std::int32_t>& xs, const char* what) {
        if (xs.empty()) return;
        res(std::string("- координаты промежуточных ") + what + ", " + lu + " (" + std::to_string(xs.size()) + " шт)");
        for (std::size_t i = 0; i < xs.size(); ++i) res(std::to_string(i + 1) + ": " + u.MMToStr(xs[i]));
    };
    coordinates(a.SupportCoords(), "опор");
    coordinates(a.HingeCoords(), "шарниров");
    res("- справа: " + FixingTextOf(task.RightFix));

    // The task's loads as read from its table, not the analysis arrays, which end with the own weight.
    const TBeamInput& loads = a.Input();
    if (!loads.ForceLoads.empty() || !loads.MomentLoads.empty() || !loads.DistLoads.empty()) {
        res("\r\nНагрузки на балку:", kBold);
        if (!loads.ForceLoads.empty()) {
            res("- сосредоточенные силы F[" + lu + "], " + fu + " (" + std::to_string(loads.ForceLoads.size()) +
                " шт)");
            for (const TFM& f : loads.ForceLoads) res("F[" + u.MMToStr(f.x) + "] = " + u.ForceToStr(f.Value));
        }
        if (!loads.MomentLoads.empty()) {
            res("- крутящие моменты M[" + lu + "], " + fu + "*" + lu + " (" + std::to_string(loads.MomentLoads.size()) +
                " шт)");
            for (const TFM& m : loads.MomentLoads) res("M[" + u.MMToStr(m.x) + "] = " + u.MomentToStr(m.Value));
        }
        if (!loads.DistLoads.empty()) {
            res("- распределённые нагрузки Q[" + lu + "], " + fu + "/" + lu + " (" +
                std::to_string(loads.DistLoads.size()) + " шт)");
            for (const TQ& q : loads.DistLoads)
                res("Q[" + u.MMToStr(q.xn) + ":" + u.MMToStr(q.xk) + "] = " + u.DistToStr(q.ValueN) + " : " +
                    u.DistToStr(q.ValueK));
        }
    }
}

void Reactions(Writer& res, const TBeamTask& task, const BeamAnalysis& a)
{
    const Units& u = task.U;
    const std::string& lu = u.edL.txt;
    const std::string& fu = u.edS.txt;
    const auto& ends = a.Solution().EndReactions;
    res("\r\nОпорные реакции:", kBold);
    const auto end = [&](const TLROpora& r, const char* heading) {
        if (!IsZero(r.Mvalue) && !IsZero(r.QValue)) res(heading);
        if (!IsZero(r.Mvalue)) res("M[" + std::to_string(r.x) + "] = " + u.MomentToStr(r.Mvalue) + " " + fu + "*" + lu);
        if (!IsZero(r.QValue)) res("R[" + std::to_string(r.x) + "] = " + u.ForceToStr(r.QValue) + " " + fu);
    };
    end(ends.front(), "- слева: ");
    if (!a.Solution().SupportReactions.empty()) {
        res("- на промежуточных опорах, " + fu);
        for (const TFM& r : a.Solution().SupportReactions)
            res("R[" + std::to_string(r.x) + "] = " + u.ForceToStr(r.Value));
    }
    end(ends.back(), "- справа: ");
}

void Results(Writer& res, const TBeamTask& task, const BeamAnalysis& a)
{
    const Units& u = task.U;
    const std::string& lu = u.edL.txt;
    const std::string& fu = u.edS.txt;
    res("\r\nРезультаты расчёта балки:", kBold);

    std::string zu, zq, zm;
    for (const TSwchPoint& p : a.Diagrams().SwchPoints) {
        const std::string item = "(" + u.MMToStr(p.x) + "), ";
        if (p.ZeroU) zu += item;
        if (p.ZeroM) zm += item;
        if (p.ZeroQ) zq += item;
    }
    if (!zu.empty() || !zq.empty() || !zm.empty()) {
        for (std::string* s : {&zu, &zq, &zm})
            if (!s->empty()) s->resize(s->size() - 2);
        res("\r\nТочки пересечения эпюр с 0, " + lu, kBold);
        res("Эпюра U: " + zu);
        res("Эпюра Q: " + zq);
        res("Эпюра M: " + zm);
    }

    const auto& ex = a.Diagrams().Extremes;
    if (std::fabs(ex[epU].Max.Value) + std::fabs(ex[epU].Min.Value) + std::fabs(ex[epP].Max.Value) +
            std::fabs(ex[epP].Min.Value) <=
        0)
        return;
    const auto at = [&](const char* name, const TFM& v) { return std::string(name) + " [" + u.MMToStr(v.x) + "] = "; };
    const auto num = [&](long double v) { return FormatFixed(v, u.Decimals, u.decSep); };
    res("\r\nМаксимумы / минимумы эпюр, привязки в [" + lu + "]:", kBold);
    res(at("Mmax", ex[epM].Max) + u.MomentToStr(ex[epM].Max.Value) + " " + fu + "*" + lu + ";\t\t" +
        at("Mmin", ex[epM].Min) + u.MomentToStr(ex[epM].Min.Value) + " " + fu + "*" + lu);
    res(at("Qmax", ex[epQ].Max) + u.ForceToStr(ex[epQ].Max.Value) + " " + fu + "\t\t" + at("Qmin", ex[epQ].Min) +
        u.ForceToStr(ex[epQ].Min.Value) + " " + fu);
    res(at("Umax", ex[epU].Max) + num(ex[epU].Max.Value * 100) + "град-2" + "\t\t" + at("Umin", ex[epU].Min) +
        num(ex[epU].Min.Value * 100) + "град-2");
    const long double pScale = 1000 * u.edL.val;
    res(at("Pmax", ex[epP].Max) + num(ex[epP].Max.Value * pScale) + " " + lu + "-3" + "\t\t" + at("Pmin", ex[epP].Min) +
        num(ex[epP].Min.Value * pScale) + " " + lu + "-3");
    for (const auto& [kind, name] : {std::pair{epN, "N"}, std::pair{epK, "K"}, std::pair{epS, "S"}}) {
        const std::string n(name);
        res(at((n + "min").c_str(), ex[kind].Min) + num(ex[kind].Min.Value) + "МПа" + "\t\t" +
            at((n + "max").c_str(), ex[kind].Max) + num(ex[kind].Max.Value) + "МПа");
    }
}

std::string RestraintText(const TLateralRestraint& r, const Units& u)
{
    std::string held;
    switch (r.Kind) {
    case TRestraintKind::Continuous: held = "непрерывно"; break;
    case TRestraintKind::AtSupports: held = "в опорах"; break;
    case TRestraintKind::AtPoints:
        held = "в опорах и в точках ";
        for (std::size_t i = 0; i < r.Points.size(); ++i) held += (i ? "; " : "") + u.MMToStr(r.Points[i]);
        held += " " + u.edL.txt;
        break;
    }
    const char* level = r.Level == TLoadLevel::Upper ? "к верхнему поясу"
        : r.Level == TLoadLevel::Lower               ? "к нижнему поясу"
                                                     : "в центре тяжести сечения";
    return "Сжатый пояс закреплён из плоскости: " + held + "; нагрузка приложена " + level;
}

// The section on the beam's overall stability, one paragraph per part.
void Stability(Writer& res, const TBeamTask& task, const TStabilityCheck& st, std::int32_t ry)
{
    const Units& u = task.U;
    const char sep = u.decSep;
    const auto num = [&](long double v) { return FormatFixed(v, u.Decimals, sep); };
    const auto f3 = [&](long double v) { return FormatFloat("%1.3f", v, sep); };
    const std::string mu = " " + u.edS.txt + "*" + u.edL.txt;
    res("\r\nОбщая устойчивость балки (п. 5.15 СНиП II-23-81*):", kBold);
    res(RestraintText(task.Restraint, u));
    if (st.What != TStabilityCheck::Status::Checked) {
        res("Общая устойчивость: " + st.Reason + ".", kBold,
            st.What == TStabilityCheck::Status::NotNeeded ? TextColor::WindowText : TextColor::Red);
        return;
    }
    const TWeakAxis& w = task.CurrentElement.Weak;
    const long double hf = w.h.Value() - w.tf.Value();
    res("Iy = " + num(w.Iy.Value()) + " cm4, It = " + num(w.It.Value()) +
        " cm4, Iw = Iy*hf^2/4 = " + num(w.Iy.Value() * hf * hf / 400) + " cm6 (hf = " + num(hf) + " мм), G = E/2,6 = " +
        num(task.E / kShearModulusDivisor) + " МПа" + (task.CurrentElement.Doubled ? " (на два профиля)" : ""));
    const long double gc = task.gC.Value();
    const long double lim = Round4(ry * gc);
    const long double wx = task.CurrentElement.Wx.Value();
    for (const TStabilityPart& p : st.Parts) {
        std::string line = "Участок " + u.MMToStr(p.Part.A) + " - " + u.MMToStr(p.Part.B) + " " + u.edL.txt +
            (p.Part.FreeA || p.Part.FreeB ? " (консоль)" : "") + ": M = " + u.MomentToStr(p.M) + mu +
            " (x = " + u.MMToStr(static_cast<std::int32_t>(std::lround(p.XM))) + " " + u.edL.txt + ")";
        if (std::isinf(p.Mcr)) {
            res(line + ", потери устойчивости нет (Mcr не ограничен), fb = 1");
            continue;
        }
        line += ", Mcr = " + u.MomentToStr(p.Mcr) + mu + ", f1 = Mcr/(Wx*Ry) = " + f3(p.Phi1) + ", fb = " + f3(p.PhiB);
        res(line);
        const long double sigma = p.M * 1000 / (p.PhiB * wx);
        res("  M/(fb*Wx) = " + num(sigma) + " " + CheckSign(sigma, lim) + " Ry*yc = " + std::to_string(ry) + "*" +
            FormatFloat("%1.2f", gc, sep) + " = " + num(lim) + "МПа " + CheckVerdict(sigma, lim, sep));
    }
    if (st.Arranged)
        res("Наихудшая для общей устойчивости расстановка временных нагрузок по пролётам: загружены: " +
            LoadedSpansText(task, st.Loaded));
}

// The closing sentence: what the section meets and what it does not.
void Closing(Writer& res, const TVerdict& v)
{
    using S = TStabilityCheck::Status;
    const bool strong = v.Check.StrongForReport();
    const bool stable = v.Check.StabOK;
    if (!strong && !stable)
        res("\r\nСечение элемента НЕ УДОВЛЕТВОРЯЕТ условиям прочности или жесткости\r\n"
            "и условию общей устойчивости!",
            kBold, TextColor::Red);
    else if (!strong)
        res("\r\nСечение элемента НЕ УДОВЛЕТВОРЯЕТ условиям прочности или жесткости!", kBold, TextColor::Red);
    else if (!stable)
        res("\r\nСечение элемента удовлетворяет условиям прочности и жесткости,\r\n"
            "но НЕ УДОВЛЕТВОРЯЕТ условию общей устойчивости!",
            kBold, TextColor::Red);
    else if (v.Stability.What == S::Checked)
        res("\r\nСечение элемента удовлетворяет условиям прочности, жесткости и общей устойчивости.\r\n"
            "Необходимо дополнительно проверить местную устойчивость элементов сечения!",
            kBold, TextColor::Blue);
    else if (v.Stability.What == S::NotNeeded)
        res("\r\nСечение элемента удовлетворяет условиям прочности и жесткости;\r\n"
            "общая устойчивость обеспечена непрерывным закреплением сжатого пояса.\r\n"
            "Необходимо дополнительно проверить местную устойчивость элементов сечения!",
            kBold, TextColor::Blue);
    else
        res("\r\nСечение элемента удовлетворяет условиям прочности и жесткости.\r\n"
            "Необходимо дополнительно проверить сечение на общую и местную устойчивость!\r\n"
            "(п.п. 5.15 СНиП II-23-81*)",
            kBold, TextColor::Blue);
}

// Writes the verdict `v` on the task's section; every number comes from it.
std::optional<bool> Design(Writer& res, const TReportInput& in, const TVerdict& v, TReport& report)
{
    const TBeamTask& task = in.Task;
    const Units& u = task.U;
    const char sep = u.decSep;
    const auto num = [&](long double v) { return FormatFixed(v, u.Decimals, sep); };
    const auto f2 = [&](long double v) { return FormatFloat("%1.2f", v, sep); };

    const TS& el = task.CurrentElement;
    const std::int32_t ry = v.Ry();
    report.StatusRy = "Ry = " + std::to_string(ry) + "МПа";
    const auto& names = SteelGradeNames();
    const int g = in.Steel.Grade;
    std::string grade = g >= 0 && g < kGradeCount ? names[static_cast<std::size_t>(g)] : std::string();
    if (grade.empty()) grade = "Неизвестная марка";

    if (ry <= 0) {
        res("\r\nИз стали \"" + grade + "\" элемент \"" + el.El + "\"\r\nсортамента \"" + el.Sort +
                "\" не катают!\r\nИзмените марку стали.",
            kBold, TextColor::Red);
        return SectionMark(v, in.SortamentsLoaded);
    }
    if (!in.SortamentsLoaded) return SectionMark(v, in.SortamentsLoaded);

    const long double gc = task.gC.Value();
    res("\r\nХарактеристики элемента:", kBold);
    res("Сортамент: " + el.Sort + "\r\n" + "Элемент: " + el.El + "\r\n" + "Масса 1 м.п. = " + num(el.q.Value()) +
        " kg\r\n" + "Момент инерции, Jx = " + num(el.Jx.Value()) + " cm4\r\n" + "Момент сопротивления, Wx = " +
        num(el.Wx.Value()) + " cm3\r\n" + "Статический момент полусечения, Sx = " + num(el.Sx.Value()) + " cm3\r\n" +
        "Марка стали - " + grade + "\r\n" + "Расчётное сопротивление стали, Ry = " + std::to_string(ry) + " МПа\r\n" +
        "Расчётное сопротивление стали сдвигу, Rs = 0,58*Ry = " + f2(0.58L * ry) + " МПа\r\n" +
        "Коэффициент условий работы yc = " + num(gc) + "\r\n" + "Относительный прогиб - 1/" +
        std::to_string(task.Progib) + " пролёта\r\n" + "Модуль упругости, E = " + std::to_string(task.E) + " МПа");

    const TSectionCheck& c = v.Check;
    if (!c.Missing.empty()) {
        // Its stresses and deflections read 0 and would pass every check.
        res("\r\nСечение не проверено: не задано " + c.Missing + ".", kBold, TextColor::Red);
        return SectionMark(v, in.SortamentsLoaded);
    }
    const bool checked = v.Shown();
    if (checked) {
        const long double lim = Round4(ry * gc);
        const long double rs = Round4(0.58L * ry);
        const long double limTau = Round4(0.58L * ry * gc);
        const long double limS = Round4(1.15L * ry * gc);
        res("\r\nПроверка условий прочности и жесткости:", kBold);
        if (v.SigmaBy.Level != TCheckLevel::Plain)
            for (const Paragraph& p : CheckLevelParagraphs(v)) res(p.Text, p.Style, p.Color);
        res("Напряжения в балке:");
        res("  нормальное  = Mmax / Wx = " + num(c.Sigma) + " " + CheckSign(c.Sigma, lim) + " Ry*yc = " +
            std::to_string(ry) + "*" + f2(gc) + " = " + num(lim) + "МПа" + " " + CheckVerdict(c.Sigma, lim, sep));
        res("  касательное = Qmax*Sx / (Jx*tст) = " + num(c.Tau) + " " + CheckSign(c.Tau, limTau) + " Rs*yc = " +
            num(rs) + "*" + f2(gc) + " = " + num(limTau) + "МПа" + " " + CheckVerdict(c.Tau, limTau, sep));
        res("  результирующее = Корень(нормальное^2+3*касательное^2) = " + num(c.S) + " " + CheckSign(c.S, limS) +
            " 1,15*Ry*yc = 1,15*" + std::to_string(ry) + "*" + f2(gc) + " = " + num(limS) + "МПа" + " " +
            CheckVerdict(c.S, limS, sep) + "\r\n");
    }
    if (c.R != 0) {
        const long double n = static_cast<long double>(task.Progib);
        const long double nAct = static_cast<long double>(c.NAct);
        res("Максимальный относительный прогиб = 1/" + IntText(1 / c.R) + " (x = " + u.MMToStr(c.RX) + " " + u.edL.txt +
            ") " + CheckSign(n, nAct) + " 1/" + std::to_string(task.Progib) + " " + CheckVerdict(n, nAct, sep));
    }
    if (checked) {
        Stability(res, task, v.Stability, ry);
        Closing(res, v);
    }
    return SectionMark(v, in.SortamentsLoaded);
}

}  // namespace

std::string CheckSign(long double a, long double b) { return a > b ? ">" : "<"; }

std::string CheckVerdict(long double a, long double b, char decSep)
{
    if (a == 0) return "";
    if (b > a) return " - условие выполняется (к-т запаса = " + FormatFloat("%1.1f", b / a, decSep) + ")";
    return " - условие НЕ выполняется.";
}

TReport OutResult(const TReportInput& in)
{
    TReport report;
    Writer res(report.Paragraphs);
    const TBeamTask& task = in.Task;
    res("Расчёт выполнен: " + in.DateTime + "\r\n", kBold, TextColor::Blue);
    res("Проект:     \t" + task.AppliedNames.Project, kBold);
    res("Объект:     \t" + task.AppliedNames.Object, kBold);
    res("Конструкция:\t" + task.AppliedNames.Structure, kBold);
    // A caller without the verdict of its run has the run judged here.
    std::optional<TVerdict> judged;
    if (!in.Verdict)
        judged = Judge(in.Cases ? TTaskResults(*in.Cases) : TTaskResults(in.Analysis), VerdictBasisOf(task, in.Steel));
    const TVerdict& verdict = in.Verdict ? *in.Verdict : *judged;
    try {
        if (!verdict.Solved)
            throw std::runtime_error("\r\nСтатический расчёт балки не выполнен.\r\nВозможно, не хватает опор!");
        if (!in.Short) {
            // The loads as typed: a task by cases shows its characteristic level.
            InputData(res, task, in.Cases ? in.Cases->Characteristic() : in.Analysis);
            Reactions(res, task, in.Analysis);
            Results(res, task, in.Analysis);
            if (in.Cases)
                for (const Paragraph& p : CaseParagraphs(task, *in.Cases)) res(p.Text, p.Style, p.Color);
        }
        report.SectionOK = Design(res, in, verdict, report);
    } catch (const std::exception& e) {
        res(e.what(), kBold, TextColor::Red);
    }
    res("\r\nКонец расчёта...", kBold);
    return report;
}

std::string ReportPlainText(const std::vector<Paragraph>& paragraphs)
{
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += paragraphs[i].Text;
    }
    return text;
}

}  // namespace beam
