// 8-bit text files in the windows-1251 code page, as the task, catalogue and
// settings files are kept, and the user's locale decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beam {

// Far above any file the program writes; what lies beyond is not read.
inline constexpr std::int64_t kMaxTextFileBytes = 16 * 1024 * 1024;

// The text of a refusal for a file larger than `maxBytes`.
std::string TooLargeFileError(std::int64_t maxBytes);

std::string DecodeCp1251(std::string_view bytes);  // to UTF-8
std::string EncodeCp1251(std::string_view utf8);   // characters the code page lacks are lost
// For an HTML page in the code page: what it lacks (Greek letters of the
// report, say) becomes a numeric character reference.
std::string EncodeCp1251Html(std::string_view utf8);

// Text for a terminal: control characters other than tab and line ends
// (an escape sequence in a name would drive the terminal) become '?'.
std::string ReplaceControlChars(std::string_view utf8);

// Joins lines, each ended by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

// Splits UTF-8 text into lines ended by CR LF, LF or a lone CR.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a whole windows-1251 file as UTF-8 lines. False with `error` set when
// the file cannot be opened or read, is not a regular file (a pipe or a
// device would block or never end) or holds more than `maxBytes`. The path is
// taken as bytes.
bool ReadCp1251Lines(const std::string& path, std::vector<std::string>& lines, std::string& error,
                     std::int64_t maxBytes = kMaxTextFileBytes);

// The characters of UTF-8 text the code page lacks, each once, in order met.
std::string CharsOutsideCp1251(std::string_view utf8);
// The refusal naming them.
std::string OutsideCp1251Error(const std::string& chars);

// What a write does with characters the code page lacks: refuse the file
// (data the user typed), or let them become '?' (where a lost character
// harms less than a file not written at all).
enum class OutsideCodePage { Refuse, Replace };

// Writes UTF-8 lines as windows-1251 text, each line ended by CR LF. The target
// is replaced only when the whole file was written, so a failure keeps the old one.
bool WriteCp1251Lines(const std::string& path, const std::vector<std::string>& lines, std::string& error,
                      OutsideCodePage outside = OutsideCodePage::Refuse);

// The decimal separator of the user's locale (',' for Russian).
char SystemDecimalSeparator();

}  // namespace beam
