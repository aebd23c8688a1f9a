// Placing value labels so that none overprints another.
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "graphics/labels.h"

using namespace beam;

namespace {

constexpr std::int32_t kH = 13;

Rect Box(std::int32_t x, std::int32_t y, std::int32_t w) { return {x, y, x + w, y + kH}; }
Rect Moved(const Rect& r, std::int32_t dy) { return {r.Left, r.Top + dy, r.Right, r.Bottom + dy}; }

}  // namespace

// Crowded random labels: what is written never overlaps, the largest value is
// always written, and nothing moves further than two text heights.
TEST(PlaceLabels, RandomCrowdsNeverOverprint)
{
    std::mt19937 rng(26);
    const LabelRules rules{kH, 2, Rect{0, 0, 400, 140}};
    for (int run = 0; run < 500; ++run) {
        const int n = 1 + static_cast<int>(rng() % 40);
        std::vector<TextLabel> labels;
        for (int i = 0; i < n; ++i) {
            const auto w = static_cast<std::int32_t>(6 + rng() % 40);
            const auto x = static_cast<std::int32_t>(rng() % (400 - w)), y = static_cast<std::int32_t>(rng() % 150) - 5;
            labels.push_back({Box(x, y, w), static_cast<long double>(rng() % 50), rng() % 2 ? 1 : -1});
        }
        const std::vector<Rect> keepClear{{4, 44, 56, 96}};
        const auto shift = PlaceLabels(labels, keepClear, rules);
        ASSERT_EQ(shift.size(), labels.size());
        std::vector<Rect> placed;
        long double largest = -1, largestPlaced = -1;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            largest = std::max(largest, labels[i].Priority);
            if (!shift[i]) continue;
            largestPlaced = std::max(largestPlaced, labels[i].Priority);
            const Rect r = Moved(labels[i].Box, *shift[i]);
            const Rect home = KeptInside(labels[i].Box, *rules.Bounds);
            EXPECT_LE(std::abs(r.Top - home.Top), 2 * kH);
            EXPECT_TRUE(r.Top >= 0 && r.Bottom <= 140) << "run " << run << " label " << i << " off the picture";
            for (const Rect& p : placed) EXPECT_FALSE(Collide(r, p, rules.Gap)) << "run " << run << " label " << i;
            placed.push_back(r);
        }
        EXPECT_EQ(largestPlaced, largest) << "run " << run;
    }
}

// A label with room around it stays exactly where it was asked for; one
// across the picture's edge is brought just inside, and one taller than
// the picture is left out, even alone.
TEST(PlaceLabels, LoneLabelStaysOrComesJustInside)
{
    const Rect bounds{0, 0, 400, 140};
    std::mt19937 rng(7);
    for (int run = 0; run < 200; ++run) {
        const auto w = static_cast<std::int32_t>(6 + rng() % 60);
        const Rect box =
            Box(static_cast<std::int32_t>(rng() % (400 - w)), static_cast<std::int32_t>(rng() % 200) - 30, w);
        const auto shift = PlaceLabels({{box, 1.0L, -1}}, {}, {kH, 2, bounds});
        ASSERT_TRUE(shift[0]);
        const std::int32_t want = box.Top < 0 ? -box.Top : box.Bottom > 140 ? 140 - box.Bottom : 0;
        EXPECT_EQ(*shift[0], want) << box.Top;
    }
    EXPECT_EQ(PlaceLabels({{Box(10, 0, 20), 1.0L, 1}}, {}, {kH, 2, Rect{0, 0, 400, kH - 1}})[0], std::nullopt);
}

