#include <gtest/gtest.h>

#include <algorithm>

#include "tests/common/analysis_access.h"

#include "design/sortament.h"
#include "design/stability.h"
#include "model/textfile.h"
#include "report/report.h"

namespace beam {
namespace {

Currency Cur(long double v) { return Currency::FromValue(v); }

std::vector<std::string> Lines(const TReport& r) { return SplitLines(ReportPlainText(r.Paragraphs)); }

// A clamped-pinned beam of 6 m with a support at 4 m, 10 kN/m over its
// length, 20 kN at 5 m and its own weight, on I-beam No. 14 of C235.
class RealisticBeamReport : public ::testing::Test {
protected:
    RealisticBeamReport()
    {
        task_.AppliedNames = {"Мой проект", "Мой объект", "Моя конструкция"};
        task_.U.decSep = ',';
        task_.L = 6000;
        task_.LeftFix = 0;
        AddSupport(task_, 4000);
        AddLoad(task_, TNagrType::ntQ, -10, -10, 0, 6000);
        AddLoad(task_, TNagrType::ntF, -20, 0, 5000, 0);
        task_.SelfWeight = true;
        task_.CurrentElement = TS{"Двутавры ГОСТ 8239-89", "14", Cur(13.7), Cur(572), Cur(81.7), Cur(46.8), Cur(4.9)};
    }
    TReport Run(bool shortForm)
    {
        MessageLog log;
        analysis_.RunExecute(task_, log);
        return OutResult({task_, analysis_, TSteelChoice{}, true, shortForm, "01.02.2024 10:00:00"});
    }

