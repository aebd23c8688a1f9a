#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "model/units.h"

using namespace beam;

namespace {

Units MakeUnits(const char* force, const char* length, char sep, int decimals = 2)
{
    Units u;
    u.edS = ForceUnit(force);
    u.edL = LengthUnit(length);
    u.decSep = sep;
    u.Decimals = decimals;
    return u;
}

}  // namespace

TEST(Units, MMToStrInEveryLengthUnit)
{
    struct Case {
        const char* unit;
        char sep;
        std::int32_t mm;
        const char* text;
    };
    const Case cases[] = {
        {"m", ',', 1500, "1,5"},        {"cm", ',', 1500, "150"},     {"mm", ',', 1500, "1500"},
        {"inch", ',', 1500, "59,0551"}, {"m", ',', 0, "0"},           {"m", '.', 1500, "1.5"},
        {"feet", '.', 1000, "3.2808"},  {"yard", '.', 914, "0.9996"}, {"m", ',', -2500, "-2,5"},
        {"dm", '.', 12345, "123.45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeUnits("kN", c.unit, c.sep).MMToStr(c.mm), c.text) << c.unit << " " << c.mm;
    }
}

TEST(Units, LenToMMRoundsToWholeMillimetres)
{
    struct Case {
        const char* unit;
        const char* text;
        std::int32_t mm;
    };
    const Case cases[] = {
        {"inch", "0,0394", 1}, {"yard", "0,0011", 1}, {"m", "1,5", 1500}, {"m", "0,0005", 0},  // half to even
        {"m", "0,0015", 2},    {"mm", "2,5", 2},      {"mm", "3,5", 4},   {"cm", "-0,15", -2},
    };
    for (const Case& c : cases) {
        const Units u = MakeUnits("kN", c.unit, ',');
        EXPECT_EQ(u.LenToMM(StrToCurr(c.text, ',')), c.mm) << c.unit << " " << c.text;
    }
    EXPECT_THROW(MakeUnits("kN", "mm", '.').LenToMM(StrToCurr("3000000000", '.')), ERangeError);
}

TEST(Units, ValueStringsUseFormatAndUnits)
{
    EXPECT_EQ(MakeUnits("kg", "m", ',').ForceToStr(1.5L), "152,96");
    EXPECT_EQ(MakeUnits("kN", "m", ',').MomentToStr(2), "2");
    EXPECT_EQ(MakeUnits("kN", "mm", ',').MomentToStr(2), "2000");
    EXPECT_EQ(MakeUnits("kN", "mm", ',').DistToStr(10), "0,01");
    EXPECT_EQ(MakeUnits("N", "m", '.').ForceToStr(-0.0125L), "-12.5");
    EXPECT_EQ(MakeUnits("kN", "m", '.', 3).ForceToStr(2.0005L), "2.001");
    EXPECT_EQ(MakeUnits("kN", "m", '.').ForceToStr(-0.001L), "0");
}

TEST(Units, FactorsOfUnknownNamesAreOne)
{
    EXPECT_EQ(ForceUnitFactor("kn"), 1.0L);  // names are compared with their case
    EXPECT_EQ(LengthUnitFactor("furlong"), 1.0L);
    EXPECT_EQ(ForceUnitFactor("t"), 0.1019716212978L);
    EXPECT_EQ(LengthUnitFactor("cm"), 0.1L);
}

TEST(Units, FixDecSepAndTrimZeros)
{
    const Units comma = MakeUnits("kN", "m", ',');
    const Units dot = MakeUnits("kN", "m", '.');
    EXPECT_EQ(comma.FixDecSep("1.5"), "1,5");
    EXPECT_EQ(dot.FixDecSep("1,5"), "1.5");
    EXPECT_EQ(dot.FixDecSep("1,5,6.7.8"), "1.5,6.7.8");  // only the first of each
    EXPECT_EQ(comma.TrimZeros("150,0000"), "150");
    EXPECT_EQ(comma.TrimZeros("1,2500"), "1,25");
    EXPECT_EQ(comma.TrimZeros("100"), "100");
    EXPECT_EQ(dot.TrimZeros("100,00"), "100,00");  // not this locale's separator
}

TEST(Units, CheckBeamLength)
{
    const Units u = MakeUnits("kN", "m", ',');
    EXPECT_EQ(u.CheckBeamLength(3), "");
    EXPECT_EQ(u.CheckBeamLength(10000001), "");
    EXPECT_EQ(u.CheckBeamLength(2), "Длина балки не может быть меньше 0,003 m...");
    EXPECT_EQ(u.CheckBeamLength(10000002), "Длина балки больше 10000,001 m...");
}

TEST(Numbers, CurrencyParsingRoundsHalfToEven)
{
    struct Case {
        const char* text;
        char sep;
        bool ok;
        std::int64_t raw;
    };
    const Case cases[] = {
        {"1,5", ',', true, 15000},
        {" 0.8 ", '.', true, 8000},
        {"0.00005", '.', true, 0},
        {"0.00015", '.', true, 2},
        {"0.000051", '.', true, 1},
        {"-2.5e-3", '.', true, -25},
        {"1e3", '.', true, 10000000},
        {"1.5", ',', false, 0},
        {"", '.', false, 0},
        {"abc", '.', false, 0},
        {"1,5,5", ',', false, 0},
        {"922337203685477.5807", '.', true, INT64_MAX},
        {"922337203685477.5808", '.', false, 0},
        {"1e400", '.', false, 0},
        {"1e-400", '.', true, 0},
        {"+.5", '.', true, 5000},
        {"5.", '.', true, 50000},
        {"-", '.', false, 0},
        // Rounding at the top of the range, and values that wrap 64 unsigned bits.
        {"922337203685477.58065", '.', true, INT64_MAX - 1},
        {"922337203685477.58075", '.', false, 0},
        {"999999999999999.99995", '.', false, 0},
        {"1844674407370955.1616", '.', false, 0},
        {"18446744073709551616e-4", '.', false, 0},
    };
    for (const Case& c : cases) {
        Currency v;
        EXPECT_EQ(TryStrToCurr(c.text, c.sep, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.raw, c.raw) << c.text;
        }
    }
}

TEST(Numbers, CurrencyShortestText)
{
    EXPECT_EQ(CurrToStr(Currency::FromRaw(8000), ','), "0,8");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(-12345), '.'), "-1.2345");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(10000000), '.'), "1000");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MIN), '.'), "-922337203685477.5808");
}

