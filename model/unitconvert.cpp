#include "model/unitconvert.h"

#include <cmath>

#include "model/units.h"

namespace beam {

namespace {

std::string Trimmed(long double v, int precision, char decSep)
{
    Units u;
    u.decSep = decSep;
    return u.TrimZeros(FormatFloat("%1." + std::to_string(precision) + "f", v, decSep));
}

}  // namespace

const std::vector<std::string>& ForceUnitNames()
{
    static const std::vector<std::string> names{"N", "kg", "kN", "t", "pound"};
    return names;
}

const std::vector<std::string>& LengthUnitNames()
{
    static const std::vector<std::string> names{"mm", "cm", "dm", "m", "inch", "feet", "yard"};
    return names;
}

TConvertResult ConvertUnits(const TConvertInput& in)
{
    TConvertResult out;
    const int n = in.Power < 1 ? 1 : (in.Power > 4 ? 4 : in.Power);
    const std::string suffix = n > 1 ? "^" + std::to_string(n) : "";
    const auto fail = [&out](const char* what) {
        if (out.Error.empty()) out.Error = what;
        return 0.0L;
    };
    const auto finite = [&](long double v, const char* what) { return std::isfinite(v) ? v : fail(what); };

    const long double kF = finite(ForceUnitFactor(in.F2) / ForceUnitFactor(in.F1), "Неверный множитель силы");
    const long double kL =
        finite(std::pow(LengthUnitFactor(in.L2), n) / std::pow(LengthUnitFactor(in.L1), n), "Неверный множитель длины");
    long double k = 0;
    std::string from, to;
    switch (in.Mode) {
    case TConvertMode::Force:
        k = kF;
        from = in.F1;
        to = in.F2;
        break;
    case TConvertMode::Length:
        k = kL;
        from = in.L1 + suffix;
        to = in.L2 + suffix;
        break;
    case TConvertMode::ForcePerLength:
        k = kL == 0 ? fail("Деление на ноль") : kF / kL;
        from = in.F1 + "/" + in.L1 + suffix;
        to = in.F2 + "/" + in.L2 + suffix;
        break;
    case TConvertMode::ForceTimesLength:
        k = kF * kL;
        from = in.F1 + "·" + in.L1 + suffix;
        to = in.F2 + "·" + in.L2 + suffix;
        break;
    }
    const long double v = finite(in.Value, "Неверное значение");
    out.Result = finite(v * k, "Результат вне диапазона чисел");
    out.ResultText = FormatGeneral(out.Result, in.DecSep, 15);
    const int p = in.Precision < 0 ? 0 : (in.Precision > 18 ? 18 : in.Precision);
    out.Summary =
        Trimmed(v, p, in.DecSep) + " " + from + "\r\n" + " = " + "\r\n" + Trimmed(out.Result, p, in.DecSep) + " " + to;
    return out;
}

}  // namespace beam
