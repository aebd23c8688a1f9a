#include <gtest/gtest.h>

#include "design/steel.h"

namespace beam {
namespace {

TS WithWall(std::int64_t tRaw) { return TS{"", "E", {}, {}, {}, {}, Currency::FromRaw(tRaw)}; }

// The table of SNiP II-23-81*, table 51*, as upper wall bounds in mm and Ry.
struct Range {
    int upperMM;
    std::int32_t ry;
};
const std::vector<std::vector<Range>> kTable51 = {
    {},
    {{20, 230}, {40, 220}},
    {{20, 240}, {30, 230}},
    {{10, 250}, {20, 240}, {40, 230}},
    {{10, 270}, {20, 270}},
    {{10, 280}, {20, 270}},
    {{10, 335}, {20, 315}, {40, 300}},
    {{10, 335}},
    {{10, 365}, {20, 345}, {40, 325}},
};

// Each bound is one-sided (t <= bound): the smallest step below and the bound
// itself read the range, the smallest step above reads the next range or -1.
TEST(GetRy, EveryThicknessBoundFromBothSides)
{
    for (int grade = 1; grade < kGradeCount; ++grade) {
        const std::vector<Range>& ranges = kTable51[static_cast<std::size_t>(grade)];
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            const std::int64_t bound = std::int64_t{ranges[k].upperMM} * Currency::Scale;
            const std::int32_t above = k + 1 < ranges.size() ? ranges[k + 1].ry : -1;
            for (const bool paired : {false, true}) {
                TSteelChoice steel;
                steel.Grade = grade;
                steel.Paired = paired;
                const std::int64_t f = paired ? 2 : 1;  // a paired element stores its wall doubled
                const struct {
                    std::int64_t tRaw;
                    std::int32_t ry;
                } sides[] = {{(bound - 1) * f, ranges[k].ry}, {bound * f, ranges[k].ry}, {(bound + 1) * f, above}};
                for (const auto& side : sides)
                    EXPECT_EQ(GetRy(steel, WithWall(side.tRaw)), side.ry)
                        << "grade " << grade << " t " << side.tRaw << " paired " << paired;
            }
        }
        // A wall thinner than the lowest bound shown gets the first value.
        TSteelChoice steel;
        steel.Grade = grade;
        EXPECT_EQ(GetRy(steel, WithWall(15000)), ranges.front().ry) << grade;
    }
}

TEST(GetRy, PairedWallIsHalvedToEven)
{
    const struct {
        int grade;
        std::int64_t tRaw;
        std::int32_t ry;
    } cases[] = {
        {6, 240000, 315},  // two walls of 12 mm
        {7, 200001, 335},  // 10.00005 halves to 10.0000 (even)
        {7, 200003, -1},   // 10.00015 halves to 10.0002
    };
    for (const auto& c : cases) {
        TSteelChoice steel;
        steel.Grade = c.grade;
        steel.Paired = true;
        EXPECT_EQ(GetRy(steel, WithWall(c.tRaw)), c.ry) << "grade " << c.grade << " t " << c.tRaw;
    }
}

TEST(GetRy, UserValue)
{
    const struct {
        long double value;
        std::int32_t ry;
        const char* error;
    } cases[] = {
        {9.6L, 10, ""},
        {9.4L, -1, "Ry должен быть > 10 МПа!"},
        {10.5L, 10, ""},
        {11.5L, 12, ""},
        {1000.4L, 1000, ""},
        {1000.6L, -1, "Ry должен быть < 1000 МПа!"},
        {0, -1, "Ry должен быть > 10 МПа!"},
        {250, 250, ""},
    };
    for (const auto& c : cases) {
        const TUserRy r = CheckUserRy(c.value);
        EXPECT_EQ(r.Ry, c.ry) << static_cast<double>(c.value);
        EXPECT_EQ(r.Error, c.error) << static_cast<double>(c.value);
        TSteelChoice steel;
        steel.Grade = kUserGrade;
        steel.UserRy = c.value;
        EXPECT_EQ(GetRy(steel, WithWall(999990000)), c.ry);  // the wall does not matter
    }
}

TEST(GetRy, NoGradeChosenReadsTheListText)
{
    TSteelChoice steel;
    steel.Grade = 255;
    steel.GradeText = "245";
    EXPECT_EQ(GetRy(steel, WithWall(0)), 245);
    steel.GradeText = "C245";
    EXPECT_EQ(GetRy(steel, WithWall(0)), -1);
}

TEST(SteelGrades, NamesAndTexts)
{
    EXPECT_EQ(SteelGradeNames(),
              (std::vector<std::string>{"Польз.", "C235", "C245", "C255", "C275", "C285", "C345", "C345K", "C375"}));
    EXPECT_EQ(SteelGradeText(0), "Произвольное значение\r\nрасчётного сопротивления");
    EXPECT_EQ(SteelGradeText(1), "при:\r\nt, мм -- Ry, МПа:\r\n2..20\t230\r\n20..40\t220");
    EXPECT_EQ(SteelGradeText(7), "при:\r\nt, мм -- Ry, МПа:\r\n4..10\t335");
    EXPECT_EQ(SteelGradeText(8), "при:\r\nt, мм -- Ry, МПа:\r\n2..10\t365\r\n10..20\t345\r\n20..40\t325");
    EXPECT_EQ(SteelGradeText(9), "");
}

}  // namespace
}  // namespace beam
