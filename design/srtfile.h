// The section catalogue file (".srt"): one reader and one writer shared by the
// calculator and the catalogue editor.
//
// Layout, one item per line, CR LF, windows-1251:
//   catalogue name (Russian), catalogue name (English), element count,
//   "Name", the column line, then per element its name line and a line of
//   q, Jx, Wx, Sx, t separated by tabs, "." as the decimal separator,
//   optionally followed by the weak-axis data h (mm), b (mm), tf (mm), Iy (cm4),
//   R (root radius, mm), z0 (cm, 0 for I-sections). Readers that stop after t
//   skip them with the rest of the line; the torsion constant is computed
//   from them when read, never stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/section.h"

namespace beam {

inline constexpr std::string_view kSrtNameLine = "Name";
inline constexpr std::string_view kSrtColumnLine =
    "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tIy,cm4\tR,mm\tz0,cm";

// Counts above this are taken as unreadable: padding a short file up to a
// count of billions would exhaust memory.
inline constexpr std::int32_t kSrtMaxCount = 100000;

// A catalogue file larger than this is not read: real ones are a few
// kilobytes, and a huge one would need many times its size in memory.
inline constexpr std::int64_t kMaxSrtFileBytes = 10 * 1024 * 1024;

struct TSrtFile {
    std::string NameRus;
    std::string NameEng;
    TSort Elements;
    friend bool operator==(const TSrtFile&, const TSrtFile&) = default;
};

// A number line whose weak-axis values cannot serve the stability check; the
// element is read without them.
struct TSrtWeakIssue {
    std::int32_t Element = 0;        // from 0
    std::int32_t Line = 0;           // the number line in the file, from 1
    std::vector<std::string> Texts;  // the weak-axis values as written, extra ones included
    std::string Reason;
    friend bool operator==(const TSrtWeakIssue&, const TSrtWeakIssue&) = default;
};

struct TSrtParse {
    TSrtFile File;
    // The count of line 3; 0 when it is not an integer or out of range.
    std::int32_t Count = 0;
    // Index of the element whose number line failed, -1 when all were read.
    // Elements holds the ones read before it plus the failing one (its name only).
    std::int32_t BadElement = -1;
    // The line of that element's numbers, from 1 (0 when all were read).
    std::int32_t BadLine = 0;
    // Elements whose weak-axis values were dropped, in file order.
    std::vector<TSrtWeakIssue> WeakIssues;
};

// Why weak-axis data cannot serve the stability check; empty when they can.
// Channels (z0 > 0) need no torsion constant.
std::string WeakAxisProblem(const TWeakAxis& w);

// Reads catalogue text already decoded to UTF-8. Numbers are tokens separated
// by blanks, tabs or line ends (a short number line borrows from the next line);
// past the end of the text a line reads as "" and a number as 0. A value
// beyond kMaxSectionValue does not read. Elements are read only when the count
// is positive.
TSrtParse ParseSrt(std::string_view text);

// The file's lines without line ends; numbers in their shortest plain form.
std::vector<std::string> SrtLines(const TSrtFile& file);

// Whole-file reading and writing in windows-1251; false with `error` set when
// the file cannot be opened, read or written.
bool ReadSrtFile(const std::string& path, TSrtParse& out, std::string& error);
bool WriteSrtFile(const std::string& path, const TSrtFile& file, std::string& error);

// The editor's new-file state: "Мой сортамент" / "My dimension" with one
// element "Мой Элемент" whose five values are 1.
TSrtFile NewSrtFile();

}  // namespace beam
