// The envelope of live loads by span as a picture: over random continuous
// beams (hinges and cantilevers among them) the upper bound never falls
// below the lower one, and every hatch line of the band runs from one drawn
// curve to the other at its column.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "graphics/envelope_draw.h"
#include "graphics/pointer.h"
#include "graphics/recording_canvas.h"
#include "graphics/scheme_pictures.h"
#include "tests/common/test_beam.h"

using namespace beam;

namespace {

constexpr Rect kBox{0, 0, 600, 200};

TBeamTask RandomCaseTask(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    TBeamTask t;
    t.U.decSep = '.';
    t.L = uni(3, 8) * 1000;
    t.FSgn = uni(0, 1) ? 1 : -1;
    // A cantilever at either end now and then; the supports keep it stable.
    t.LeftFix = uni(0, 3) == 0 ? 2 : 1;
    t.RightFix = uni(0, 3) == 0 ? 2 : uni(0, 1);
    std::vector<std::int32_t> at;
    for (int i = uni(1, 3); i > 0; --i) at.push_back(uni(1, t.L / 100 - 1) * 100);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    for (std::int32_t x : at) AddSupport(t, x);
    // A hinge next to a support keeps the beam a structure.
    if (uni(0, 2) == 0 && at.size() >= 2 && at[0] + 200 < at[1]) AddHinge(t, at[0] + 100);
    AddLoad(t, TNagrType::ntQ, -uni(1, 10), 0, 0, t.L);
    for (int i = uni(1, 4); i > 0; --i) {
        const std::int32_t a = uni(0, t.L - 1);
        if (uni(0, 1))
            AddLoad(t, TNagrType::ntF, uni(-30, 30), 0, a, 0);
        else
            AddLoad(t, TNagrType::ntQ, uni(-15, 15), 0, a, uni(a + 1, t.L));
        t.Loads.back().Case = 1;
    }
    for (LoadRow& r : t.Loads) r.SubItems.resize(2, "-");
    t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Currency::FromValue(1.1), Currency::FromValue(1), false},
                    {"Полезная", TCaseKind::ShortTerm, Currency::FromValue(1.3), Currency::FromValue(0.9), true}};
    t.CurrentElement = IBeam30();
    return t;
}

bool VerticalLine(const Primitive& p) { return p.kind == Primitive::Kind::Line && p.a.x == p.b.x; }

}  // namespace

TEST(EnvelopeDraw, BandLiesBetweenTheTwoCurvesOnRandomBeams)
{
    std::mt19937 rng(2512);
    const QImage zero = LoadSchemePictures().ZeroPoint;
    int solved = 0, hatched = 0;
    for (int n = 0; n < 60; ++n) {
        const TBeamTask task = RandomCaseTask(rng);
        TCaseAnalysis ca;
        MessageLog log;
        ca.Run(task, task.CurrentElement, log);
        if (!ca.HasSolution()) continue;
        ++solved;
        ASSERT_TRUE(ca.HasEnvelope());
        for (int k = 0; k < kEpurCount; ++k) {
            const auto kind = static_cast<TEpurKind>(k);
            SCOPED_TRACE(testing::Message() << "task " << n << ", diagram " << k);
            for (const TBandPoint& p : EnvelopeBand(ca, kind)) {
                const long double tol = 1e-9L * (1 + std::fabs(p.Hi.ValueL) + std::fabs(p.Hi.ValueR));
                ASSERT_GE(p.Hi.ValueL + tol, p.Lo.ValueL) << "x = " << p.x;
                ASSERT_GE(p.Hi.ValueR + tol, p.Lo.ValueR) << "x = " << p.x;
            }

            RecordingCanvas c;
            EpurOptions options;
            options.MomentSign = n % 2 ? mcBuild : mcMech;
            DoPaintEpur(c, kBox, EpurBoxName(kind), false, EpurInput{task, ca.Design(), zero, options, &ca});
            // The two curves: black one-pixel lines, the upper bound first, each closing on the axis's end.
            const Point E{kBox.Width() - kRightMargin, kBox.Height() / 2};
            std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> curve[2];  // column -> y range
            int which = 0;
            for (const Primitive& p : c.Lines()) {
                if (p.color != clr::Black || p.width != 1) continue;
                for (const Point q : {p.a, p.b}) {
                    auto [it, fresh] = curve[which].try_emplace(q.x, q.y, q.y);
                    it->second = {std::min(it->second.first, q.y), std::max(it->second.second, q.y)};
                }
                if (p.b.x == E.x && p.b.y == E.y) which = 1;
            }
            ASSERT_EQ(which, 1) << "two curves";
            for (const Primitive& h : c.Lines()) {
                if (h.color != EpurColor(kind)) continue;
                ASSERT_TRUE(VerticalLine(h));
                ++hatched;
                const std::int32_t top = std::min(h.a.y, h.b.y), bottom = std::max(h.a.y, h.b.y);
                const auto at = [&](int i, std::int32_t y) {
                    const auto it = curve[i].find(h.a.x);
                    return it != curve[i].end() && it->second.first <= y && y <= it->second.second;
                };
                // One end on each curve, nothing beyond them.
                EXPECT_TRUE((at(0, h.a.y) && at(1, h.b.y)) || (at(1, h.a.y) && at(0, h.b.y)))
                    << "hatch at column " << h.a.x << " from " << h.a.y << " to " << h.b.y;
                for (int i = 0; i < 2; ++i) {
                    const auto& r = curve[i].at(h.a.x);
                    EXPECT_FALSE(r.second < top && curve[1 - i].at(h.a.x).second < top) << "both curves above";
                    EXPECT_FALSE(r.first > bottom && curve[1 - i].at(h.a.x).first > bottom) << "both curves below";
                }
            }
        }
    }
    EXPECT_GT(solved, 30);
    EXPECT_GT(hatched, 1000);  // the band is there, not a line
}