    TBeamTask task_;
    BeamAnalysis analysis_;
};

const std::vector<std::string> kHead{"Расчёт выполнен: 01.02.2024 10:00:00", "", "Проект:     \tМой проект",
                                     "Объект:     \tМой объект", "Конструкция:\tМоя конструкция"};

const std::vector<std::string> kDesign{
    "",
    "Характеристики элемента:",
    "Сортамент: Двутавры ГОСТ 8239-89",
    "Элемент: 14",
    "Масса 1 м.п. = 13,70 kg",
    "Момент инерции, Jx = 572,00 cm4",
    "Момент сопротивления, Wx = 81,70 cm3",
    "Статический момент полусечения, Sx = 46,80 cm3",
    "Марка стали - C235",
    "Расчётное сопротивление стали, Ry = 230 МПа",
    "Расчётное сопротивление стали сдвигу, Rs = 0,58*Ry = 133,40 МПа",
    "Коэффициент условий работы yc = 0,80",
    "Относительный прогиб - 1/250 пролёта",
    "Модуль упругости, E = 206000 МПа",
    "",
    "Проверка условий прочности и жесткости:",
    "Напряжения в балке:",
    "  нормальное  = Mmax / Wx = 167,71 < Ry*yc = 230*0,80 = 184,00МПа  - условие выполняется (к-т запаса = 1,1)",
    "  касательное = Qmax*Sx / (Jx*tст) = 44,59 < Rs*yc = 133,40*0,80 = 106,72МПа  - условие выполняется (к-т "
    "запаса = 2,4)",
    "  результирующее = Корень(нормальное^2+3*касательное^2) = 178,35 < 1,15*Ry*yc = 1,15*230*0,80 = 211,60МПа  - "
    "условие выполняется (к-т запаса = 1,2)",
    "",
    "Максимальный относительный прогиб = 1/679 (x = 2,014 m) < 1/250  - условие выполняется (к-т запаса = 2,7)",
    "",
    "Общая устойчивость балки (п. 5.15 СНиП II-23-81*):",
    "Сжатый пояс закреплён из плоскости: в опорах; нагрузка приложена к верхнему поясу",
    "Общая устойчивость: не проверено: у сечения нет данных из плоскости изгиба (h, b, tf, Iy, It).",
    "",
    "Сечение элемента удовлетворяет условиям прочности и жесткости.",
    "Необходимо дополнительно проверить сечение на общую и местную устойчивость!",
    "(п.п. 5.15 СНиП II-23-81*)",
    "",
    "Конец расчёта...",
};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(RealisticBeamReport, ShortFormLineByLine)
{
    const TReport r = Run(true);
    EXPECT_EQ(Lines(r), Concat({kHead, kDesign}));
    EXPECT_EQ(r.SectionOK, std::optional<bool>(true));
    EXPECT_EQ(r.StatusRy, "Ry = 230МПа");
}

TEST_F(RealisticBeamReport, LongFormLineByLine)
{
    // Reactions: 20,41 + 46,83 + 13,57 = 60 + 20 + 6 * 13,7 / 101,97 kN.
    const std::vector<std::string> body{
        "",
        "Исходные данные:",
        "Длина балки: 6m",
        "Условия закрепления:",
        "- слева: жесткая заделка",
        "- координаты промежуточных опор, m (1 шт)",
        "1: 4",
        "- справа: шарнирная опора",
        "",
        "Нагрузки на балку:",
        "- сосредоточенные силы F[m], kN (1 шт)",
        "F[5] = -20",
        "- распределённые нагрузки Q[m], kN/m (1 шт)",  // the own weight is no load of the task
        "Q[0:6] = -10 : -10",
        "",
        "Опорные реакции:",
        "- слева: ",
        "M[0] = -13,7 kN*m",
        "R[0] = 20,41 kN",
        "- на промежуточных опорах, kN",
        "R[4000] = 46,83",
        "R[6000] = 13,57 kN",
        "",
        "Результаты расчёта балки:",
        "",
        "Точки пересечения эпюр с 0, m",
        "Эпюра U: (0), (2,014), (4,03), (5,133)",
        "Эпюра Q: (2,014), (4), (5)",
        "Эпюра M: (0,851), (3,177), (4,549)",
        "",
        "Максимумы / минимумы эпюр, привязки в [m]:",
        "Mmax [5] = 8,5 kN*m;\t\tMmin [0] = -13,7 kN*m",
        "Qmax [4] = 26,7 kN\t\tQmin [4] = -20,13 kN",
        "Umax [3,177] = 25,83град-2\t\tUmin [0,851] = -25,82град-2",
        "Pmax [4,03] = 0,00 m-3\t\tPmin [2,014] = -5,89 m-3",
        "Nmin [0] = -167,71МПа\t\tNmax [5] = 104,04МПа",
        "Kmin [4] = -33,61МПа\t\tKmax [4] = 44,59МПа",
        "Smin [0,9] = 33,37МПа\t\tSmax [4] = 178,35МПа",
    };
    const TReport r = Run(false);
    EXPECT_EQ(Lines(r), Concat({kHead, body, kDesign}));

    ASSERT_GE(r.Paragraphs.size(), 3u);
    EXPECT_EQ(r.Paragraphs.front().Style, FontStyle::Bold);
    EXPECT_EQ(r.Paragraphs.front().Color, TextColor::Blue);
    const Paragraph& verdict = r.Paragraphs[r.Paragraphs.size() - 2];
    EXPECT_EQ(verdict.Color, TextColor::Blue);
    EXPECT_EQ(verdict.Style, FontStyle::Bold);
    EXPECT_EQ(r.Paragraphs.back(), (Paragraph{"\r\nКонец расчёта...", FontStyle::Bold, TextColor::WindowText}));
}

// With the weak-axis data of No. 14 the section tells each part between the
// restraints; the figures are those of the stability check itself.
TEST_F(RealisticBeamReport, StabilitySectionPerPart)
{
    TS& el = task_.CurrentElement;
    el.Weak = {Cur(140), Cur(73), Cur(7.5), Cur(41.9), Cur(8), Cur(0), Cur(2.5)};
    const TReport r = Run(true);
    const std::vector<std::string> lines = Lines(r);
    const auto heading = std::find(lines.begin(), lines.end(), "Общая устойчивость балки (п. 5.15 СНиП II-23-81*):");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(heading[1], "Сжатый пояс закреплён из плоскости: в опорах; нагрузка приложена к верхнему поясу");
    EXPECT_EQ(heading[2].rfind("Iy = 41,90 cm4, It = 2,50 cm4, Iw = Iy*hf^2/4 = ", 0), 0u) << heading[2];
    EXPECT_EQ(heading[3].rfind("Участок 0 - 4 m: M = 13,7 kN*m (x = 0 m), Mcr = ", 0), 0u) << heading[3];
    EXPECT_EQ(heading[5].rfind("Участок 4 - 6 m: M = ", 0), 0u) << heading[5];
    const TStabilityCheck st = CheckStability(StabilityInputOf(analysis_, task_.Restraint, 230, task_.gC));
    ASSERT_EQ(st.Parts.size(), 2u);
    EXPECT_NE(heading[3].find("fb = " + FormatFloat("%1.3f", st.Parts[0].PhiB, ',')), std::string::npos);
    // No. 14 unrestrained over 4 m is far too slender: the verdict turns red.
    EXPECT_FALSE(st.OK());
    EXPECT_EQ(r.SectionOK, std::optional<bool>(false));
    EXPECT_EQ(lines[lines.size() - 4], "Сечение элемента удовлетворяет условиям прочности и жесткости,");
    EXPECT_EQ(lines[lines.size() - 3], "но НЕ УДОВЛЕТВОРЯЕТ условию общей устойчивости!");

    // Held continuously: no check, and the closing sentence says why.
    task_.Restraint.Kind = TRestraintKind::Continuous;
    const TReport held = Run(true);
    const std::vector<std::string> heldLines = Lines(held);
    EXPECT_NE(std::find(heldLines.begin(), heldLines.end(),
                        "Общая устойчивость: не требуется: сжатый пояс закреплён непрерывно."),
              heldLines.end());
    EXPECT_EQ(held.SectionOK, std::optional<bool>(true));
    EXPECT_EQ(heldLines[heldLines.size() - 4], "общая устойчивость обеспечена непрерывным закреплением сжатого пояса.");
}

TEST_F(RealisticBeamReport, PointSeparatorAndThreeDecimals)
{
    task_.U.decSep = '.';
    task_.U.Decimals = 3;
    const std::vector<std::string> lines = Lines(Run(true));
    ASSERT_EQ(lines.size(), kHead.size() + kDesign.size());
    const auto line = [&](std::size_t i) { return lines[kHead.size() + i]; };
    EXPECT_EQ(line(4), "Масса 1 м.п. = 13.700 kg");
    EXPECT_EQ(line(10), "Расчётное сопротивление стали сдвигу, Rs = 0,58*Ry = 133.40 МПа");
    EXPECT_EQ(line(11), "Коэффициент условий работы yc = 0.800");
    EXPECT_TRUE(line(19).starts_with("  результирующее = Корень(нормальное^2+3*касательное^2) = 178.349 < "))
        << line(19);
    EXPECT_TRUE(line(19).find("1,15*230*0.80 = 211.600МПа  - условие выполняется (к-т запаса = 1.2)") !=
                std::string::npos)
        << line(19);
}

// The load list holds the rows of the task, in its units, grouped by kind
// in table order; the own weight the run adds is not among them.
TEST_F(RealisticBeamReport, LoadListInPoundsWithATrapezoid)
{
    task_.U.edS = ForceUnit("pound");
    task_.U.edL = LengthUnit("m");
    task_.Loads.clear();
    AddLoad(task_, TNagrType::ntQtr, -1, -3.5L, 1000, 4000);
    AddLoad(task_, TNagrType::ntF, -40, 0, 5000, 0);
    AddLoad(task_, TNagrType::ntM, 2.5L, 0, 2000, 0);
    AddLoad(task_, TNagrType::ntQ, -2, -2, 0, 6000);
    AddLoad(task_, TNagrType::ntF, 12, 0, 1500, 0);
    const std::vector<std::string> lines = Lines(Run(false));
    const auto from = std::find(lines.begin(), lines.end(), "Нагрузки на балку:");
    ASSERT_NE(from, lines.end());
    const auto to = std::find(from, lines.end(), "Опорные реакции:");
    EXPECT_EQ(std::vector<std::string>(from + 1, to - 1),
              (std::vector<std::string>{
                  "- сосредоточенные силы F[m], pound (2 шт)",
                  "F[5] = -40",
                  "F[1,5] = 12",
                  "- крутящие моменты M[m], pound*m (1 шт)",
                  "M[2] = 2,5",
                  "- распределённые нагрузки Q[m], pound/m (2 шт)",
                  "Q[1:4] = -1 : -3,5",
                  "Q[0:6] = -2 : -2",
              }));
    EXPECT_EQ(*(to - 1), "");
}

TEST_F(RealisticBeamReport, ErrorPaths)
{
    // A mechanism: no solution, only the red message and the closing line after the names.
    task_.LeftFix = 2;
    task_.Supports.clear();
    TReport r = Run(false);
    ASSERT_EQ(r.Paragraphs.size(), 6u);
    EXPECT_EQ(r.Paragraphs[4],
              (Paragraph{"\r\nСтатический расчёт балки не выполнен.\r\nВозможно, не хватает опор!", FontStyle::Bold,
                         TextColor::Red}));
    EXPECT_FALSE(r.SectionOK.has_value());

    // A grade not rolled in this wall: the red message, nothing of the design.
    task_.LeftFix = 0;
    MessageLog log;
    analysis_.RunExecute(task_, log);
    TSteelChoice steel;
    steel.Grade = 7;  // C345K up to 10 mm
    task_.CurrentElement.t = Cur(10.5);
    r = OutResult({task_, analysis_, steel, true, true, "d"});
    ASSERT_EQ(r.Paragraphs.size(), 6u);
    EXPECT_EQ(r.Paragraphs[4],
              (Paragraph{"\r\nИз стали \"C345K\" элемент \"14\"\r\nсортамента \"Двутавры ГОСТ 8239-89\" "
                         "не катают!\r\nИзмените марку стали.",
                         FontStyle::Bold, TextColor::Red}));
    EXPECT_EQ(r.StatusRy, "Ry = -1МПа");
    // No verdict of adequacy without Ry: the status bar's OK mark goes off.
    EXPECT_EQ(r.SectionOK, std::optional<bool>(false));

    // No catalogue loaded: no characteristics, checks or verdict.
    r = OutResult({task_, analysis_, TSteelChoice{}, false, true, "d"});
    EXPECT_EQ(r.Paragraphs.size(), 5u);
    EXPECT_FALSE(r.SectionOK.has_value());
}

// Without Jx there is no deflection or slope: the block of the diagrams'
// extremes is left out rather than shown as zeros; with Jx it is there.
TEST_F(RealisticBeamReport, NoStiffnessNoBlockOfExtremes)
{
    const auto hasBlock = [this] {
        const std::vector<std::string> lines = Lines(Run(false));
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.starts_with("Максимумы / минимумы эпюр"); });
    };
    EXPECT_TRUE(hasBlock());
    task_.CurrentElement.Jx = Currency{};
    EXPECT_FALSE(hasBlock());
}