TEST(KeptInside, MovesTheLeastEachWay)
{
    const Rect bounds{2, 2, 398, 138};
    const struct {
        Rect box, kept;
    } cases[] = {
        {{10, 10, 40, 23}, {10, 10, 40, 23}},          // inside: stays
        {{-5, 10, 25, 23}, {2, 10, 32, 23}},           // over the left edge
        {{380, 130, 410, 143}, {368, 125, 398, 138}},  // over the right and bottom
        {{100, -20, 130, -7}, {100, 2, 130, 15}},      // above the picture
        {{0, 0, 500, 13}, {2, 2, 502, 15}},            // wider than the picture: its left edge on the bounds'
    };
    for (const auto& c : cases) {
        const Rect k = KeptInside(c.box, bounds);
        EXPECT_TRUE(k.Left == c.kept.Left && k.Top == c.kept.Top && k.Right == c.kept.Right &&
                    k.Bottom == c.kept.Bottom)
            << c.box.Left << "," << c.box.Top;
    }
}

// Whether a segment crosses a box, against a walk along the segment, on
// random small segments and boxes: the walk's step divides every place
// where such a segment meets an edge, so touching counts exactly.
TEST(Crosses, AgreesWithAWalkAlongTheSegment)
{
    std::mt19937 rng(11);
    int hits = 0;
    for (int run = 0; run < 3000; ++run) {
        const auto r = [&rng](int n) { return static_cast<std::int32_t>(rng() % n); };
        const Segment s{{r(12), r(12)}, {r(12), r(12)}};
        const std::int32_t x = r(10), y = r(10);
        const Rect box{x, y, x + 1 + r(4), y + 1 + r(4)};
        constexpr long long kSteps = 27720;  // every number 1 to 12 divides it
        bool walk = false;
        for (long long i = 0; i <= kSteps && !walk; ++i) {
            // Exact in integers: the point times kSteps.
            const long long px = s.A.x * kSteps + (s.B.x - s.A.x) * i, py = s.A.y * kSteps + (s.B.y - s.A.y) * i;
            walk = px >= box.Left * kSteps && px <= box.Right * kSteps && py >= box.Top * kSteps &&
                py <= box.Bottom * kSteps;
        }
        hits += walk;
        EXPECT_EQ(Crosses(s, box), walk) << s.A.x << "," << s.A.y << " - " << s.B.x << "," << s.B.y;
    }
    EXPECT_GT(hits, 300);
}

TEST(PlaceLabels, SmallerMovesAsLittleAsItCanOrGivesWay)
{
    struct Case {
        const char* what;
        std::vector<TextLabel> labels;
        std::vector<Rect> keepClear;
        std::vector<std::optional<std::int32_t>> shift;
    };
    const Case cases[] = {
        // "-13" and "-13.01" side by side on one line: the smaller one steps
        // down (its preferred side) just clear of the larger.
        {"neighbours", {{Box(100, 60, 18), 13.0L, 1}, {Box(110, 60, 36), 13.01L, 1}}, {}, {kH + 2, 0}},
        {"up first when asked", {{Box(100, 60, 18), 1.0L, -1}, {Box(110, 60, 36), 2.0L, 1}}, {}, {-(kH + 2), 0}},
        // Boxed in above and below within reach: left out.
        {"no room",
         {{Box(100, 60, 18), 1.0L, 1},
          {Box(90, 60, 40), 5.0L, 1},
          {Box(90, 60 - 2 * kH, 40), 4.0L, 1},
          {Box(90, 60 + 2 * kH, 40), 3.0L, 1}},
         {},
         {std::nullopt, 0, 0, 0}},
        // The caption circle's box is kept clear as well.
        {"caption", {{Box(50, 80, 18), 1.0L, 1}}, {{4, 44, 56, 96}}, {96 - 80}},
        // Equal magnitudes: the one drawn first keeps its place.
        {"tie", {{Box(100, 60, 18), 7.0L, 1}, {Box(104, 60, 18), 7.0L, 1}}, {}, {0, kH + 2}},
        // Moving out of the picture is no way out.
        {"bounds", {{Box(100, 2, 18), 1.0L, -1}, {Box(100, 2, 18), 2.0L, -1}}, {}, {kH + 2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceLabels(c.labels, c.keepClear, {kH, 2, Rect{0, 0, 400, 140}}), c.shift) << c.what;
    }
}