// Without a case by span the band is the level's one curve: the read-out's
// two values are the one-curve read-out's value, sign and all.
TEST(EnvelopeDraw, ReadOutOfAnEnvelopeWithoutArrangementIsTheOneCurve)
{
    for (const std::int32_t fsgn : {1, -1}) {
        SCOPED_TRACE(fsgn);
        std::mt19937 rng(7);
        TBeamTask task = RandomCaseTask(rng);
        task.FSgn = fsgn;
        task.Cases.List[1].BySpan = false;
        TCaseAnalysis ca;
        MessageLog log;
        ca.Run(task, task.CurrentElement, log);
        ASSERT_TRUE(ca.HasSolution());
        ASSERT_FALSE(ca.HasEnvelope());
        for (const std::int32_t x : {0, task.L / 3, task.L / 2}) {
            const std::string design = ValueHintText(ca.Design(), task.U, x);
            const std::string envelope = EnvelopeHintText(ca, task.U, x);
            // "M: v … v" against "M: v", line by line for M, Q, N, K, S (P and U are the characteristic level).
            const auto lineOf = [](const std::string& text, const std::string& name) {
                const std::size_t at = text.find("\r\n" + name + ": ");
                return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
            };
            for (const char* name : {"M", "Q", "N", "K", "S"}) {
                const std::string one = lineOf(design, name);
                const std::string two = lineOf(envelope, name);
                const std::string value = one.substr(3, one.rfind(' ') - 3);
                EXPECT_EQ(two, std::string(name) + ": " + value + " … " + value + one.substr(one.rfind(' ')));
            }
        }
    }
}

// The envelope carries its numbers, in the all-diagrams window too: every
// value written is one of the two curves' values, the largest of them is
// always among them, and none runs over another or off the picture.
TEST(EnvelopeDraw, ExtremesOfBothCurvesAreWrittenReadably)
{
    std::mt19937 rng(3401);
    const QImage zero = LoadSchemePictures().ZeroPoint;
    int written = 0, solved = 0;
    for (int n = 0; n < 30; ++n) {
        const TBeamTask task = RandomCaseTask(rng);
        TCaseAnalysis ca;
        MessageLog log;
        ca.Run(task, task.CurrentElement, log);
        if (!ca.HasSolution()) continue;
        ++solved;
        for (int k = 0; k < kEpurCount; ++k) {
            const auto kind = static_cast<TEpurKind>(k);
            SCOPED_TRACE(testing::Message() << "task " << n << ", diagram " << k);
            std::set<std::string> values;
            long double largest = 0;
            for (const TBandPoint& p : EnvelopeBand(ca, kind))
                for (const long double v : {p.Hi.ValueL, p.Hi.ValueR, p.Lo.ValueL, p.Lo.ValueR}) {
                    values.insert(EpurValueText(kind, v, task.U));
                    largest = std::max(largest, std::fabs(v));
                }
            for (const Rect& R : {kBox, Rect{0, 0, 352, 67}}) {
                RecordingCanvas c;
                DoPaintEpur(c, R, EpurBoxName(kind), false, EpurInput{task, ca.Design(), zero, {}, &ca});
                std::vector<Rect> boxes;
                bool largestWritten = false;
                const auto texts = c.Texts();
                for (std::size_t i = 1; i < texts.size(); ++i) {  // the caption first
                    const Primitive& t = texts[i];
                    EXPECT_TRUE(values.count(t.text)) << t.text << " is no value of the curves";
                    const Rect box{t.a.x, t.a.y, t.b.x, t.b.y};
                    EXPECT_TRUE(box.Left >= 1 && box.Top >= 1 && box.Right <= R.Right - 1 && box.Bottom <= R.Bottom - 1)
                        << t.text << " at the edge";
                    for (const Rect& b : boxes) EXPECT_FALSE(Collide(box, b, 1)) << t.text;
                    boxes.push_back(box);
                    largestWritten = largestWritten || t.text == EpurValueText(kind, largest, task.U) ||
                        t.text == EpurValueText(kind, -largest, task.U);
                    ++written;
                }
                if (!IsZero(largest)) {
                    EXPECT_TRUE(largestWritten) << "the largest value";
                }
            }
        }
    }
    EXPECT_GT(solved, 15);
    EXPECT_GT(written, 4 * solved * kEpurCount);
}
