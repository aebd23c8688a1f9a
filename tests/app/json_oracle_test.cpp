// The batch JSON against hand figures: a cantilever whose resultant stress
// lies between Ry*yc and 1,15*Ry*yc, so that each ratio shows which limit it
// was taken against; and the parts of the stability check that end at a
// free end, named cantilevers whichever end it is.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/batch/batch.h"
#include "app/files/taskfile.h"
#include "tests/common/batch_run.h"

namespace beam {
namespace {

QJsonObject Json(const std::string& text) { return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object(); }

Currency Cur(long double v) { return Currency::FromValue(v); }

// I-beam No. 27 as Sortament/1-gost-8239-89-I.srt lists it: Wx 371 cm3, Jx
// 5010 cm4, Sx 210 cm3, web 6 mm.
TS IBeam27() { return {"Двутавры", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)}; }

// Clamped at the left, 1 m long, 55 kN at the free end in a case of gammaF
// 1,2: at the clamp M = 66 kN*m and Q = 66 kN at the design level, sigma =
// 66 / 371 * 1000 = 177,9 MPa, tau = Q Sx / (Jx t) = 66 * 210 / (5010 * 0,6)
// = 46,1 MPa, S = sqrt(sigma^2 + 3 tau^2) = 195,0 MPa; with C235 (Ry 230 MPa
// for a 6 mm web) and yc 0,8: Ry*yc = 184 MPa < S < 1,15*Ry*yc = 211,6 MPa.
TBeamTask Cantilever()
{
    TBeamTask t;
    t.U.decSep = '.';
    t.L = 1000;
    t.LeftFix = static_cast<int>(TEndFixing::efClamped);
    t.RightFix = static_cast<int>(TEndFixing::efFree);
    AddLoad(t, TNagrType::ntF, -55, 0, 1000, 0);
    t.Loads.back().SubItems.resize(2, "-");
    t.CurrentElement = IBeam27();
    t.Restraint.Kind = TRestraintKind::Continuous;
    t.Cases.List = {{"Полезная", TCaseKind::LongTerm, Cur(1.2), Cur(1), false}};
    return t;
}

std::string Save(const QTemporaryDir& dir, const TBeamTask& t, const char* name)
{
    const std::string path = dir.filePath(name).toStdString();
    std::string error;
    EXPECT_TRUE(SaveTaskFile(path, t, error)) << error;
    return path;
}

constexpr double kSigma = 66.0 / 371 * 1000;
constexpr double kTau = 66.0 * 210 / (5010 * 0.6) * 10;  // kN/cm2 to MPa
const double kS = std::sqrt(kSigma * kSigma + 3 * kTau * kTau);
constexpr double kRyYc = 230 * 0.8;

}  // namespace

TEST(JsonOracle, RatiosOfTheResultantStressAgainstTheirOwnLimits)
{
    ASSERT_GT(kS, kRyYc);
    ASSERT_LT(kS, 1.15 * kRyYc);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = Save(dir, Cantilever(), "cantilever.beam");
    const BatchOutput r = RunBeam({"--batch", path, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject j = Json(r.out);
    const QJsonObject check = j["check"].toObject();
    EXPECT_EQ(check["Ry"].toInt(), 230);
    EXPECT_NEAR(check["sigma"].toDouble(), kSigma, 1e-9);
    EXPECT_NEAR(check["tau"].toDouble(), kTau, 1e-9);
    EXPECT_NEAR(check["S"].toDouble(), kS, 1e-9);
    // The report's limit, 1,15*Ry*yc, holds.
    EXPECT_TRUE(check["sectionOK"].toBool());

    const QJsonObject cases = j["cases"]["check"].toObject();
    EXPECT_NEAR(cases["S"]["value"].toDouble(), kS, 1e-9);
    EXPECT_NEAR(cases["S"]["ratio"].toDouble(), kS / (1.15 * kRyYc), 1e-12);
    EXPECT_NEAR(cases["sigma"]["ratio"].toDouble(), kSigma / kRyYc, 1e-12);
    EXPECT_NEAR(cases["tau"]["ratio"].toDouble(), kTau / (0.58 * kRyYc), 1e-12);

    // The selection over a catalogue of this element alone: the report's
    // ratio of S within 1, the selection's own above it, so not adequate.
    {
        std::ofstream f(dir.filePath("one.srt").toStdString(), std::ios::binary);
        f << "One\r\nOne\r\n1\r\nName\r\ncols\r\n27\r\n31.5\t5010\t371\t210\t6\r\n";
    }
    const BatchOutput s = RunBeam({"--batch", path, "--select", "--sortaments", dir.path().toStdString(), "--json"});
    const QJsonObject js = Json(s.out);
    const QJsonArray trail = js["trail"].toArray();
    ASSERT_EQ(trail.size(), 1) << s.out << s.err;
    const QJsonObject row = trail[0].toObject();
    EXPECT_NEAR(row["S"].toDouble(), kS / (1.15 * kRyYc), 1e-12);
    EXPECT_NEAR(row["Sselect"].toDouble(), kS / kRyYc, 1e-12);
    EXPECT_NEAR(row["sigma"].toDouble(), kSigma / kRyYc, 1e-12);
    EXPECT_FALSE(row["adequate"].toBool());
    EXPECT_TRUE(js["selected"].isNull());
    EXPECT_NE(s.status, 0);
}

// Free at both ends over supports at 2, 6 and 10 m, held sideways at the
// supports: the parts from a free end to the first support are cantilevers,
// the left one as the right one; the parts between supports are not. The
// section, with its weak-axis data, is No. 27 of a catalogue of it alone.
TEST(JsonOracle, CantileverPartsAtEitherEnd)
{
    TBeamTask t;
    t.U.decSep = '.';
    t.U.edL = LengthUnit("mm");
    t.L = 12000;
    t.LeftFix = static_cast<int>(TEndFixing::efFree);
    t.RightFix = static_cast<int>(TEndFixing::efFree);
    for (const std::int32_t x : {2000, 6000, 10000}) AddSupport(t, x);
    AddLoad(t, TNagrType::ntQ, -20, -20, 0, 12000);
    t.CurrentElement = IBeam27();
    t.Restraint = {TRestraintKind::AtSupports, {}, TLoadLevel::Upper};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        std::ofstream f(dir.filePath("one.srt").toStdString(), std::ios::binary);
        f << "One\r\nOne\r\n1\r\nName\r\ncols\r\n27\r\n31.5\t5010\t371\t210\t6\t270\t125\t9.8\t260\t11\t0\r\n";
    }
    const BatchOutput r = RunBeam(
        {"--batch", Save(dir, t, "overhangs.beam"), "--select", "--sortaments", dir.path().toStdString(), "--json"});
    const QJsonObject st = Json(r.out)["stability"].toObject();
    EXPECT_EQ(st["status"].toString(), "checked") << r.out;
    const QJsonArray parts = st["parts"].toArray();
    ASSERT_GE(parts.size(), 4);
    int cantilevers = 0;
    for (const QJsonValue& v : parts) {
        const QJsonObject p = v.toObject();
        const bool atFreeEnd = p["from"].toInt() == 0 || p["to"].toInt() == 12000;
        EXPECT_EQ(p["cantilever"].toBool(), atFreeEnd) << p["from"].toInt() << " - " << p["to"].toInt();
        cantilevers += p["cantilever"].toBool();
    }
    EXPECT_EQ(cantilevers, 2);
}

}  // namespace beam