// Extremes set by hand, to put the stresses exactly where the cases need them.
class CheckLines : public ::testing::Test {
protected:
    CheckLines()
    {
        task_.U.decSep = ',';
        task_.CurrentElement = TS{"К", "Э", Cur(1), Cur(1), Cur(1), Cur(1), Cur(5)};
        AnalysisTestAccess::Input(a_).L = 6000;
        AnalysisTestAccess::Solution(a_).EndReactions = {{0, 1, 0}, {6000, 1, 0}};
        AnalysisTestAccess::Solution(a_).AnalysisOK = true;
        AnalysisTestAccess::Diagrams(a_).RelDeflMax = {3000, 0.001L};
        AnalysisTestAccess::Diagrams(a_).Extremes[epP].Min = {3000, -6};
    }
    void Stresses(long double sigma, long double tau, long double s)
    {
        AnalysisTestAccess::Diagrams(a_).Extremes[epN].Max = {3000, sigma};
        AnalysisTestAccess::Diagrams(a_).Extremes[epK].Min = {0, -tau};
        AnalysisTestAccess::Diagrams(a_).Extremes[epS].Max = {3000, s};
    }
    std::vector<std::string> CheckTexts()
    {
        report_ = OutResult({task_, a_, TSteelChoice{}, true, true, "d"});
        std::vector<std::string> out;
        for (const std::string& l : Lines(report_))
            if (l.starts_with("  ") || l.starts_with("Максимальный") || l.starts_with("Сечение")) out.push_back(l);
        return out;
    }
    TBeamTask task_;
    BeamAnalysis a_;
    TReport report_;
};

