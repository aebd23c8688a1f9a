// One verdict for a task and a section: what the report shows, what the
// batch JSON holds and what the selection and its table accepted are the
// verdict of the engine, over random beams with and without load cases; and
// the engine reads each load level as an independently built beam gives it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <sstream>

#include "app/batch/batch.h"
#include "app/files/taskfile.h"
#include "design/sortament.h"
#include "document/taskdocument.h"
#include "model/textfile.h"
#include "tests/common/random_task.h"

namespace beam {
namespace {

const aTAllSort& Catalogues()
{
    static const aTAllSort all = [] {
        aTAllSort s;
        MessageLog ignored;
        LoadSortaments(BEAM_SORTAMENT_DIR, s, ignored);
        return s;
    }();
    return all;
}

constexpr int kGrade = 1;
TSteelChoice Steel() { return TSteelChoice{kGrade, false, 230, SteelGradeNames()[kGrade]}; }

TVerdict JudgeTask(const TBeamTask& t)
{
    MessageLog ignored;
    const TTaskRun run = AnalyseTask(t, ignored);
    return Judge(run.Results(), VerdictBasisOf(t, Steel()));
}

void ExpectSameCheck(const TSectionCheck& a, const TSectionCheck& b)
{
    EXPECT_EQ(a.Ry, b.Ry);
    EXPECT_EQ(a.Sigma, b.Sigma);
    EXPECT_EQ(a.Tau, b.Tau);
    EXPECT_EQ(a.S, b.S);
    EXPECT_EQ(a.R, b.R);
    EXPECT_EQ(a.NAct, b.NAct);
    EXPECT_EQ(a.S115Ratio, b.S115Ratio);
    EXPECT_EQ(a.StabRatio, b.StabRatio);
    EXPECT_EQ(a.StabOK, b.StabOK);
    EXPECT_EQ(a.Missing, b.Missing);
}

// The first line where two texts part, empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(sa, la)), gb = static_cast<bool>(std::getline(sb, lb));
        if (!ga && !gb) return {};
        if (la != lb || ga != gb) return "\n" + la + "\nvs\n" + lb;
    }
}

bool Near(double json, long double v) { return std::fabs(json - static_cast<double>(v)) <= 1e-12 * (1 + std::fabs(v)); }

// Ten elements of an I-beam catalogue in file order, around the one the
// selection takes: the elements just too weak are where the checks part.
TAllSort Slice(const TBeamTask& task, int i)
{
    const TAllSort& all = Catalogues()[static_cast<std::size_t>(i % 3)];
    BeamAnalysis scratch;
    const int chosen = SelectSection(task, all, Steel(), Steel().GradeText, scratch).GridRow - 1;
    const int n = static_cast<int>(all.Sort.size());
    const int from = std::clamp(chosen - 7, 0, std::max(0, n - 10));
    TAllSort part;
    part.Name = all.Name;
    part.Sort.assign(all.Sort.begin() + from, all.Sort.begin() + std::min(n, from + 10));
    return part;
}

struct Shown {
    std::string BatchReport;  // from the element's characteristics on
    QJsonObject Json;
};

// The batch run of `t` saved to a file, --report and --json.
Shown Batch(const TBeamTask& t, const std::string& path)
{
    std::string error;
    EXPECT_TRUE(SaveTaskFile(path, t, error)) << error;
    std::ostringstream out, err;
    RunBatch({"--batch", path, "--report", "--json", "--steel", Steel().GradeText, "--sortaments", BEAM_SORTAMENT_DIR},
             out, err);
    const std::string text = out.str();
    const std::size_t json = text.rfind("\r\n{");
    const std::size_t from = text.find("Характеристики элемента:");
    Shown s;
    if (json == std::string::npos) return s;
    s.Json = QJsonDocument::fromJson(QByteArray::fromStdString(text.substr(json + 2))).object();
    if (from != std::string::npos) s.BatchReport = text.substr(from, json - from);
    return s;
}

// What the report of the document says of the section, against the verdict.
void ExpectReportShows(const TReport& report, const TVerdict& v, const Units& u)
{
    const std::string text = ReportPlainText(report.Paragraphs);
    const auto line = [&](const std::string& start) {
        const std::size_t at = text.find(start);
        return at == std::string::npos ? std::string() : text.substr(at, text.find("\r\n", at) - at);
    };
    const auto num = [&](long double x) { return FormatFixed(x, u.Decimals, u.decSep); };
    const std::string s = line("  результирующее");
    EXPECT_NE(s.find("= " + num(v.Check.S) + (v.Check.S115OK ? " < " : " > ")), std::string::npos) << s;
    EXPECT_EQ(s.find("НЕ выполняется") == std::string::npos, v.Check.S115OK) << s;
    const std::string sigma = line("  нормальное");
    EXPECT_EQ(sigma.find("НЕ выполняется") == std::string::npos, v.Check.SigmaOK) << sigma;
    std::size_t parts = 0;
    for (const Paragraph& p : report.Paragraphs) parts += p.Text.starts_with("Участок ");
    EXPECT_EQ(parts, v.Stability.What == TStabilityCheck::Status::Checked ? v.Stability.Parts.size() : 0u);
    const Paragraph& closing = report.Paragraphs[report.Paragraphs.size() - 2];
    EXPECT_TRUE(closing.Text.starts_with("\r\nСечение элемента")) << closing.Text;
    EXPECT_EQ(closing.Color == TextColor::Blue, v.AdequateForReport()) << closing.Text;
    EXPECT_EQ(closing.Text.find("общей устойчивости!") != std::string::npos, !v.Check.StabOK) << closing.Text;
    EXPECT_EQ(report.SectionOK, std::optional<bool>(v.AdequateForReport()));
}

