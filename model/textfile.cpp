#include "model/textfile.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/localedecimal.h"
#include "model/safefile.h"

namespace beam {

namespace {

// The upper half of windows-1251 (the code page's published table; the
// unassigned 0x98 reads as U+0098, as the window library reads it). The test
// Cp1251 holds it to that library for every byte and every code point.
constexpr std::array<char32_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// A character the code page lacks is written as SUB, as the window library writes it.
constexpr char kMissing = 0x1a;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The code points of UTF-8 text; a byte that starts no well-formed sequence
// reads as U+FFFD, and reading goes on with the next byte.
std::u32string CodePoints(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        }
        int need = 0;
        char32_t c = 0;
        unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
        if (b >= 0xc2 && b <= 0xdf) {
            need = 1;
            c = b & 0x1f;
        } else if (b >= 0xe0 && b <= 0xef) {
            need = 2;
            c = b & 0x0f;
            if (b == 0xe0) lo = 0xa0;
            if (b == 0xed) hi = 0x9f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            need = 3;
            c = b & 0x07;
            if (b == 0xf0) lo = 0x90;
            if (b == 0xf4) hi = 0x8f;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            const unsigned char t = j < s.size() ? static_cast<unsigned char>(s[j]) : 0;
            const unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xbf;
            if (j >= s.size() || t < l || t > h) {
                ok = false;
                break;
            }
            c = (c << 6) | (t & 0x3f);
        }
        out += ok ? c : U'\uFFFD';
        i = ok ? j : i + 1;
    }
    return out;
}

// Unicode's default-ignorable code points (DerivedCoreProperties.txt) the
// code page lacks: an invisible mark is dropped rather than written as SUB.
constexpr std::array<std::pair<char32_t, char32_t>, 16> kIgnorable{{
    {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
}};

bool Ignorable(char32_t c)
{
    return std::any_of(kIgnorable.begin(), kIgnorable.end(),
                       [c](const auto& r) { return c >= r.first && c <= r.second; });
}

void AppendCp1251(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const auto it = std::find(kHigh.begin(), kHigh.end(), c);
    if (it != kHigh.end())
        out += static_cast<char>(0x80 + (it - kHigh.begin()));
    else if (!Ignorable(c))
        out += kMissing;
}

bool InCp1251(char32_t c) { return c < 0x80 || std::find(kHigh.begin(), kHigh.end(), c) != kHigh.end(); }

}  // namespace

std::string DecodeCp1251(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            AppendUtf8(out, kHigh[b - 0x80]);
    }
    return out;
}

std::string EncodeCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t c : CodePoints(utf8)) AppendCp1251(out, c);
    return out;
}

std::string EncodeCp1251Html(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t c : CodePoints(utf8)) {
        if (InCp1251(c) || Ignorable(c))
            AppendCp1251(out, c);
        else
            out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
    return out;
}

std::string ReplaceControlChars(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const bool c0 = (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f;
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
        const bool c1 = c == 0xc2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9f;
        if (c1) ++i;
        out += c0 || c1 ? '?' : utf8[i];
    }
    return out;
}

std::string JoinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string TooLargeFileError(std::int64_t maxBytes)
{
    return "файл больше " + std::to_string(maxBytes / (1024 * 1024)) + " МБ";
}

bool ReadCp1251Lines(const std::string& path, std::vector<std::string>& lines, std::string& error,
                     std::int64_t maxBytes)
{
    std::string bytes;
    if (!ReadWholeFile(path, maxBytes, bytes, error)) return false;
    lines = SplitLines(DecodeCp1251(bytes));
    return true;
}

std::string CharsOutsideCp1251(std::string_view utf8)
{
    std::u32string outside;
    for (const char32_t c : CodePoints(utf8))
        if (!InCp1251(c) && outside.find(c) == std::u32string::npos) outside += c;
    std::string out;
    for (const char32_t c : outside) AppendUtf8(out, c);
    return out;
}

std::string OutsideCp1251Error(const std::string& chars)
{
    return "знаки \"" + chars + "\" нельзя сохранить в кодировке windows-1251; замените их";
}

bool WriteCp1251Lines(const std::string& path, const std::vector<std::string>& lines, std::string& error,
                      OutsideCodePage outside)
{
    const std::string text = JoinCrLf(lines);
    if (outside == OutsideCodePage::Refuse) {
        if (const std::string chars = CharsOutsideCp1251(text); !chars.empty()) {
            error = OutsideCp1251Error(chars);
            return false;
        }
    }
    return WriteFileAtomically(path, EncodeCp1251(text), error);
}

char SystemDecimalSeparator() { return DecimalSeparatorOfEnvironment(); }

}  // namespace beam
