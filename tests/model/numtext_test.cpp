#include <gtest/gtest.h>

#include <optional>

#include "model/task.h"

using namespace beam;

// Each text is read once, the way the analysis, the files and the editing
// rules read it: a coordinate to four decimals (halves to even), a value, a
// trapezoid's pair around the first colon. Either separator reads.
TEST(NumText, ReadsAsCoordinateValueAndPair)
{
    using Pair = std::pair<long double, long double>;
    struct Case {
        const char* text;
        std::optional<std::int64_t> coordRaw;
        std::optional<long double> value;
        std::optional<Pair> pair;
    };
    const Case cases[] = {
        {"1,5", 15000, 1.5L, std::nullopt},
        {"1.5", 15000, 1.5L, std::nullopt},
        {" -2.25 ", -22500, -2.25L, std::nullopt},
        {"1e3", 10000000, 1000, std::nullopt},
        {"0,00005", 0, 5e-5L, std::nullopt},  // a half: to the even 0
        {"0.00015", 2, 1.5e-4L, std::nullopt},
        {"1,5 : 2,5", std::nullopt, std::nullopt, Pair{1.5L, 2.5L}},
        {"-2:5.5", std::nullopt, std::nullopt, Pair{-2, 5.5L}},
        {"1.5,3", std::nullopt, std::nullopt, std::nullopt},
        {"1 : 2 : 3", std::nullopt, std::nullopt, std::nullopt},
        {"1 : ", std::nullopt, std::nullopt, std::nullopt},
        {"a : 2", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        // Beyond what four decimals in 64 bits hold, still a value.
        {"1e16", std::nullopt, 1e16L, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TNumText t(c.text);
        EXPECT_EQ(t.Text(), c.text);
        EXPECT_EQ(t.Coord().has_value(), c.coordRaw.has_value());
        if (t.Coord() && c.coordRaw) {
            EXPECT_EQ(t.Coord()->raw, *c.coordRaw);
        }
        EXPECT_EQ(t.Value(), c.value);
        EXPECT_EQ(t.Pair(), c.pair);
    }
}

// A coordinate in mm follows the length unit; a text that does not read
// names itself as this locale spells it, as the analysis reports it.
TEST(NumText, CoordinatesAndFailuresInTheUnits)
{
    Units u;
    u.edL = LengthUnit("m");
    u.decSep = ',';
    EXPECT_EQ(CoordMM(u, "1.5"), 1500);
    EXPECT_EQ(CoordMM(u, "0,0005"), 0);  // 0.5 mm: to the even 0
    EXPECT_EQ(CoordMM(u, "0,0015"), 2);
    u.edL = LengthUnit("inch");
    EXPECT_EQ(CoordMM(u, "1"), 25);  // 25.4 mm
    EXPECT_DOUBLE_EQ(static_cast<double>(LoadValue(u, "-2.5")), -2.5);

    const auto message = [&](auto read, const char* text) {
        try {
            read(u, TNumText(text));
        } catch (const EConvertError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(CoordMM, "1.5x"), "\"1,5x\" не является допустимым числом");
    EXPECT_EQ(message(LoadValue, "abc"), "\"abc\" не является допустимым числом");
    EXPECT_EQ(message(LoadValue, "1 : 2"), "\"1 : 2\" не является допустимым числом");
    u.edL = LengthUnit("m");
    EXPECT_THROW(CoordMM(u, "3000000"), ERangeError);  // beyond 32-bit mm
}

// The lists keep their order as text; the row an item took is returned.
TEST(NumText, SortedAsText)
{
    std::vector<TNumText> list;
    EXPECT_EQ(InsertSorted(list, "5"), 0);
    EXPECT_EQ(InsertSorted(list, "10"), 0);
    EXPECT_EQ(InsertSorted(list, "2.5"), 1);
    EXPECT_EQ(InsertSorted(list, "5"), 3);  // after its equal
    EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"10", "2.5", "5", "5"}));
}
