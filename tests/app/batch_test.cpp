#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "app/batch/batch.h"

using namespace beam;

namespace {

struct BatchOutput {
    int status;
    std::string out, err;
    QJsonObject json;
};

BatchOutput RunBeam(std::vector<std::string> args)
{
    std::ostringstream out, err;
    BatchOutput r;
    r.status = RunBatch(args, out, err);
    r.out = out.str();
    r.err = err.str();
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out));
    r.json = doc.object();
    return r;
}

const std::string kExample = std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam";

}  // namespace

TEST(Batch, JsonOfASolvedTask)
{
    const BatchOutput r = RunBeam({"--batch", kExample, "--json", "--at", "0,3000,6000"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.json.isEmpty()) << r.out;
    EXPECT_EQ(r.json["solution"].toBool(), true);
    EXPECT_EQ(r.json["L"].toInt(), 12000);
    EXPECT_EQ(r.json["section"]["El"].toString(), "30");
    EXPECT_EQ(r.json["initParams"].toArray().size(), 4);
    const QJsonObject reactions = r.json["reactions"].toObject();
    EXPECT_EQ(reactions["supports"].toArray().size(), 1);
    EXPECT_EQ(reactions["right"]["x"].toInt(), 12000);
    // Equilibrium: reactions carry the loads (10 kN/m over 12 m, 20 kN, own weight).
    const double total = reactions["left"]["Q"].toDouble() + reactions["right"]["Q"].toDouble() +
                         reactions["supports"][0]["R"].toDouble();
    EXPECT_NEAR(total, 120 + 20 + 36.5 * 12 / 101.9716212978, 1e-9);
    for (const char* k : {"P", "U", "M", "Q", "N", "K", "S"}) EXPECT_TRUE(r.json["extremes"][k]["max"]["x"].isDouble()) << k;
    EXPECT_TRUE(r.json["zeros"]["Q"].isArray());
    const QJsonArray values = r.json["values"].toArray();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[1]["x"].toInt(), 3000);
    const QJsonArray q = values[1]["Q"].toArray();
    ASSERT_EQ(q.size(), 2);
    EXPECT_NEAR(q[0].toDouble() - q[1].toDouble(), 20, 1e-9);  // the 20 kN force at 3 m
    EXPECT_EQ(r.json["messages"][0]["style"].toString(), "bold");
}

TEST(Batch, NumbersRoundTripALongDouble)
{
    const BatchOutput r = RunBeam({"--batch", kExample, "--json"});
    const std::size_t pos = r.out.find("\"initParams\":[");
    ASSERT_NE(pos, std::string::npos);
    // EI*theta0 is not a short decimal: it is printed with more digits than a double holds.
    const std::string first = r.out.substr(pos + 14, r.out.find(']', pos) - pos - 14);
    EXPECT_GT(first.size(), 20u) << first;
}

TEST(Batch, ExitStatuses)
{
    struct Case { std::vector<std::string> args; int status; const char* err; };
    const std::vector<Case> cases = {
        {{"--batch"}, 2, "Использование"},
        {{"--batch", kExample, "--bogus"}, 2, "--bogus"},
        {{"--batch", kExample, "--at", "1,x"}, 2, "--at"},
        {{"--batch", "/no/such/file.beam", "--json"}, 2, "Невозможно прочитать файл \"/no/such/file.beam\"!"},
    };
    for (const Case& c : cases) {
        const BatchOutput r = RunBeam(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}
