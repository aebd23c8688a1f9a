#include <gtest/gtest.h>

#include "design/steel.h"

namespace beam {
namespace {

TS WithWall(std::int64_t tRaw) { return TS{"", "E", {}, {}, {}, {}, Currency::FromRaw(tRaw)}; }

TEST(GetRy, GradeTableBoundaries)
{
    const struct {
        int grade;
        std::int64_t tRaw;
        bool paired;
        std::int32_t ry;
    } cases[] = {
        {1, 200000, false, 230}, {1, 200001, false, 220}, {1, 400000, false, 220}, {1, 400001, false, -1},
        {2, 15000, false, 240},  {2, 300000, false, 230}, {2, 300001, false, -1},
        {3, 100000, false, 250}, {3, 100001, false, 240}, {3, 400000, false, 230},
        {4, 200000, false, 270}, {4, 200001, false, -1},
        {5, 100000, false, 280}, {5, 200000, false, 270},
        {6, 100000, false, 335}, {6, 200000, false, 315}, {6, 400000, false, 300}, {6, 400001, false, -1},
        {7, 100000, false, 335}, {7, 105000, false, -1},
        {8, 100000, false, 365}, {8, 200000, false, 345}, {8, 400000, false, 325},
        // Paired: the stored wall is doubled and is halved again for the table.
        {6, 240000, true, 315}, {6, 240000, false, 300}, {1, 400001, true, 230}, {1, 400002, true, 220},
        {7, 200001, true, 335},  // 10.00005 halves to 10.0000 (even)
        {7, 200003, true, -1},   // 10.00015 halves to 10.0002
    };
    for (const auto& c : cases) {
        TSteelChoice steel;
        steel.Grade = c.grade;
        steel.Paired = c.paired;
        EXPECT_EQ(GetRy(steel, WithWall(c.tRaw)), c.ry) << "grade " << c.grade << " t " << c.tRaw << " paired " << c.paired;
    }
}

TEST(GetRy, UserValue)
{
    const struct {
        long double value;
        std::int32_t ry;
        const char* error;
    } cases[] = {
        {9.6L, 10, ""},     {9.4L, -1, "Ry должен быть > 10 МПа!"},
        {10.5L, 10, ""},    {11.5L, 12, ""},
        {1000.4L, 1000, ""}, {1000.6L, -1, "Ry должен быть < 1000 МПа!"},
        {0, -1, "Ry должен быть > 10 МПа!"}, {250, 250, ""},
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
    EXPECT_EQ(SteelGradeNames(), (std::vector<std::string>{"Польз.", "C235", "C245", "C255", "C275", "C285", "C345",
                                                           "C345K", "C375"}));
    EXPECT_EQ(SteelGradeText(0), "Произвольное значение\r\nрасчётного сопротивления");
    EXPECT_EQ(SteelGradeText(1), "при:\r\nt, мм -- Ry, МПа:\r\n2..20\t230\r\n20..40\t220");
    EXPECT_EQ(SteelGradeText(7), "при:\r\nt, мм -- Ry, МПа:\r\n4..10\t335");
    EXPECT_EQ(SteelGradeText(8), "при:\r\nt, мм -- Ry, МПа:\r\n2..10\t365\r\n10..20\t345\r\n20..40\t325");
    EXPECT_EQ(SteelGradeText(9), "");
}

}  // namespace
}  // namespace beam
