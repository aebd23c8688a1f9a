// Text taken from a file or the command line as it is quoted in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace beam {

// Enough to recognise a value; a whole line of megabytes would drown the message.
inline constexpr std::size_t kMaxQuotedBytes = 80;

// `text` cut to at most `maxBytes` bytes on a UTF-8 character boundary, with
// "…" where it was cut.
inline std::string CutForMessage(std::string_view text, std::size_t maxBytes = kMaxQuotedBytes)
{
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
    return std::string(text.substr(0, n)) + "…";
}

// "text" in double quotes, cut as above.
inline std::string QuotedForMessage(std::string_view text) { return "\"" + CutForMessage(text) + "\""; }

}  // namespace beam
