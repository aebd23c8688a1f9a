// A small streaming JSON writer. Hand-written because the numbers are 80-bit
// long doubles, which the JSON classes of Qt would cut to double.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace beam {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) { }

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Number(long double v);  // shortest text that reads back to v; null when not finite
    JsonWriter& Int(long long v);
    JsonWriter& Bool(bool b);
    JsonWriter& Null();

private:
    void Separate();
    std::ostream& out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    bool afterKey_ = false;
};

std::string JsonEscape(std::string_view s);

}  // namespace beam
