#include "model/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "model/limits.h"
#include "model/msgtext.h"

// Every computation relies on 80-bit extended precision.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended type (64-bit mantissa)");

namespace beam {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

const char* const kRangeError = "Ошибка проверки диапазона";

// A decimal number split into its parts: value = digits * 10^exp10.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading zeros; empty means zero
    long long exp10 = 0;
};

// [blanks][sign]digits[sep digits][(e|E)[sign]digits][blanks], at least one mantissa digit.
bool ParseDecimal(std::string_view text, char decSep, Decimal& out)
{
    std::string_view s = TrimBlanks(text);
    std::size_t i = 0;
    Decimal d;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
    std::size_t mantissaDigits = 0;
    long long fracDigits = 0;
    bool sepSeen = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            ++mantissaDigits;
            if (!(d.digits.empty() && c == '0')) d.digits.push_back(c);
            if (sepSeen) ++fracDigits;
        } else if (c == decSep && !sepSeen) {
            sepSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNeg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNeg = s[i++] == '-';
        std::size_t expDigits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++expDigits)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        if (expDigits == 0) return false;
        if (expNeg) exponent = -exponent;
    }
    if (i != s.size()) return false;
    d.exp10 = exponent - fracDigits;
    out = std::move(d);
    return true;
}

}  // namespace

// ---- Currency -------------------------------------------------------------

Currency Currency::FromValue(long double v)
{
    const long double r = std::rint(v * Scale);
    if (!(r >= -9223372036854775807.0L && r <= 9223372036854775807.0L)) throw ERangeError(kRangeError);
    return Currency{static_cast<std::int64_t>(r)};
}

std::string CurrToStr(Currency c, char decSep)
{
    const bool negative = c.raw < 0;
    // Work on the magnitude as unsigned so the most negative value is safe.
    const unsigned long long mag =
        negative ? 0ULL - static_cast<unsigned long long>(c.raw) : static_cast<unsigned long long>(c.raw);
    std::string s = std::to_string(mag / Currency::Scale);
    unsigned long long frac = mag % Currency::Scale;
    if (frac != 0) {
        char buf[5];
        std::snprintf(buf, sizeof buf, "%04llu", frac);
        std::string f(buf);
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += decSep;
        s += f;
    }
    return negative ? "-" + s : s;
}

bool TryStrToCurr(std::string_view text, char decSep, Currency& out)
{
    Decimal d;
    if (!ParseDecimal(text, decSep, d)) return false;
    const long long k = d.exp10 + 4;  // raw = digits * 10^k
    // At most 19 digits are kept (plus one for rounding up), and 10^19 fits in
    // 64 unsigned bits, so raw cannot wrap before the range check below.
    std::uint64_t raw = 0;
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (k >= 0) {
        if (d.digits.size() + static_cast<unsigned long long>(k) > 19 && !d.digits.empty()) return false;
        for (char c : d.digits) raw = raw * 10 + static_cast<unsigned>(c - '0');
        for (long long j = 0; j < k && raw != 0; ++j) raw *= 10;
    } else {
        const long long drop = -k;
        const long long keep = static_cast<long long>(d.digits.size()) - drop;
        if (keep > 19) return false;
        for (long long j = 0; j < keep; ++j) raw = raw * 10 + static_cast<unsigned>(d.digits[j] - '0');
        // Halves to even on the dropped digits.
        if (keep >= 0) {
            const char first = d.digits[keep];
            bool restNonZero = false;
            for (std::size_t j = keep + 1; j < d.digits.size(); ++j)
                if (d.digits[j] != '0') {
                    restNonZero = true;
                    break;
                }
            if (first > '5' || (first == '5' && (restNonZero || (raw & 1)))) ++raw;
        }
    }
    if (raw > limit) return false;
    const auto r = static_cast<std::int64_t>(raw);
    out = Currency{d.negative ? -r : r};
    return true;
}

Currency StrToCurr(std::string_view text, char decSep)
{
    Currency c;
    if (!TryStrToCurr(text, decSep, c)) throw EConvertError(NotANumber(text));
    return c;
}

// ---- Floating and integer parsing ----------------------------------------

