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
            const auto x = static_cast<std::int32_t>(rng() % 360), y = static_cast<std::int32_t>(rng() % 127);
            const auto w = static_cast<std::int32_t>(6 + rng() % 40);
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
            EXPECT_LE(std::abs(*shift[i]), 2 * kH);
            const Rect r = Moved(labels[i].Box, *shift[i]);
            for (const Rect& p : placed) EXPECT_FALSE(Collide(r, p, rules.Gap)) << "run " << run << " label " << i;
            placed.push_back(r);
        }
        EXPECT_EQ(largestPlaced, largest) << "run " << run;
    }
}

// A label with room around it stays exactly where it was asked for, even when
// it sticks out of the picture.
TEST(PlaceLabels, LoneLabelNeverMoves)
{
    std::mt19937 rng(7);
    for (int run = 0; run < 200; ++run) {
        const Rect box = Box(static_cast<std::int32_t>(rng() % 500) - 50, static_cast<std::int32_t>(rng() % 200) - 30,
                             static_cast<std::int32_t>(6 + rng() % 60));
        const auto shift = PlaceLabels({{box, 1.0L, -1}}, {}, {kH, 2, Rect{0, 0, 400, 140}});
        ASSERT_TRUE(shift[0]);
        EXPECT_EQ(*shift[0], 0);
    }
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
