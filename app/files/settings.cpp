#include "app/files/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/files/taskfile.h"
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

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(path), ec);
}

}  // namespace

void ResetOptions(TSettings& s)
{
    const TSettings d;
    s.edS = d.edS;
    s.edL = d.edL;
    s.BMPWidth = d.BMPWidth;
    s.JPGCompQ = d.JPGCompQ;
    s.StepZShow = d.StepZShow;
    s.IsEpColor = d.IsEpColor;
    s.fmt = d.fmt;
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
    const auto put = [&lines](const char* key, const std::string& value) {
        if (!value.empty()) lines.push_back(std::string(key) + "=" + value);
    };
    const auto num = [](std::int64_t v) { return std::to_string(v); };
    put("Version", kDataVersion);
    put("Left", num(s.Left));
    put("Top", num(s.Top));
    put("Width", num(s.Width));
    put("Height", num(s.Height));
    put("fmt", s.fmt);
    put("StepZShow", num(s.StepZShow));
    put("BMPWidth", num(s.BMPWidth));
    put("JPGCompQ", num(s.JPGCompQ));
    put("IsEpColor", s.IsEpColor);
    put("LastData", s.LastData);
    put("LastResult", s.LastResult);
    put("edS.txt", s.edS);
    put("edL.txt", s.edL);
    put("FSgn", num(s.FSgn));
    put("gC", CurrToStr(s.gC, decSep));
    put("Progib", num(s.Progib));
    put("E", num(s.E));
    put("IsShowHint", s.IsShowHint ? "true" : "false");
    return lines;
}

bool ReadSettings(const std::string& path, TSettings& s, char decSep, MessageLog& log)
{
    try {
        if (!FileExists(path)) throw std::runtime_error("- INI-файл не найден \"" + path + "\".");
        log.push_back({"Чтение INI-файла...", MsgStyle::Bold});
        std::vector<std::string> lines;
        std::string error;
        if (!ReadCp1251Lines(path, lines, error)) throw std::runtime_error(error);
        if (ValueOf(lines, "Version") != kDataVersion) throw std::runtime_error("Wrong INI-file version.");
        const auto integer = [&lines](const char* key) { return StrToInt(ValueOf(lines, key)); };
        s.Left = integer("Left");
        s.Top = integer("Top");
        s.Width = integer("Width");
        s.Height = integer("Height");
        s.fmt = ValueOf(lines, "fmt");
        s.StepZShow = integer("StepZShow");
        s.BMPWidth = integer("BMPWidth");
        s.JPGCompQ = integer("JPGCompQ");
        s.IsEpColor = ValueOf(lines, "IsEpColor");
        s.LastData = ValueOf(lines, "LastData");
        s.LastResult = ValueOf(lines, "LastResult");
        s.edS = ValueOf(lines, "edS.txt");
        s.edL = ValueOf(lines, "edL.txt");
        s.FSgn = integer("FSgn");
        if (s.FSgn != 1 && s.FSgn != -1) throw std::runtime_error("FSgn = " + std::to_string(s.FSgn));
        // Either separator: the file stays readable after a change of locale.
        Units u;
        u.decSep = decSep;
        s.gC = StrToCurr(u.FixDecSep(ValueOf(lines, "gC")), decSep);
        s.Progib = integer("Progib");
        s.E = integer("E");
        s.IsShowHint = Lower(ValueOf(lines, "IsShowHint")) == "true";
        log.push_back({"OK. INI-файл прочитан.", MsgStyle::Bold});
        return true;
    } catch (const std::exception& e) {
        ResetOptions(s);
        std::error_code ec;
        std::filesystem::remove(PathOf(path), ec);
        log.push_back(
            {"Ошибка чтения INI-файла " + path + "\r\n" + e.what() + "\r\n" + "INI-файл удален. ", MsgStyle::Error});
        return false;
    }
}

bool WriteSettings(const std::string& path, const TSettings& s, char decSep, std::string& error)
{
    return WriteCp1251Lines(path, SettingsToLines(s, decSep), error);
}

}  // namespace beam
