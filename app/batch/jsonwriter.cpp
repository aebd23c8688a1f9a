#include "app/batch/jsonwriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace beam {

std::string JsonEscape(std::string_view s)
{
    std::string out;
    for (char c : s) {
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
