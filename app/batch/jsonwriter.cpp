#include "app/batch/jsonwriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace beam {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, 0 when
// there is none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8Length(std::string_view s)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = at(0);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n || at(1) < lo || at(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string JsonEscape(std::string_view s)
{
    std::string out;
    while (!s.empty()) {
        // A JSON text is UTF-8: a byte that is not (a file name is any bytes)
        // becomes the replacement character.
        const std::size_t n = Utf8Length(s);
        if (n == 0) {
            out += "\\ufffd";
            s.remove_prefix(1);
            continue;
        }
        if (n > 1) {
            out += s.substr(0, n);
            s.remove_prefix(n);
            continue;
        }
        const char c = s.front();
        s.remove_prefix(1);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

void JsonWriter::Separate()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ << ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    Separate();
    out_ << '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    first_.pop_back();
    out_ << '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Separate();
    out_ << '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    first_.pop_back();
    out_ << ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    Separate();
    out_ << '"' << JsonEscape(key) << "\":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s)
{
    Separate();
    out_ << '"' << JsonEscape(s) << '"';
    return *this;
}

JsonWriter& JsonWriter::Number(long double v)
{
    if (!std::isfinite(v)) return Null();
    Separate();
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_ << std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
    return *this;
}

JsonWriter& JsonWriter::Int(long long v)
{
    Separate();
    out_ << v;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool b)
{
    Separate();
    out_ << (b ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    Separate();
    out_ << "null";
    return *this;
}

}  // namespace beam