TEST_F(CheckLines, StressAtItsLimitReadsNotMetYetTheSectionPasses)
{
    Stresses(184, 0, 184);  // Ry*yc = 230*0,8
    const std::vector<std::string> t = CheckTexts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0], "  нормальное  = Mmax / Wx = 184,00 < Ry*yc = 230*0,80 = 184,00МПа  - условие НЕ выполняется.");
    EXPECT_EQ(t[1], "  касательное = Qmax*Sx / (Jx*tст) = 0,00 < Rs*yc = 133,40*0,80 = 106,72МПа ");
    EXPECT_EQ(t[3],
              "Максимальный относительный прогиб = 1/1000 (x = 3 m) < 1/250  - условие выполняется (к-т "
              "запаса = 4,0)");
    EXPECT_EQ(t[4], "Сечение элемента удовлетворяет условиям прочности и жесткости.");
    EXPECT_EQ(report_.SectionOK, std::optional<bool>(true));
}

TEST_F(CheckLines, ResultantBetweenLimitAndItsFifteenPercentPasses)
{
    Stresses(150, 50, 200);  // 184 < 200 <= 211,6
    std::vector<std::string> t = CheckTexts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_TRUE(t[2].ends_with("= 200,00 < 1,15*Ry*yc = 1,15*230*0,80 = 211,60МПа  - условие выполняется (к-т "
                               "запаса = 1,1)"))
        << t[2];
    EXPECT_EQ(report_.SectionOK, std::optional<bool>(true));

    Stresses(150, 50, 212);
    t = CheckTexts();
    EXPECT_TRUE(t[2].ends_with("= 212,00 > 1,15*Ry*yc = 1,15*230*0,80 = 211,60МПа  - условие НЕ выполняется.")) << t[2];
    EXPECT_EQ(t[4], "Сечение элемента НЕ УДОВЛЕТВОРЯЕТ условиям прочности или жесткости!");
    EXPECT_EQ(report_.Paragraphs[report_.Paragraphs.size() - 2].Color, TextColor::Red);
    EXPECT_EQ(report_.SectionOK, std::optional<bool>(false));
}