TEST(Numbers, FloatParsing)
{
    long double v = 0;
    EXPECT_TRUE(TryStrToFloat(" -1,25 ", ',', v));
    EXPECT_EQ(v, -1.25L);
    EXPECT_TRUE(TryStrToFloat("2E2", '.', v));
    EXPECT_EQ(v, 200.0L);
    EXPECT_FALSE(TryStrToFloat("1.5", ',', v));
    EXPECT_FALSE(TryStrToFloat("1e", '.', v));
    EXPECT_FALSE(TryStrToFloat("1e99999", '.', v));
    EXPECT_FALSE(TryStrToFloat("0x10", '.', v));
    EXPECT_THROW(StrToFloat("x", '.'), EConvertError);
}

TEST(Numbers, IntegerLines)
{
    EXPECT_EQ(ReadIntLine("  6000 mm"), 6000);
    EXPECT_EQ(ReadIntLine("-1"), -1);
    EXPECT_THROW(ReadIntLine("abc"), EConvertError);
    EXPECT_THROW(ReadIntLine("99999999999"), EConvertError);
    EXPECT_THROW(ReadIntLine(""), EConvertError);
}

TEST(Numbers, FixedFormatRoundsDecimalDigitsHalfAway)
{
    struct Case {
        const char* fmt;
        long double v;
        char sep;
        const char* text;
    };
    const Case cases[] = {
        {"%1.2f", 0.125L, '.', "0.13"},       {"%1.2f", 1.005L, '.', "1.01"},
        {"%1.2f", -2.675L, ',', "-2,68"},     {"%1.2f", 999.995L, '.', "1000.00"},
        {"%0.4f", 0, '.', "0.0000"},          {"%1.0f", 2.5L, '.', "3"},
        {"%1.2f", 0.004L, '.', "0.00"},       {"%1.2f", 0.005L, '.', "0.01"},
        {"%8.3f", 3.14159L, '.', "   3.142"}, {"%1.2f", 1e20L, '.', "100000000000000000000.00"},
        {"%1.6g", 0.25L, ',', "0,25"},        {"%0.8f", 59.055118110236220472L, ',', "59,05511811"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.fmt, c.v, c.sep), c.text) << c.fmt << " " << (double)c.v;
}

// The precision the user chose is a number of decimals: shown exactly as
// the "%1.<n>f" format would show it, over random values of every size.
TEST(Numbers, FixedDecimalsAsTheFormat)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-8, 16);
    for (int i = 0; i < 20000; ++i) {
        const long double v = mantissa(rng) * std::pow(10.0L, exponent(rng));
        const int n = i % 7;
        const char sep = i % 2 ? ',' : '.';
        ASSERT_EQ(FormatFixed(v, n, sep), FormatFloat("%1." + std::to_string(n) + "f", v, sep))
            << static_cast<double>(v) << " " << n;
    }
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    for (const long double v : {0.0L, -0.0L, -0.001L, inf, -inf})
        EXPECT_EQ(FormatFixed(v, 2, '.'), FormatFloat("%1.2f", v, '.')) << static_cast<double>(v);
    EXPECT_EQ(FormatFixed(std::nanl(""), 2, '.'), "NAN");
}
