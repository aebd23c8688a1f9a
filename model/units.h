// Internal units, display units and the only routes by which numbers pass
// between display strings and internal values.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace beam {

// A conversion that failed (text not a number, value out of range).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that does not fit its integer type.
class ERangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the task file reader for a version line that differs.
class EWrongVersion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fixed point with four decimals: the stored integer is the value times 10000.
struct Currency {
    static constexpr std::int64_t Scale = 10000;
    std::int64_t raw = 0;

    static constexpr Currency FromRaw(std::int64_t r) { return Currency{r}; }
    // Rounds to four decimals, halves to even; throws ERangeError when too large.
    static Currency FromValue(long double v);
    long double Value() const { return static_cast<long double>(raw) / Scale; }
    bool IsZero() const { return raw == 0; }
    friend auto operator<=>(const Currency&, const Currency&) = default;
};

// Shortest plain decimal form: no exponent, no trailing zeros, at most four decimals.
std::string CurrToStr(Currency c, char decSep);
// Reads a decimal number (sign, exponent allowed, blanks around it allowed)
// with decSep as the only separator; rounds to four decimals, halves to even.
bool TryStrToCurr(std::string_view text, char decSep, Currency& out);
Currency StrToCurr(std::string_view text, char decSep);  // throws EConvertError

// A floating number with decSep as the only separator, blanks around allowed.
bool TryStrToFloat(std::string_view text, char decSep, long double& out);
long double StrToFloat(std::string_view text, char decSep);  // throws EConvertError
// The message of a text that does not read as a number.
std::string NotANumber(std::string_view text);
// A decimal integer that must fit 32 bits, blanks around allowed.
std::int32_t StrToInt(std::string_view text);  // throws EConvertError
// Leading decimal integer of a line (after blanks); the rest is ignored.
std::int32_t ReadIntLine(std::string_view line);  // throws EConvertError

// printf-style format of one floating argument ("%1.2f", "%0.4f", ...), with
// decSep as the decimal separator. Fixed formats round the value's 18
// significant digits half away from zero, so 0.125 with two decimals is 0.13.
std::string FormatFloat(std::string_view fmt, long double v, char decSep);
// The same as "%1.<decimals>f": the one way the program shows its numbers
// with the precision the user chose.
std::string FormatFixed(long double v, int decimals, char decSep);
// Shortest text of v with at most `digits` significant digits.
std::string FormatGeneral(long double v, char decSep, int digits = 15);

// A unit of measure: its name and how many display units make one internal unit.
struct TEd {
    std::string txt;
    long double val = 1;
    friend bool operator==(const TEd&, const TEd&) = default;
};

long double ForceUnitFactor(std::string_view name);
long double LengthUnitFactor(std::string_view name);
TEd ForceUnit(std::string_view name);
TEd LengthUnit(std::string_view name);

// The current units, the value format and the decimal separator: everything
// the conversions below read besides their argument.
struct Units {
    TEd edS = ForceUnit("kN");
    TEd edL = LengthUnit("m");
    int Decimals = 2;  // of the values shown
    char decSep = '.';
    friend bool operator==(const Units&, const Units&) = default;

    std::string FixDecSep(std::string_view text) const;
    std::string TrimZeros(std::string_view text) const;
    std::int32_t LenToMM(Currency len) const;  // throws ERangeError
    Currency MMToLen(std::int32_t mm) const;
    std::string MMToStr(std::int32_t mm) const;
    long double ForceToKN(long double d) const { return d / edS.val; }
    long double KNToForce(long double v) const { return v * edS.val; }
    std::string ForceToStr(long double kN) const;
    std::string MomentToStr(long double kNm) const;
    std::string DistToStr(long double kNperM) const;
    std::string CheckBeamLength(std::int32_t mm) const;
    // A coordinate typed in a field, in mm: FixDecSep, currency, LenToMM.
    std::int32_t CoordToMM(std::string_view text) const;
};

constexpr long double kZeroEps = 1e-9L;
inline bool IsZero(long double v) { return v <= kZeroEps && v >= -kZeroEps; }

}  // namespace beam
