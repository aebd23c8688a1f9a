// Values of the settings file outside what the program accepts, and a file
// that cannot be read at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/files/settings.h"
#include "model/textfile.h"
#include "tests/common/settings_fixture.h"

using namespace beam;
namespace fs = std::filesystem;

namespace {

class SettingsValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
            ("beam-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path() const { return (dir_ / "beam.ini").string(); }
    fs::path dir_;
};

TSettings Good() { return test::ChangedSettings(); }

}  // namespace

// One bad value takes its default with one console line; the rest of the
// file is kept, and so is the file. The bounds themselves are taken.
TEST_F(SettingsValues, EachKeyWithinTheRangeTheProgramAccepts)
{
    const TSettings d;
    const struct {
        const char* key;
        const char* value;
        bool kept;
        std::function<void(TSettings&)> expect;  // the key's field after reading
    } cases[] = {
        {"Width", "2000000000", false, [&](TSettings& s) { s.Width = d.Width; }},
        {"Height", "0", false, [&](TSettings& s) { s.Height = d.Height; }},
        {"Height", "16384", true, [](TSettings& s) { s.Height = 16384; }},
        {"fmt", "%1.9f", false, [&](TSettings& s) { s.Decimals = d.Decimals; }},
        {"fmt", "%s%s%s", false, [&](TSettings& s) { s.Decimals = d.Decimals; }},
        {"fmt", "%1.4f", true, [](TSettings& s) { s.Decimals = 4; }},
        {"StepZShow", "0", false, [&](TSettings& s) { s.StepZShow = d.StepZShow; }},
        {"StepZShow", "1000", true, [](TSettings& s) { s.StepZShow = 1000; }},
        {"BMPWidth", "299", false, [&](TSettings& s) { s.BMPWidth = d.BMPWidth; }},
        {"BMPWidth", "10000", true, [](TSettings& s) { s.BMPWidth = 10000; }},
        {"JPGCompQ", "101", false, [&](TSettings& s) { s.JPGCompQ = d.JPGCompQ; }},
        {"edS.txt", "furlong", false, [&](TSettings& s) { s.edS = d.edS; }},
        {"edL.txt", "parsec", false, [&](TSettings& s) { s.edL = d.edL; }},
        {"FSgn", "7", false, [&](TSettings& s) { s.FSgn = d.FSgn; }},
        {"gC", "1.6", false, [&](TSettings& s) { s.gC = d.gC; }},
        {"gC", "0.1", true, [](TSettings& s) { s.gC = Currency::FromRaw(1000); }},
        {"Progib", "9", false, [&](TSettings& s) { s.Progib = d.Progib; }},
        {"E", "0", false, [&](TSettings& s) { s.E = d.E; }},
        {"E", "10000000", true, [](TSettings& s) { s.E = 10000000; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        std::vector<std::string> lines = SettingsToLines(Good(), '.');
        for (std::string& l : lines)
            if (l.rfind(std::string(c.key) + "=", 0) == 0) l = std::string(c.key) + "=" + c.value;
        std::string error;
        ASSERT_TRUE(WriteCp1251Lines(Path(), lines, error)) << error;
        TSettings s;
        MessageLog log;
        EXPECT_TRUE(ReadSettings(Path(), s, '.', log));
        TSettings expected = Good();
        c.expect(expected);
        EXPECT_EQ(s, expected);
        EXPECT_TRUE(fs::exists(Path()));
        ASSERT_EQ(log.size(), c.kept ? 2u : 3u);
        if (!c.kept) {
            EXPECT_EQ(log[1].Style, MsgStyle::Error);
            EXPECT_TRUE(
                log[1].Text.starts_with("Ошибка! INI-файл: " + std::string(c.key) + "=" + c.value + " вне пределов"))
                << log[1].Text;
        }
    }
}

// A folder of that name, or a file that cannot be read, is not ours to
// delete; only a file read and found malformed is.
TEST_F(SettingsValues, UnreadableFileIsLeftInPlace)
{
    fs::create_directories(Path());
    TSettings s = Good();
    MessageLog log;
    SettingsOutcome outcome = SettingsOutcome::Read;
    EXPECT_FALSE(ReadSettings(Path(), s, '.', log, &outcome));
    EXPECT_EQ(outcome, SettingsOutcome::Unopenable);
    EXPECT_TRUE(fs::is_directory(Path()));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Text,
              "Ошибка чтения INI-файла " + Path() + "\r\nэто папка, а не файл\r\nINI-файл оставлен как есть. ");
    EXPECT_EQ(s.edS, "kN");  // the options as after any failed read

    fs::remove(Path());
    std::string error;
    ASSERT_TRUE(WriteCp1251Lines(Path(), {"Version=3.3", "Left=x"}, error));
    EXPECT_FALSE(ReadSettings(Path(), s, '.', log, &outcome));
    EXPECT_EQ(outcome, SettingsOutcome::Malformed);
    EXPECT_FALSE(fs::exists(Path()));
}