TEST_F(CheckLines, NoResultantStressMeansNoChecksAndNoVerdict)
{
    Stresses(0, 0, 0);
    const std::vector<std::string> t = CheckTexts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].starts_with("Максимальный относительный прогиб")) << t[0];
    EXPECT_EQ(report_.SectionOK, std::optional<bool>(true));
}

// Jx, Wx or tст of 0 make stresses and deflections read 0, which would pass
// every check: the report names what is missing and gives no OK verdict.
TEST_F(CheckLines, SectionMissingAPropertyIsNeverAdequate)
{
    const struct {
        Currency TS::*field;
        const char* line;
    } cases[] = {
        {&TS::Jx, "Сечение не проверено: не задано Jx."},
        {&TS::Wx, "Сечение не проверено: не задано Wx."},
        {&TS::t, "Сечение не проверено: не задано tст."},
        {&TS::Sx, "Сечение не проверено: не задано Sx."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        task_.CurrentElement = TS{"К", "Э", Cur(1), Cur(1), Cur(1), Cur(1), Cur(5)};
        task_.CurrentElement.*c.field = {};
        Stresses(100, 0, 100);
        AnalysisTestAccess::Diagrams(a_).RelDeflMax = {3000, 0.001L};
        report_ = OutResult({task_, a_, TSteelChoice{}, true, true, "d"});
        ASSERT_GE(report_.Paragraphs.size(), 2u);
        EXPECT_EQ(report_.Paragraphs[report_.Paragraphs.size() - 2],
                  (Paragraph{std::string("\r\n") + c.line, FontStyle::Bold, TextColor::Red}));
        EXPECT_EQ(report_.SectionOK, std::optional<bool>(false));
        for (const std::string& l : Lines(report_)) EXPECT_FALSE(l.starts_with("Сечение элемента")) << l;
    }

    // Nothing at all: a section that was never chosen.
    task_.CurrentElement = TS{};
    Stresses(0, 0, 0);
    AnalysisTestAccess::Diagrams(a_) = TDiagramSet{};
    report_ = OutResult({task_, a_, TSteelChoice{}, true, true, "d"});
    EXPECT_EQ(report_.Paragraphs[report_.Paragraphs.size() - 2].Text,
              "\r\nСечение не проверено: не задано Jx, Wx, Sx, tст.");
    EXPECT_EQ(report_.SectionOK, std::optional<bool>(false));
}

TEST(CheckHelpers, SignAndVerdict)
{
    const struct {
        long double a, b;
        const char* sign;
        const char* verdict;
    } cases[] = {
        {1, 2, "<", " - условие выполняется (к-т запаса = 2,0)"},
        {2, 2, "<", " - условие НЕ выполняется."},
        {3, 2, ">", " - условие НЕ выполняется."},
        {0, 2, "<", ""},
        {250, 1000000, "<", " - условие выполняется (к-т запаса = 4000,0)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckSign(c.a, c.b), c.sign);
        EXPECT_EQ(CheckVerdict(c.a, c.b, ','), c.verdict);
    }
}

}  // namespace
}  // namespace beam

