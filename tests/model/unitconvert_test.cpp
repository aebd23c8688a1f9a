#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/unitconvert.h"

using namespace beam;

TEST(UnitConverter, Cases)
{
    struct Case {
        TConvertMode mode;
        int power;
        const char *f1, *l1, *f2, *l2;
        long double value;
        int precision;
        long double result;
        std::string resultText, summary;
    };
    using M = TConvertMode;
    const Case cases[] = {
        {M::Force, 1, "kN", "mm", "N", "mm", 10, 3, 10000, "10000", "10 kN\r\n = \r\n10000 N"},
        {M::Length, 2, "N", "m", "N", "mm", 1, 3, 1000000, "1000000", "1 m^2\r\n = \r\n1000000 mm^2"},
        {M::ForcePerLength, 1, "kN", "m", "N", "mm", 5, 3, 5, "5", "5 kN/m\r\n = \r\n5 N/mm"},
        {M::ForceTimesLength, 1, "kN", "m", "N", "mm", 2, 3, 2000000, "2000000", "2 kN·m\r\n = \r\n2000000 N·mm"},
        // Precision 0: whole numbers in the summary, every digit in the result.
        {M::Length, 1, "N", "inch", "N", "mm", 1, 0, 25.4L, "25.4", "1 inch\r\n = \r\n25 mm"},
        {M::Length, 4, "N", "cm", "N", "mm", 1.5L, 2, 15000, "15000", "1.5 cm^4\r\n = \r\n15000 mm^4"},
        // The force lists play no part in "Длина", nor the length lists in "Сила".
        {M::Force, 3, "t", "yard", "t", "mm", 7, 3, 7, "7", "7 t\r\n = \r\n7 t"},
    };
    for (const Case& c : cases) {
        TConvertInput in;
        in.Mode = c.mode;
        in.Power = c.power;
        in.F1 = c.f1;
        in.L1 = c.l1;
        in.F2 = c.f2;
        in.L2 = c.l2;
        in.Value = c.value;
        in.Precision = c.precision;
        const TConvertResult r = ConvertUnits(in);
        EXPECT_NEAR(static_cast<double>(r.Result), static_cast<double>(c.result), 1e-9 * std::abs(double(c.result)));
        EXPECT_EQ(r.ResultText, c.resultText);
        EXPECT_EQ(r.Summary, c.summary);
        EXPECT_TRUE(r.Error.empty());
    }
    TConvertInput comma;
    comma.Value = 2.5L;
    comma.DecSep = ',';
    EXPECT_EQ(ConvertUnits(comma).Summary, "2,5 N\r\n = \r\n2,5 N");
}

// There and back again gives the value, for every mode, power and unit pair.
TEST(UnitConverter, RoundTrip)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    const auto& fs = ForceUnitNames();
    const auto& ls = LengthUnitNames();
    for (int mode = 0; mode < 4; ++mode)
        for (int power = 1; power <= 4; ++power)
            for (int k = 0; k < 40; ++k) {
                TConvertInput in;
                in.Mode = static_cast<TConvertMode>(mode);
                in.Power = power;
                in.F1 = fs[rng() % fs.size()];
                in.F2 = fs[rng() % fs.size()];
                in.L1 = ls[rng() % ls.size()];
                in.L2 = ls[rng() % ls.size()];
                in.Value = value(rng);
                TConvertInput back = in;
                std::swap(back.F1, back.F2);
                std::swap(back.L1, back.L2);
                back.Value = ConvertUnits(in).Result;
                EXPECT_NEAR(static_cast<double>(ConvertUnits(back).Result), static_cast<double>(in.Value),
                            1e-12 * std::abs(static_cast<double>(in.Value)))
                    << in.F1 << in.L1 << " " << in.F2 << in.L2 << " " << power;
            }
}
