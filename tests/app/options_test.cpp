// The table of options: every option through the file and the grid, what
// "reset to defaults" touches, and what the grid offers and refuses.
#include <gtest/gtest.h>

#include "app/files/options.h"
#include "model/limits.h"
#include "tests/common/settings_fixture.h"

using namespace beam;

// Each option written and read back alone, through the file and through the
// grid, lands in its own field and in no other: a swapped field, a wrong
// spelling or a lost key shows.
TEST(OptionTable, EveryOptionRoundTripsAlone)
{
    const TSettings changed = test::ChangedSettings();
    for (const TOptionSpec& o : OptionTable()) {
        if (std::holds_alternative<std::monostate>(o.Field)) continue;
        SCOPED_TRACE(o.Key);
        for (const char sep : {'.', ','}) {
            TSettings s;
            EXPECT_EQ(TakeFileText(o, s, FileText(o, changed, sep), sep), std::nullopt);
            TSettings expected;
            std::visit(
                [&](auto field) {
                    if constexpr (!std::is_same_v<decltype(field), std::monostate>) expected.*field = changed.*field;
                },
                o.Field);
            EXPECT_EQ(s, expected);
            EXPECT_NE(s, TSettings{});  // the fixture moves every option off its default
        }
        if (o.Row > 0) {
            TSettings s;
            TakeGridText(o, s, GridText(o, changed));
            EXPECT_EQ(FileText(o, s, '.'), FileText(o, changed, '.'));
        }
    }
}

// "Reset to defaults" puts back what the grid shows, and nothing else: the
// window, the folders, the design parameters and the tip switch stay.
TEST(OptionTable, ResetTouchesTheGridOptionsOnly)
{
    const TSettings changed = test::ChangedSettings();
    TSettings s = changed;
    ResetOptions(s);
    TSettings expected = changed;
    const TSettings d;
    expected.Decimals = d.Decimals;
    expected.StepZShow = d.StepZShow;
    expected.BMPWidth = d.BMPWidth;
    expected.JPGCompQ = d.JPGCompQ;
    expected.IsEpColor = d.IsEpColor;
    expected.edS = d.edS;
    expected.edL = d.edL;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(d.Decimals, 2);
    EXPECT_EQ(d.edS, "kN");
    EXPECT_EQ(d.edL, "m");
}

// The rows as the grid has always shown them; the ranges are the program's.
TEST(OptionTable, GridRowsChoicesAndFields)
{
    ASSERT_EQ(OptionRows(), 8);
    const auto choices = [](int row) { return GridChoices(*OptionAtRow(row)); };
    using L = std::vector<std::string>;
    EXPECT_EQ(choices(1), (L{"0", "00", "000", "0000"}));
    EXPECT_EQ(choices(2), L{});
    EXPECT_EQ(choices(3), L{});
    EXPECT_EQ(choices(4), (L{"50", "60", "70", "80", "90", "100"}));
    EXPECT_EQ(choices(5), (L{"true", "false"}));
    EXPECT_EQ(choices(6), (L{"N", "kg", "kN", "t", "pound"}));
    EXPECT_EQ(choices(7), (L{"mm", "cm", "dm", "m", "inch", "feet", "yard"}));
    EXPECT_EQ(choices(8), (L{"++ (build)", "-- (mech)"}));
    EXPECT_EQ(GridMaxLength(*OptionAtRow(2)), 4);  // up to 1000
    EXPECT_EQ(GridMaxLength(*OptionAtRow(3)), 5);  // up to 10000
    EXPECT_EQ(OptionAtRow(0), nullptr);
    EXPECT_EQ(OptionAtRow(9), nullptr);
    for (int row = 1; row <= 8; ++row) {
        const TOptionSpec* o = OptionAtRow(row);
        ASSERT_NE(o, nullptr) << row;
        EXPECT_EQ(o->Row, row);
    }
    EXPECT_EQ(GridText(*OptionAtRow(1), TSettings{}), "00");
}

// What the grid refuses and why; the bounds themselves are taken.
TEST(OptionTable, GridRefusals)
{
    const struct {
        int row;
        const char* text;
        const char* refusal;  // empty: taken
    } cases[] = {
        {2, "abc", "\"abc\" не является целым числом"},
        {2, "", "\"\" не является целым числом"},
        {2, "0", "Значение в диапазоне: 1 < x < 1000!"},
        {2, "1", ""},
        {2, " 1000 ", ""},
        {3, "299", "Значение в диапазоне: 300 < x < 10000!"},
        {3, "10000", ""},
        {1, "00000", "\"00000\": 0, 00, 000, 0000"},
        {1, "0000", ""},
        {6, "furlong", "\"furlong\": N, kg, kN, t, pound"},
        {7, "yard", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.text);
        TSettings s;
        std::string refusal;
        try {
            TakeGridText(*OptionAtRow(c.row), s, c.text);
        } catch (const std::exception& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (refusal.empty()) {
            EXPECT_NE(s, TSettings{});
        } else {
            EXPECT_EQ(s, TSettings{});
        }
    }
    TSettings s;
    TakeGridText(*OptionAtRow(1), s, "0000");
    EXPECT_EQ(s.Decimals, kMaxDecimals);
}