namespace beam {
namespace {

// Two 6 m spans of No. 27 with a live load by span: the stability paragraph
// names the spans its worst arrangement loads. Loading one span alone gives
// the larger sagging moment and no neighbour to hold the buckled span, so
// one span, not both, is named.
TEST(StabilityReportByCases, NamesTheLoadedSpans)
{
    TBeamTask task;
    task.L = 12000;
    AddSupport(task, 6000);
    task.CurrentElement = {"", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    task.CurrentElement.Weak = {Cur(270), Cur(125), Cur(9.8), Cur(260), Cur(11), Cur(0), Cur(11.3162)};
    task.Cases.List = {{"Постоянная", TCaseKind::Permanent, Cur(1.1), Cur(1), false},
                       {"Полезная", TCaseKind::ShortTerm, Cur(1.2), Cur(1), true}};
    AddLoad(task, TNagrType::ntQ, -2, -2, 0, 12000);
    AddLoad(task, TNagrType::ntQ, -8, -8, 0, 12000);
    task.Loads.back().Case = 1;
    MessageLog log;
    TCaseAnalysis cases;
    cases.Run(task, task.CurrentElement, log);
    ASSERT_TRUE(cases.HasSolution());
    const TReport r = OutResult({task, cases.Design(), TSteelChoice{}, true, false, "", &cases});
    const std::vector<std::string> lines = Lines(r);
    const std::string prefix =
        "Наихудшая для общей устойчивости расстановка временных нагрузок по пролётам: загружены: Полезная: пролёт ";
    const auto line =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    ASSERT_NE(line, lines.end());
    EXPECT_TRUE(*line == prefix + "1" || *line == prefix + "2") << *line;
}

}  // namespace
}  // namespace beam
