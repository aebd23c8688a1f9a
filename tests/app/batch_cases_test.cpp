// The batch run of tasks by load cases: cases at face value change no byte of
// what the batch wrote before, and a three-span beam with a live load by span
// shows its envelope, the spans loaded and the level of each check.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>
#include <sstream>

#include "app/batch/batch.h"
#include "app/files/taskfile.h"
#include "tests/common/batch_run.h"

using namespace beam;

namespace {

std::string Save(const TBeamTask& t)
{
    // Named after the test: CTest runs the tests of this file side by side.
    const std::string path =
        testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "-cases.beam";
    std::string error;
    EXPECT_TRUE(SaveTaskFile(path, t, error)) << error;
    return path;
}

// The task with every load in one permanent case at face value.
TBeamTask FaceValueCases(TBeamTask t)
{
    t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Currency::FromValue(1), Currency::FromValue(1), false}};
    for (LoadRow& row : t.Loads) row.Case = 0;
    return t;
}

TBeamTask RandomTask(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    TBeamTask t;
    t.U.decSep = '.';
    t.L = uni(1000, 20000);
    t.LeftFix = uni(0, 2);
    t.RightFix = uni(0, 2);
    t.SelfWeight = uni(0, 1) == 1;
    t.CurrentElement = {"Двутавры",
                        "27",
                        Currency::FromValue(31.5),
                        Currency::FromValue(5010),
                        Currency::FromValue(371),
                        Currency::FromValue(210),
                        Currency::FromValue(6)};
    for (int i = uni(0, 2); i > 0; --i) AddSupport(t, uni(1, t.L - 1));
    for (int i = uni(1, 4); i > 0; --i) {
        const std::int32_t a = uni(0, t.L - 1);
        const std::int32_t b = uni(a + 1, t.L);
        if (uni(0, 1))
            AddLoad(t, TNagrType::ntF, -uni(1, 50), 0, a, 0);
        else
            AddLoad(t, TNagrType::ntQ, -uni(1, 20), 0, a, b);
        t.Loads.back().SubItems.resize(2, "-");
    }
    return t;
}

}  // namespace

// Everything the JSON held before comes out byte for byte the same when the
// loads are put in a case at face value; the cases follow as one more key.
TEST(BatchCases, FaceValueCasesKeepEveryByteOfTheJson)
{
    std::vector<TBeamTask> tasks;
    for (const char* name : {"two-spans.beam", "gerber.beam", "cantilever.beam"}) {
        TBeamTask t;
        MessageLog log;
        ASSERT_EQ(LoadTaskFile(std::string(BEAM_EXAMPLES_DIR) + "/" + name, t, log), LoadOutcome::Ok) << name;
        tasks.push_back(t);
    }
    std::mt19937 rng(25);
    for (int i = 0; i < 40; ++i) tasks.push_back(RandomTask(rng));
    for (const TBeamTask& t : tasks) {
        const BatchOutput plain = RunBeam({"--batch", Save(t), "--json"});
        const BatchOutput cased = RunBeam({"--batch", Save(FaceValueCases(t)), "--json"});
        ASSERT_EQ(plain.status, cased.status);
        const std::size_t at = cased.out.find(",\"cases\":");
        ASSERT_NE(at, std::string::npos) << cased.out;
        ASSERT_GE(plain.out.size(), 2u);
        EXPECT_EQ(cased.out.substr(0, at), plain.out.substr(0, plain.out.size() - 2));
        EXPECT_EQ(plain.out.find("\"cases\""), std::string::npos);
    }
}

// Three equal spans of 6 m, dead load by a permanent case, live load by span.
TEST(BatchCases, EnvelopeWithLoadedSpansAndCheckLevels)
{
    TBeamTask t;
    t.U.decSep = '.';
    t.L = 18000;
    AddSupport(t, 6000);
    AddSupport(t, 12000);
    AddLoad(t, TNagrType::ntQ, -10, -10, 0, 18000);
    AddLoad(t, TNagrType::ntQ, -20, -20, 0, 18000);
    t.CurrentElement = {"Двутавры",
                        "27",
                        Currency::FromValue(31.5),
                        Currency::FromValue(5010),
                        Currency::FromValue(371),
                        Currency::FromValue(210),
                        Currency::FromValue(6)};
    t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Currency::FromValue(1.05), Currency::FromValue(1), false},
                    {"Полезная", TCaseKind::LongTerm, Currency::FromValue(1.2), Currency::FromValue(1), true}};
    t.Loads[1].Case = 1;
    const std::string path = Save(t);
    const BatchOutput r = RunBeam({"--batch", path, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    const QJsonObject cases = o["cases"].toObject();
    ASSERT_EQ(cases["list"].toArray().size(), 2);
    EXPECT_EQ(cases["loads"].toArray(), (QJsonArray{1, 2}));
    const QJsonObject mMax = cases["envelope"]["M"]["max"].toObject();
    QJsonArray spans;
    for (const auto& p : mMax["loaded"].toArray()) spans.append(p.toObject()["span"].toInt());
    EXPECT_EQ(spans, (QJsonArray{1, 3}));
    // The envelope governs the shown check, above the all-spans design value.
    EXPECT_GT(mMax["value"].toDouble(), cases["design"]["M"]["max"]["value"].toDouble());
    EXPECT_EQ(cases["check"]["sigma"]["level"].toString(), "design envelope");
    EXPECT_EQ(cases["check"]["f"]["level"].toString(), "characteristic envelope");
    EXPECT_DOUBLE_EQ(o["check"]["sigma"].toDouble(), cases["check"]["sigma"]["value"].toDouble());
    EXPECT_NEAR(o["check"]["sigma"].toDouble(),
                std::max(std::fabs(cases["envelope"]["N"]["max"]["value"].toDouble()),
                         std::fabs(cases["envelope"]["N"]["min"]["value"].toDouble())),
                1e-9);

    const BatchOutput report = RunBeam({"--batch", path, "--report"});
    ASSERT_EQ(report.status, 0) << report.err;
    for (const char* text :
         {"Нагружения:", "Полезная - временная длительная, γf = 1.2, ψ = 1, по пролётам", "Огибающая расстановок",
          "оценка сверху", "загружены: Полезная: пролёты 1, 3", "прогиб - по нормативным нагрузкам"})
        EXPECT_NE(report.out.find(text), std::string::npos) << text;
}