bool TryStrToFloat(std::string_view text, char decSep, long double& out)
{
    Decimal d;
    if (!ParseDecimal(text, decSep, d)) return false;
    if (d.digits.empty()) {
        out = d.negative ? -0.0L : 0.0L;
        return true;
    }
    const std::string s = d.digits + "e" + std::to_string(d.exp10);
    long double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is not a number we can hold.
        if (d.exp10 + static_cast<long long>(d.digits.size()) > 0) return false;
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return false;
    }
    out = d.negative ? -v : v;
    return true;
}

long double StrToFloat(std::string_view text, char decSep)
{
    long double v = 0;
    if (!TryStrToFloat(text, decSep, v)) throw EConvertError(NotANumber(text));
    return v;
}

std::int32_t StrToInt(std::string_view text)
{
    const std::string_view s = TrimBlanks(text);
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t v = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size())
        throw EConvertError(NotANumber(text));
    return v;
}

std::int32_t ReadIntLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t j = i;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
    return StrToInt(line.substr(i, j - i));
}

// ---- Formatting -----------------------------------------------------------

namespace {

// |v| in fixed notation with `prec` decimals, rounded half away from zero on
// its 18 significant digits (the precision of the 64-bit mantissa).
std::string FixedDigits(long double v, int prec)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 17);
    const std::string sci(buf, res.ptr);
    const std::size_t ePos = sci.find('e');
    std::string digits;  // 18 significant digits
    for (std::size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    const long long exp10 = std::stoll(sci.substr(ePos + 1));
    if (v == 0) return prec > 0 ? "0." + std::string(prec, '0') : "0";

    // Digits before the point: exp10 + 1 (may be <= 0).
    const long long intLen = exp10 + 1;
    const long long keep = intLen + prec;  // significant digits kept
    std::string kept;
    if (keep <= 0) {
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "";
        // A carry into the first kept position (only when keep == 0).
    } else if (keep >= static_cast<long long>(digits.size())) {
        kept = digits + std::string(keep - digits.size(), '0');
    } else {
        kept = digits.substr(0, keep);
        if (digits[keep] >= '5') {
            long long i = keep - 1;
            for (; i >= 0; --i) {
                if (kept[i] == '9')
                    kept[i] = '0';
                else {
                    ++kept[i];
                    break;
                }
            }
            if (i < 0) kept.insert(kept.begin(), '1');
        }
    }
    // `kept` now holds the value times 10^prec as an integer.
    if (kept.size() < static_cast<std::size_t>(prec) + 1) kept.insert(kept.begin(), prec + 1 - kept.size(), '0');
    std::string out = kept.substr(0, kept.size() - prec);
    if (prec > 0) out += "." + kept.substr(kept.size() - prec);
    return out;
}

}  // namespace

std::string FormatFloat(std::string_view fmt, long double v, char decSep)
{
    const std::size_t pct = fmt.find('%');
    if (pct == std::string_view::npos) return std::string(fmt);
    std::size_t i = pct + 1;
    bool left = false, plus = false, space = false, zero = false;
    for (; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c == '-')
            left = true;
        else if (c == '+')
            plus = true;
        else if (c == ' ')
            space = true;
        else if (c == '0')
            zero = true;
        else if (c == '#') {
        } else
            break;
    }
    int width = 0;
    for (; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i) width = std::min(width * 10 + (fmt[i] - '0'), 1000);
    int prec = -1;
    if (i < fmt.size() && fmt[i] == '.') {
        prec = 0;
        for (++i; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i)
            prec = std::min(prec * 10 + (fmt[i] - '0'), 60);
    }
    if (i < fmt.size() && fmt[i] == 'L') ++i;
    const char conv = i < fmt.size() ? fmt[i] : 'f';
    const std::string_view tail = i < fmt.size() ? fmt.substr(i + 1) : std::string_view();

    std::string body;
    bool negative = std::signbit(v);
    if (!std::isfinite(v)) {
        body = std::isnan(v) ? "NAN" : "INF";
        negative = negative && !std::isnan(v);
    } else if (conv == 'e' || conv == 'E' || conv == 'g' || conv == 'G') {
        char buf[128];
        const auto format = (conv == 'e' || conv == 'E') ? std::chars_format::scientific : std::chars_format::general;
        const int p = prec < 0 ? 6 : (prec == 0 && format == std::chars_format::general ? 1 : prec);
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), format, p);
        body.assign(buf, res.ptr);
        if (conv == 'E' || conv == 'G')
            for (char& c : body)
                if (c == 'e') c = 'E';
    } else {
        body = FixedDigits(v, prec < 0 ? 6 : prec);
        // A value that rounds to zero is shown without a sign.
        if (body.find_first_not_of("0.") == std::string::npos) negative = false;
    }
    for (char& c : body)
        if (c == '.') c = decSep;

    std::string sign = negative ? "-" : (plus ? "+" : (space ? " " : ""));
    std::string field = sign + body;
    if (static_cast<int>(field.size()) < width) {
        const std::size_t pad = width - field.size();
        if (left)
            field += std::string(pad, ' ');
        else if (zero && std::isfinite(v))
            field = sign + std::string(pad, '0') + body;
        else
            field = std::string(pad, ' ') + field;
    }
    return std::string(fmt.substr(0, pct)) + field + std::string(tail);
}

