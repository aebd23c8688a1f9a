// The program's options as one table: the settings file's key, the row of
// the options grid, the kind of value with its range or list, and where the
// value lives. The grid, the settings reader and writer and "reset to
// defaults" all work from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/files/settings.h"

namespace beam {

enum class TOptionType {
    Integer,      // a whole number in [Lo, Hi]; the grid offers Lo..Hi by Step, or a field when Step is 0
    Decimals,     // the precision: Lo..Hi decimals, "%1.<n>f" in the file, n zeros in the grid
    Choice,       // one of Choices
    Text,         // any text; the grid offers Choices
    Flag,         // "true" or "false", any case in the file
    Mark,         // "true" when set, left out of the file otherwise
    Coefficient,  // a four-decimal number in [Lo, Hi] / 10000
    Sign,         // 1 or -1
};

// Where the value lives while the program runs.
enum class TOptionHome { Window, Task, Program, View };

using TSettingsField = std::variant<std::monostate, std::int32_t TSettings::*, std::string TSettings::*,
                                    bool TSettings::*, Currency TSettings::*>;

struct TOptionSpec {
    const char* Key;      // in the settings file; nullptr when not kept there
    int Row;              // of the options grid from 1; 0 when not shown there
    const char* Caption;  // the grid's name of it
    TOptionType Type;
    std::int64_t Lo = 0;
    std::int64_t Hi = 0;
    int Step = 0;
    std::vector<std::string> Choices;
    TOptionHome Home = TOptionHome::Program;
    TSettingsField Field;     // its place in TSettings; the default is that field's initial value
    std::string ViewDefault;  // the default of an option outside TSettings, as the grid shows it
};

// Every option in the settings file's order.
const std::vector<TOptionSpec>& OptionTable();
// The option of a grid row, or nullptr.
const TOptionSpec* OptionAtRow(int row);
// The number of grid rows.
int OptionRows();

// The value as the settings file writes it (empty for an option outside
// TSettings).
std::string FileText(const TOptionSpec& o, const TSettings& s, char decSep);

// The value as the grid shows it (empty for an option outside TSettings).
std::string GridText(const TOptionSpec& o, const TSettings& s);
// What the grid offers to choose from; empty for a typed row.
std::vector<std::string> GridChoices(const TOptionSpec& o);
// The longest text a typed row takes.
int GridMaxLength(const TOptionSpec& o);

// A value read from the file into s. Throws EConvertError for a text that
// does not convert; returns the accepted range as text when it converts but
// lies outside it (s keeps what it had).
std::optional<std::string> TakeFileText(const TOptionSpec& o, TSettings& s, const std::string& text, char decSep);

// A value chosen or typed in the grid into s; throws with the refusal.
void TakeGridText(const TOptionSpec& o, TSettings& s, const std::string& text);

// The option's default into s.
void ResetOption(const TOptionSpec& o, TSettings& s);

}  // namespace beam
