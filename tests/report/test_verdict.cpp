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
#include "tests/common/shipped_catalogues.h"

namespace beam {
namespace {

const aTAllSort& Catalogues() { return ShippedCatalogues(); }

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
        if (!stopped) {
            EXPECT_EQ(sel.GridRow - 1, first >= 0 ? first : static_cast<int>(cat.Sort.size()) - 1);
        }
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

// A beam by load cases as the test builds it: a permanent case and a live one
// (by span or not), and the plain beams that stand for its levels.
struct CaseBeam {
    TBeamTask Geometry;                // supports, fixings, section, restraint; no loads, no cases
    std::vector<std::int32_t> Bounds;  // 0, the supports, L
    struct Load {
        TNagrType Kind;
        long double qn, qk;
        std::int32_t a, b;
        int Case;
    };
    std::vector<Load> Loads;
    TLoadCases Cases;

    TBeamTask ByCases() const
    {
        TBeamTask t = Geometry;
        for (const Load& l : Loads) {
            AddLoad(t, l.Kind, l.qn, l.qk, l.a, l.b);
            t.Loads.back().Case = l.Case;
        }
        t.Cases = Cases;
        return t;
    }
    // A plain beam with every load times its case's factor at the level; a
    // live load by span only on the spans in `loaded`, cut to them.
    TBeamTask Plain(bool design, const std::vector<bool>& loaded) const
    {
        TBeamTask t = Geometry;
        for (const Load& l : Loads) {
            const TLoadCase& c = Cases.List[static_cast<std::size_t>(l.Case)];
            const long double f = design ? c.GammaF.Value() * c.Psi.Value() : 1;
            if (!c.BySpan) {
                AddLoad(t, l.Kind, l.qn * f, l.qk * f, l.a, l.b);
                continue;
            }
            for (std::size_t s = 0; s + 1 < Bounds.size(); ++s) {
                if (!loaded[s]) continue;
                if (l.Kind == TNagrType::ntF) {
                    if (l.a > Bounds[s] && l.a < Bounds[s + 1]) AddLoad(t, l.Kind, l.qn * f, 0, l.a, 0);
                    continue;
                }
                const std::int32_t a = std::max(l.a, Bounds[s]), b = std::min(l.b, Bounds[s + 1]);
                if (a < b) AddLoad(t, l.Kind, l.qn * f, 0, a, b);  // uniform: cut as it is
            }
        }
        if (design)
            t.CurrentElement.q = Currency::FromValue(t.CurrentElement.q.Value() * Cases.OwnWeightGammaF.Value());
        return t;
    }
};

CaseBeam RandomCaseBeam(std::mt19937& rng, bool bySpan)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const TAllSort& cat = Catalogues()[1];
    CaseBeam beam;
    beam.Geometry =
        RandomDesignTask(rng, cat.Sort[static_cast<std::size_t>(uni(10, static_cast<int>(cat.Sort.size()) - 1))]);
    beam.Geometry.Loads.clear();
    beam.Geometry.SelfWeight = true;
    BeamAnalysis a;
    MessageLog ignored;
    a.RunExecute(beam.Geometry, ignored);
    beam.Bounds = {0};
    for (const std::int32_t x : a.SupportCoords()) beam.Bounds.push_back(x);
    beam.Bounds.push_back(beam.Geometry.L);
    const int spans = static_cast<int>(beam.Bounds.size()) - 1;
    const std::int32_t L = beam.Geometry.L;
    beam.Loads.push_back(
        {TNagrType::ntQtr, -static_cast<long double>(uni(2, 20)), -static_cast<long double>(uni(2, 20)), 0, L, 0});
    for (int i = uni(1, 3); i > 0; --i) {
        if (uni(0, 1)) {
            // Inside a span, never on a support.
            const int s = uni(0, spans - 1);
            const std::int32_t x = beam.Bounds[static_cast<std::size_t>(s)] +
                uni(1, 9) * (beam.Bounds[static_cast<std::size_t>(s) + 1] - beam.Bounds[static_cast<std::size_t>(s)]) /
                    10;
            beam.Loads.push_back({TNagrType::ntF, -static_cast<long double>(uni(5, 80)), 0, x, 0, 1});
        } else {
            beam.Loads.push_back({TNagrType::ntQ, -static_cast<long double>(uni(2, 30)), 0, 0, L, 1});
        }
    }
    beam.Cases.List = {
        {"Постоянная", TCaseKind::Permanent, Currency::FromValue(1.1L), Currency::FromValue(1), false},
        {"Полезная", TCaseKind::LongTerm, Currency::FromValue(1.2L), Currency::FromValue(0.95L), bySpan}};
    beam.Cases.OwnWeightGammaF = Currency::FromValue(1.05L);
    return beam;
}

struct Levels {
    TSectionCheck D, C;  // of the design and the characteristic plain beams
    TVerdict V;          // of the design plain beam
};

Levels PlainLevels(const CaseBeam& beam, const std::vector<bool>& loaded)
{
    Levels l;
    for (const bool design : {true, false}) {
        const TBeamTask t = beam.Plain(design, loaded);
        const TVerdict v = JudgeTask(t);
        (design ? l.D : l.C) = v.Check;
        if (design) l.V = v;
    }
    return l;
}

void ExpectNear(long double got, long double want, long double rel, const char* what)
{
    EXPECT_LE(std::fabs(got - want), rel * std::fabs(want) + 1e-12L)
        << what << ": " << static_cast<double>(got) << " vs " << static_cast<double>(want);
}

// Without arrangements the stresses and the stability are those of the beam
// with every load times gammaF*psi (the own weight times its gammaF), the
// deflection that of the loads at face value.
TEST(OneVerdict, CasesReadTheDesignAndCharacteristicBeams)
{
    std::mt19937 rng(41);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("beam " + std::to_string(i));
        const CaseBeam beam = RandomCaseBeam(rng, false);
        const TVerdict v = JudgeTask(beam.ByCases());
        ASSERT_TRUE(v.Solved);
        const Levels l = PlainLevels(beam, std::vector<bool>(beam.Bounds.size() - 1, true));
        ExpectNear(v.Check.Sigma, l.D.Sigma, 1e-9L, "sigma");
        ExpectNear(v.Check.Tau, l.D.Tau, 1e-9L, "tau");
        ExpectNear(v.Check.S, l.D.S, 1e-9L, "S");
        ExpectNear(v.Check.F, l.C.F, 1e-9L, "f");
        ExpectNear(v.Check.R, l.C.R, 1e-9L, "f/l");
        EXPECT_EQ(v.Stability.What, l.V.Stability.What);
        ExpectNear(v.Stability.Ratio, l.V.Stability.Ratio, 1e-9L, "stability");
        EXPECT_EQ(v.FBy.Level, TCheckLevel::Characteristic);
        EXPECT_EQ(v.SigmaBy.Level, TCheckLevel::Design);
    }
}

