// The settings file: format, key lookup, and what a bad file leaves behind.
#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/files/settings.h"
#include "model/textfile.h"
#include "tests/common/settings_fixture.h"

using namespace beam;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path = (dir.path() + "/beam.ini").toStdString();

    void Write(const std::vector<std::string>& lines)
    {
        std::string error;
        ASSERT_TRUE(WriteCp1251Lines(path, lines, error)) << error;
    }
    bool Exists() const { return std::filesystem::exists(path); }
};

TSettings Changed() { return test::ChangedSettings(); }

}  // namespace

TEST_F(SettingsFile, WrittenFileReadsBackUnderEitherSeparator)
{
    for (char sep : {'.', ','}) {
        std::string error;
        ASSERT_TRUE(WriteSettings(path, Changed(), sep, error)) << error;
        TSettings read;
        MessageLog log;
        EXPECT_TRUE(ReadSettings(path, read, sep, log));
        EXPECT_EQ(read, Changed());
        EXPECT_EQ(log.back().Text, "OK. INI-файл прочитан.");
    }
}

TEST_F(SettingsFile, LayoutIsCommentBlockThenKeysInTheirOrder)
{
    TSettings s = Changed();
    s.LastResult.clear();  // an empty value is not written
    const std::vector<std::string> lines = SettingsToLines(s, ',');
    const std::vector<std::string> expected = {"#Beam",
                                               "#INI-file",
                                               "#Do not modify!",
                                               "#Руками не править!",
                                               "#Nigcht fershteien!",
                                               "",
                                               "Version=3.3",
                                               "Left=10",
                                               "Top=20",
                                               "Width=900",
                                               "Height=650",
                                               "Maximized=true",
                                               "fmt=%1.3f",
                                               "StepZShow=50",
                                               "BMPWidth=1024",
                                               "JPGCompQ=90",
                                               "IsEpColor=false",
                                               "LastData=/data/задачи/",
                                               "edS.txt=N",
                                               "edL.txt=mm",
                                               "FSgn=-1",
                                               "gC=0,95",
                                               "Progib=400",
                                               "E=70000",
                                               "IsShowHint=false"};
    EXPECT_EQ(lines, expected);
}

// The maximised state is a key of its own, written only when set: the file
// of a window never maximised keeps its lines as before, and an older file
// without the key opens the window as it was.
TEST_F(SettingsFile, MaximizedOnlyWhenSet)
{
    TSettings s = Changed();
    s.Maximized = false;
    for (const std::string& line : SettingsToLines(s, '.'))
        EXPECT_EQ(line.find("Maximized"), std::string::npos) << line;
    std::vector<std::string> lines = SettingsToLines(s, '.');
    TSettings read;
    read.Maximized = true;
    MessageLog log;
    SettingsFromLines(lines, read, '.', log);
    EXPECT_FALSE(read.Maximized);
    lines.push_back("MAXIMIZED=True");
    SettingsFromLines(lines, read, '.', log);
    EXPECT_TRUE(read.Maximized);
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsFile, KeysAreFoundWithoutRegardToCase)
{
    std::vector<std::string> lines = SettingsToLines(Changed(), '.');
    for (std::string& l : lines)
        for (char& c : l)
            if (c == '=')
                break;
            else
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    lines.push_back("a line without an equals sign");
    Write(lines);
    TSettings read;
    MessageLog log;
    EXPECT_TRUE(ReadSettings(path, read, '.', log));
    EXPECT_EQ(read, Changed());
}

TEST_F(SettingsFile, MissingFileKeepsDefaultsAndSaysSo)
{
    TSettings read;
    MessageLog log;
    EXPECT_FALSE(ReadSettings(path, read, ',', log));
    EXPECT_EQ(read, TSettings());
    ASSERT_EQ(log.size(), 1u);  // no "reading" line for a file that is not there
    EXPECT_EQ(log[0].Style, MsgStyle::Error);
    EXPECT_EQ(log[0].Text,
              "Ошибка чтения INI-файла " + path + "\r\n- INI-файл не найден \"" + path + "\".\r\n" +
                  "INI-файл удален. ");
}

TEST_F(SettingsFile, OlderVersionIsDiscardedAndDeleted)
{
    std::vector<std::string> lines = SettingsToLines(Changed(), '.');
    for (std::string& l : lines)
        if (l == "Version=3.3") l = "Version=3.2";
    Write(lines);
    TSettings read;
    MessageLog log;
    EXPECT_FALSE(ReadSettings(path, read, '.', log));
    EXPECT_FALSE(Exists());
    EXPECT_EQ(read, TSettings());
    EXPECT_NE(log.back().Text.find("Wrong INI-file version."), std::string::npos);
}

// A locale change between two runs: the file written under one decimal
// separator is read whole under the other, and kept.
TEST_F(SettingsFile, FileOfTheOtherSeparatorSurvives)
{
    for (const auto& [written, read] : {std::pair{',', '.'}, std::pair{'.', ','}}) {
        std::string error;
        ASSERT_TRUE(WriteSettings(path, Changed(), written, error)) << error;
        TSettings s;
        MessageLog log;
        EXPECT_TRUE(ReadSettings(path, s, read, log)) << written;
        EXPECT_EQ(s, Changed());
        EXPECT_TRUE(Exists());
    }
}

// A value that does not convert: the values before it stay, the options are
// reset, the design parameters after it keep their defaults.
TEST_F(SettingsFile, FailureKeepsWhatWasReadBeforeIt)
{
    std::vector<std::string> lines = SettingsToLines(Changed(), '.');
    for (std::string& l : lines)
        if (l.rfind("gC=", 0) == 0) l = "gC=0,9,5";
    Write(lines);
    TSettings read;
    MessageLog log;
    EXPECT_FALSE(ReadSettings(path, read, '.', log));
    EXPECT_FALSE(Exists());
    EXPECT_EQ(read.Left, 10);
    EXPECT_EQ(read.Height, 650);
    EXPECT_EQ(read.FSgn, -1);
    EXPECT_EQ(read.LastData, "/data/задачи/");
    EXPECT_EQ(read.edS, "kN");  // options back to their defaults
    EXPECT_EQ(read.edL, "m");
    EXPECT_EQ(read.Decimals, 2);
    EXPECT_EQ(read.StepZShow, 100);
    EXPECT_EQ(read.Progib, 250);  // after the failure: never read
    EXPECT_EQ(read.E, 206000);
}

TEST(SettingsPath, NameLoweredFolderKept)
{
    EXPECT_EQ(SettingsPathBeside("/opt/Beam/Beam"), "/opt/Beam/beam.ini");
    EXPECT_EQ(SettingsPathBeside("/opt/Beam/BEAM.EXE"), "/opt/Beam/beam.ini");
}
