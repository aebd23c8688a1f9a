// The settings file: the program's options kept between runs, beside the
// executable (its path with ".ini"), windows-1251 text, CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/analysis.h"

namespace beam {

struct TSettings {
    // Window position and size; -1 for Left/Top means "centred as designed".
    std::int32_t Left = -1;
    std::int32_t Top = -1;
    std::int32_t Width = 873;
    std::int32_t Height = 700;
    // Written only when set: a file of a window never maximised stays as before.
    bool Maximized = false;
    std::int32_t Decimals = 2;  // "fmt=%1.<n>f" in the file
    std::int32_t StepZShow = 100;
    std::int32_t BMPWidth = 800;
    std::int32_t JPGCompQ = 80;
    std::string IsEpColor = "true";
    std::string LastData;
    std::string LastResult;
    std::string edS = "kN";
    std::string edL = "m";
    std::int32_t FSgn = 1;
    Currency gC = Currency::FromRaw(8000);
    std::int32_t Progib = 250;
    std::int32_t E = 206000;
    bool IsShowHint = true;
    friend bool operator==(const TSettings&, const TSettings&) = default;
};

// Puts back the options the grid shows (units, precision, picture options),
// as a failed read or "reset to defaults" does; the design parameters,
// folders, window and the tip switch stay.
void ResetOptions(TSettings& s);

// The settings file of an executable: its path with the extension replaced by
// ".ini", the file name in lower case.
std::string SettingsPathBeside(const std::string& exePath);

// The file's lines, comment block first, keys in their fixed order; keys
// with an empty value are left out.
std::vector<std::string> SettingsToLines(const TSettings& s, char decSep);

// Window sides outside this range are taken as nonsense; the window also
// keeps to the screen it is shown on.
inline constexpr std::int32_t kMinWindowSide = 100;
inline constexpr std::int32_t kMaxWindowSide = 16384;
// Far above any settings file the program writes.
inline constexpr std::int64_t kMaxSettingsFileBytes = 1024 * 1024;

// The lines of a settings file into `s`, key by key in their order. A value
// that converts but lies outside what the options grid and the dialogs
// accept takes its default, with one console line each. Throws on a wrong
// version or a value that does not convert; what was taken before stays.
void SettingsFromLines(const std::vector<std::string>& lines, TSettings& s, char decSep, MessageLog& log);

enum class SettingsOutcome { Read, Missing, Unopenable, Malformed };

// Reads `path` into `s`. On any failure the options are reset and the bold
// red console line written; values taken before the failure stay. A file
// read and found malformed is deleted; one that cannot be opened or read (a
// folder of that name, no permission) is left as it is. True when the whole
// file was read.
bool ReadSettings(const std::string& path, TSettings& s, char decSep, MessageLog& log,
                  SettingsOutcome* outcome = nullptr);

bool WriteSettings(const std::string& path, const TSettings& s, char decSep, std::string& error);

}  // namespace beam