void ExpectJsonHolds(const QJsonObject& j, const TVerdict& v, bool byCases)
{
    const QJsonObject check = j["check"].toObject();
    EXPECT_TRUE(Near(check["sigma"].toDouble(), v.Check.Sigma));
    EXPECT_TRUE(Near(check["S"].toDouble(), v.Check.S));
    EXPECT_EQ(check["nAct"].toInteger(), v.Check.NAct);
    EXPECT_EQ(check["sectionOK"].toBool(), v.AdequateForReport());
    const QJsonObject st = j["stability"].toObject();
    EXPECT_EQ(st["ok"].toBool(), v.Stability.OK());
    EXPECT_TRUE(Near(st["ratio"].toDouble(), v.Stability.Ratio));
    EXPECT_EQ(st["parts"].toArray().size(), static_cast<qsizetype>(v.Stability.Parts.size()));
    if (!byCases) return;
    const QJsonObject c = j["cases"].toObject()["check"].toObject();
    EXPECT_TRUE(Near(c["S"].toObject()["ratio"].toDouble(), v.Check.S115Ratio));
    EXPECT_TRUE(Near(c["f"].toObject()["ratio"].toDouble(), v.Check.DeflRatio));
    EXPECT_TRUE(c["f"].toObject()["level"].toString().startsWith("characteristic"));
}

struct Coverage {
    int between = 0;   // S between Ry*yc and 1,15*Ry*yc: the report passes what the selection rejects
    int unstable = 0;  // strong enough, but not stable
    int reported = 0;
};

void OneVerdictOverRandomTasks(bool withCases, std::uint32_t seed, Coverage& seen)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.beam").toStdString();
    std::mt19937 rng(seed);
    for (int i = 0; i < 14; ++i) {
        const TBeamTask task = RandomDesignTask(rng, Catalogues()[0].Sort.front(), {withCases});
        const TAllSort cat = Slice(task, i);
        SCOPED_TRACE("task " + std::to_string(i));
        BeamAnalysis scratch;
        const TUtilization table = UtilizationTable(task, cat, Steel(), scratch);
        const TSelection sel = SelectSection(task, cat, Steel(), Steel().GradeText, scratch);
        int first = -1;
        bool stopped = false;
        std::vector<std::pair<TBeamTask, TVerdict>> toShow;
        for (const TUtilizationRow& row : table.Rows) {
            if (row.Skipped == "слишком большой прогиб") stopped = true;
            if (!row.Skipped.empty()) continue;
            TBeamTask t = task;
            t.CurrentElement = cat.Sort[static_cast<std::size_t>(row.Index)];
            const TVerdict v = JudgeTask(t);
            SCOPED_TRACE(row.El);
            ExpectSameCheck(row.Check, v.Check);
            EXPECT_EQ(row.Stability.Ratio, v.Stability.Ratio);
            EXPECT_EQ(row.Adequate, v.AdequateForSelection());
            const bool between = !v.Check.SOK && v.Check.S115OK;
            const bool unstable = v.Check.StrongForReport() && !v.Check.StabOK;
            const bool chosen = v.AdequateForSelection() && first < 0 && !stopped;
            if (chosen) first = row.Index;
            if (chosen && sel.Result == TSelection::Outcome::Found) ExpectSameCheck(sel.Verdict.Check, v.Check);
            if (v.Shown() && (between || unstable || chosen || toShow.empty())) toShow.emplace_back(t, v);
            seen.between += between;
            seen.unstable += unstable;
        }
        if (!stopped) EXPECT_EQ(sel.GridRow - 1, first >= 0 ? first : static_cast<int>(cat.Sort.size()) - 1);
        if (toShow.size() > 3) toShow.erase(toShow.begin() + 1, toShow.end() - 2);
        for (const auto& [t, v] : toShow) {
            SCOPED_TRACE(t.CurrentElement.El);
            const Shown batch = Batch(t, path);
            ExpectJsonHolds(batch.Json, v, withCases);
            // The document of the same file writes the same report from its own verdict.
            TBeamTask opened;
            MessageLog log;
            ASSERT_EQ(LoadTaskFile(path, opened, log), LoadOutcome::Ok);
            opened.U.decSep = SystemDecimalSeparator();
            TTaskDocument doc;
            doc.SetDesign({kGrade, 230, true}, TRecompute::None);
            doc.Reset(opened, "none");
            ExpectSameCheck(doc.State().Verdict.Check, v.Check);
            EXPECT_EQ(doc.State().SectionOK, v.AdequateForReport());
            ExpectReportShows(doc.State().Report, v, opened.U);
            const std::string text = ReportPlainText(doc.State().Report.Paragraphs);
            EXPECT_EQ(FirstDifference(text.substr(text.find("Характеристики элемента:")), batch.BatchReport), "");
            ++seen.reported;
        }
    }
}

TEST(OneVerdict, ReportJsonSelectionAndTableAgreeOverRandomTasks)
{
    ASSERT_GE(Catalogues().size(), 3u);
    Coverage plain, cases;
    OneVerdictOverRandomTasks(false, 30, plain);
    OneVerdictOverRandomTasks(true, 31, cases);
    // The random beams reach the cases where the consumers could part.
    EXPECT_GT(plain.between + cases.between, 0);
    EXPECT_GT(plain.unstable, 0);
    EXPECT_GT(cases.unstable, 0);
    EXPECT_GT(plain.reported, 10);
    EXPECT_GT(cases.reported, 10);
}

}  // namespace
}  // namespace beam
