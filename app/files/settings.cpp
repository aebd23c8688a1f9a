#include "app/files/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/files/options.h"
#include "app/files/taskfile.h"
#include "model/limits.h"
#include "model/textfile.h"

namespace beam {

namespace {

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Value of the first line whose name before "=" matches `key` without regard
// to case; a missing key reads as an empty text.
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key)
{
    const std::string wanted = Lower(key);
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (Lower(line.substr(0, eq)) == wanted) return line.substr(eq + 1);
    }
    return {};
}

std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::filesystem::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace

void ResetOptions(TSettings& s)
{
    for (const TOptionSpec& o : OptionTable())
        if (o.Row > 0) ResetOption(o, s);
}

std::string SettingsPathBeside(const std::string& exePath)
{
    std::filesystem::path p = PathOf(exePath);
    p.replace_extension(".ini");
    // Only the name is lowered: on a case-sensitive file system a lowered
    // folder would be another folder.
    return Utf8(p.parent_path() / PathOf(Lower(Utf8(p.filename()))));
}

std::vector<std::string> SettingsToLines(const TSettings& s, char decSep)
{
    std::vector<std::string> lines = {std::string("#") + kProgramTitle,
                                      "#INI-file",
                                      "#Do not modify!",
                                      "#Руками не править!",
                                      "#Nigcht fershteien!",
                                      ""};
    lines.push_back(std::string("Version=") + kDataVersion);
    for (const TOptionSpec& o : OptionTable()) {
        const std::string value = FileText(o, s, decSep);
        if (o.Key && !value.empty()) lines.push_back(std::string(o.Key) + "=" + value);
    }
    return lines;
}

void SettingsFromLines(const std::vector<std::string>& lines, TSettings& s, char decSep, MessageLog& log)
{
    if (ValueOf(lines, "Version") != kDataVersion) throw std::runtime_error("Wrong INI-file version.");
    const TSettings d;
    // A value that converts but lies outside what the program accepts takes
    // its default with one console line; the others stay.
    for (const TOptionSpec& o : OptionTable()) {
        if (!o.Key) continue;
        const std::string text = ValueOf(lines, o.Key);
        if (const std::optional<std::string> range = TakeFileText(o, s, text, decSep)) {
            ResetOption(o, s);
            log.push_back({"Ошибка! INI-файл: " + std::string(o.Key) + "=" + text + " вне пределов " + *range +
                               ", принято значение по умолчанию " + FileText(o, d, decSep),
                           MsgStyle::Error});
        }
    }
}

bool ReadSettings(const std::string& path, TSettings& s, char decSep, MessageLog& log, SettingsOutcome* outcome)
{
    SettingsOutcome result = SettingsOutcome::Read;
    try {
        std::error_code ec;
        const std::filesystem::file_status st = std::filesystem::status(PathOf(path), ec);
        if (!std::filesystem::exists(st)) {
            result = SettingsOutcome::Missing;
            throw std::runtime_error("- INI-файл не найден \"" + path + "\".");
        }
        log.push_back({"Чтение INI-файла...", MsgStyle::Bold});
        std::vector<std::string> lines;
        std::string error;
        if (!ReadCp1251Lines(path, lines, error, kMaxSettingsFileBytes)) {
            // Not ours to delete: it may be a folder, or a good file we may not read.
            result = SettingsOutcome::Unopenable;
            throw std::runtime_error(error);
        }
        result = SettingsOutcome::Malformed;
        SettingsFromLines(lines, s, decSep, log);
        result = SettingsOutcome::Read;
        log.push_back({"OK. INI-файл прочитан.", MsgStyle::Bold});
    } catch (const std::exception& e) {
        ResetOptions(s);
        std::string text = "Ошибка чтения INI-файла " + path + "\r\n" + e.what() + "\r\n";
        if (result == SettingsOutcome::Unopenable) {
            text += "INI-файл оставлен как есть. ";
        } else {
            std::error_code ec;
            std::filesystem::remove(PathOf(path), ec);
            text += "INI-файл удален. ";
        }
        log.push_back({text, MsgStyle::Error});
    }
    if (outcome) *outcome = result;
    return result == SettingsOutcome::Read;
}

bool WriteSettings(const std::string& path, const TSettings& s, char decSep, std::string& error)
{
    // Options must not be lost for a remembered path the code page cannot spell.
    return WriteCp1251Lines(path, SettingsToLines(s, decSep), error, OutsideCodePage::Replace);
}

}  // namespace beam
