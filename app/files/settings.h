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
    std::string fmt = "%1.2f";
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
// folders and the tip switch stay.
void ResetOptions(TSettings& s);

// The settings file of an executable: its path with the extension replaced by
// ".ini", the file name in lower case.
std::string SettingsPathBeside(const std::string& exePath);

// The file's lines, comment block first, keys in their fixed order; keys
// with an empty value are left out.
std::vector<std::string> SettingsToLines(const TSettings& s, char decSep);

// Reads `path` into `s` key by key. On any failure the options are reset,
// the file is deleted and the bold red console line written; values taken
// before the failure stay. True when the whole file was read.
bool ReadSettings(const std::string& path, TSettings& s, char decSep, MessageLog& log);

bool WriteSettings(const std::string& path, const TSettings& s, char decSep, std::string& error);

}  // namespace beam