std::string FormatFixed(long double v, int decimals, char decSep)
{
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    std::string body = FixedDigits(v, std::clamp(decimals, 0, 60));
    // A value that rounds to zero is shown without a sign.
    const bool negative = std::signbit(v) && body.find_first_not_of("0.") != std::string::npos;
    for (char& c : body)
        if (c == '.') c = decSep;
    return negative ? "-" + body : body;
}

std::string FormatGeneral(long double v, char decSep, int digits)
{
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    if (v == 0) return "0";
    char buf[128];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == '.') c = decSep;
    return s;
}

// ---- Units ------------------------------------------------------------------

long double ForceUnitFactor(std::string_view name)
{
    if (name == "N") return 1000.0L;
    if (name == "kg") return 101.9716212978L;
    if (name == "kN") return 1.0L;
    if (name == "t") return 0.1019716212978L;
    if (name == "pound") return 224.71910112359550558L;
    return 1.0L;
}

long double LengthUnitFactor(std::string_view name)
{
    if (name == "mm") return 1.0L;
    if (name == "cm") return 0.1L;
    if (name == "dm") return 0.01L;
    if (name == "m") return 0.001L;
    if (name == "inch") return 0.039370078740157480317L;
    if (name == "feet") return 0.00328083989501312336L;
    if (name == "yard") return 0.0010936132983377078L;
    return 1.0L;
}

TEd ForceUnit(std::string_view name) { return TEd{std::string(name), ForceUnitFactor(name)}; }
TEd LengthUnit(std::string_view name) { return TEd{std::string(name), LengthUnitFactor(name)}; }

std::string Units::FixDecSep(std::string_view text) const
{
    std::string s(text);
    const std::size_t dot = s.find('.');
    const std::size_t comma = s.find(',');
    if (dot != std::string::npos) s[dot] = decSep;
    if (comma != std::string::npos) s[comma] = decSep;
    return s;
}

std::string Units::TrimZeros(std::string_view text) const
{
    std::string s(text);
    if (s.find(decSep) == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == decSep) s.pop_back();
    return s;
}

std::int32_t Units::LenToMM(Currency len) const
{
    const long double mm = std::rint(len.Value() / edL.val);
    if (!(mm >= std::numeric_limits<std::int32_t>::min() && mm <= std::numeric_limits<std::int32_t>::max()))
        throw ERangeError(kRangeError);
    return static_cast<std::int32_t>(mm);
}

Currency Units::MMToLen(std::int32_t mm) const { return Currency::FromValue(mm * edL.val); }

std::string Units::MMToStr(std::int32_t mm) const { return CurrToStr(MMToLen(mm), decSep); }

std::string Units::ForceToStr(long double kN) const
{
    return TrimZeros(FormatFixed(KNToForce(kN), Decimals, decSep));
}

std::string Units::MomentToStr(long double kNm) const { return ForceToStr(kNm * edL.val * 1000); }

std::string Units::DistToStr(long double kNperM) const { return ForceToStr(kNperM / edL.val / 1000); }

std::string Units::CheckBeamLength(std::int32_t mm) const
{
    std::string result;
    if (mm < kMinBeamLength)
        result = "Длина балки не может быть меньше " + MMToStr(kMinBeamLength) + " " + edL.txt + "...";
    if (mm > kMaxBeamLength) result = "Длина балки больше " + MMToStr(kMaxBeamLength) + " " + edL.txt + "...";
    return result;
}

std::int32_t Units::CoordToMM(std::string_view text) const { return LenToMM(StrToCurr(FixDecSep(text), decSep)); }

std::string NotANumber(std::string_view text) { return QuotedForMessage(text) + " не является допустимым числом"; }

}  // namespace beam