// With a live load by span the checks hold for the worst arrangement: every
// arrangement enumerated as a plain beam, the envelope's sigma, tau and f/l
// are their largest; S bounds them; the stability ratio is at least that of
// every span loaded and at most the worst arrangement's.
TEST(OneVerdict, CasesBySpanTakeTheWorstArrangement)
{
    std::mt19937 rng(43);
    int beams = 0;
    for (int i = 0; i < 40 && beams < 16; ++i) {
        const CaseBeam beam = RandomCaseBeam(rng, true);
        const std::size_t spans = beam.Bounds.size() - 1;
        if (spans < 2) continue;
        ++beams;
        SCOPED_TRACE("beam " + std::to_string(i));
        const TVerdict v = JudgeTask(beam.ByCases());
        ASSERT_TRUE(v.Solved);
        EXPECT_TRUE(v.SigmaBy.Envelope);
        long double sigma = 0, tau = 0, s = 0, r = 0, stabWorst = 0;
        for (unsigned mask = 0; mask < (1u << spans); ++mask) {
            std::vector<bool> loaded(spans);
            for (std::size_t k = 0; k < spans; ++k) loaded[k] = (mask >> k) & 1u;
            const Levels l = PlainLevels(beam, loaded);
            sigma = std::max(sigma, l.D.Sigma);
            tau = std::max(tau, l.D.Tau);
            s = std::max(s, l.D.S);
            r = std::max(r, l.C.R);
            stabWorst = std::max(stabWorst, l.V.Stability.Ratio);
            if (mask + 1 == (1u << spans)) {
                EXPECT_GE(v.Stability.Ratio, l.V.Stability.Ratio * (1 - 1e-9L)) << "every span loaded";
            }
        }
        // The envelope and the plain runs sample the beam at different points;
        // the deflection's largest value lies between them.
        ExpectNear(v.Check.Sigma, sigma, 1e-6L, "sigma");
        ExpectNear(v.Check.Tau, tau, 1e-6L, "tau");
        ExpectNear(v.Check.R, r, 1e-4L, "f/l");
        EXPECT_GE(v.Check.S, s * (1 - 1e-6L));
        EXPECT_LE(v.Stability.Ratio, stabWorst * (1 + 1e-9L));
    }
    EXPECT_GE(beams, 10);
}

}  // namespace
}  // namespace beam
