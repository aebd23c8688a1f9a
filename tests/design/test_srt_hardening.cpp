// Hostile catalogue lines: values beyond the bound, weak-axis data that
// cannot serve the stability check, restraint points beyond their limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "design/sortament.h"
#include "design/srtfile.h"
#include "design/stability.h"
#include "design/userelement.h"
#include "model/limits.h"
#include "model/textfile.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

TSrtParse One(const std::string& numberLine) { return ParseSrt("N\nE\n1\nName\ncols\nA\n" + numberLine + "\n"); }

// Sums and products of fixed-point values overflowed for a value near the
// largest the type holds; the sanitizer fuzzer found tf = 922337203685477.
TEST(SrtBounds, ValuesBeyondTheBoundDoNotRead)
{
    // kMaxSectionValue is 1e9: the bound itself reads, a step beyond it does not.
    EXPECT_EQ(One("1000000000 1 1 1 1").BadElement, -1);
    EXPECT_EQ(One("1000000000.0001 1 1 1 1").BadElement, 0);
    EXPECT_EQ(One("1 1 1 1 -1000000000.0001").BadElement, 0);
    EXPECT_EQ(One("1 922337203685477 1 1 1").BadElement, 0);
    EXPECT_EQ(One("1 1 1 1 1e10").BadElement, 0);

    for (const char* weak : {"100 55 922337203685477 17.9 7 0", "922337203685477 55 7.2 17.9 7 0",
                             "100 55 7.2 17.9 7 1e10", "100 55 7.2 17.9 922337203685477 0"}) {
        const TSrtParse p = One(std::string("9.46 198 39.7 23 4.5 ") + weak);
        ASSERT_EQ(p.File.Elements.size(), 1u) << weak;
        EXPECT_EQ(p.BadElement, -1) << weak;
        EXPECT_EQ(p.File.Elements[0].Weak, TWeakAxis{}) << weak;
        ASSERT_EQ(p.WeakIssues.size(), 1u) << weak;
        EXPECT_NE(p.WeakIssues[0].Reason.find("не число"), std::string::npos) << p.WeakIssues[0].Reason;
    }
}

// Each way a weak-axis part fails is named with its line; the texts are
// kept as written for the editor. A good line, an earlier file's line
// (five numbers) and one of six zeros have no issue.
TEST(SrtWeakIssues, EveryUnusableLineIsNamedWithItsLine)
{
    const struct {
        const char* weak;
        const char* reason;  // a part of it; "" for no issue
    } cases[] = {
        {"100 55 7.2 17.9 7 0", ""},
        {"", ""},
        {"0 0 0 0 0 0", ""},
        {"100 55 7.2 17.9", ""},                     // R and z0 missing read 0
        {"65 36 7.2 8.7 6 1.24", ""},                // a channel
        {"100 55 7.2 -17.9 7 0", "-17.9 < 0"},       // a negative Iy
        {"100 55 7.2 13S 7 0", "\"13S\" не число"},  // text
        {"100 55 7,2 17.9 7 0", "\"7,2\" не число"},
        {"100 55 7.2 17.9 7 0 99", "больше 6 значений"},
        {"100 55 7.2 0 7 0", "Iy должны быть > 0"},
        {"100 55", "tf и Iy должны быть > 0"},
        {"14 55 7.2 17.9 7 0", "h = 14 мм не больше 2·tf = 14.4 мм"},
        {"14.4 55 7.2 17.9 7 0", "не больше 2·tf"},  // h = 2·tf exactly
        {"14 55 7.2 17.9 7 1", "не больше 2·tf"},    // a channel as well
    };
    for (const auto& c : cases) {
        // A good element first, so that the line is the second element's: 9.
        const TSrtParse p = ParseSrt(std::string("N\nE\n2\nName\ncols\nA\n9.46 198 39.7 23 4.5 100 55 7.2 17.9 7 0\n"
                                                 "B\n9.46 198 39.7 23 4.5 ") +
                                     c.weak + "\n");
        ASSERT_EQ(p.File.Elements.size(), 2u) << c.weak;
        EXPECT_EQ(p.BadElement, -1) << c.weak;
        EXPECT_TRUE(p.File.Elements[0].Weak.Has());
        if (!*c.reason) {
            EXPECT_TRUE(p.WeakIssues.empty()) << c.weak << ": " << p.WeakIssues[0].Reason;
            continue;
        }
        ASSERT_EQ(p.WeakIssues.size(), 1u) << c.weak;
        const TSrtWeakIssue& issue = p.WeakIssues[0];
        EXPECT_EQ(issue.Element, 1) << c.weak;
        EXPECT_EQ(issue.Line, 9) << c.weak;
        EXPECT_NE(issue.Reason.find(c.reason), std::string::npos) << c.weak << ": " << issue.Reason;
        std::string joined;
        for (const std::string& t : issue.Texts) joined += (joined.empty() ? "" : " ") + t;
        EXPECT_EQ(joined, c.weak);
        // Dropped whole: nothing of it reaches the check.
        EXPECT_EQ(p.File.Elements[1].Weak, TWeakAxis{}) << c.weak;
    }
}

// The line counted is the one the weak values stand on, also after a short
// number line that borrowed from the next one, and whatever the line ends.
TEST(SrtWeakIssues, LinesAreCountedAsTheFileHasThem)
{
    const std::string text = "N\r\nE\r\n3\r\nName\r\ncols\r\nA\r\n1 1 1 1\r\n1 100 55 7.2 17.9 7 0\r\n"
                             "B\r\n1 1 1 1 1 100 55 7.2 x 7 0\r\nC\r\n1 1 1 1 1 14 55 7.2 17.9 7 0\r\n";
    const TSrtParse p = ParseSrt(text);
    ASSERT_EQ(p.File.Elements.size(), 3u);
    ASSERT_EQ(p.WeakIssues.size(), 2u);
    EXPECT_EQ(p.WeakIssues[0].Line, 10);
    EXPECT_EQ(p.WeakIssues[1].Line, 12);
}

// The catalogues shipped have usable data on every line.
TEST(SrtWeakIssues, ShippedCataloguesHaveNone)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(BEAM_SORTAMENT_DIR)) {
        TSrtParse p;
        std::string error;
        ASSERT_TRUE(ReadSrtFile(entry.path().string(), p, error)) << error;
        ++files;
        EXPECT_EQ(p.BadElement, -1) << entry.path();
        for (const TSrtWeakIssue& w : p.WeakIssues)
            ADD_FAILURE() << entry.path() << " line " << w.Line << ": " << w.Reason;
        for (const TS& el : p.File.Elements)
            if (el.Weak != TWeakAxis{}) {
                EXPECT_TRUE(WeakAxisProblem(el.Weak).empty()) << el.El;
            }
    }
    EXPECT_GT(files, 0);
}

// Loading says so, line and all, and the catalogue is still listed.
TEST(SrtWeakIssues, LoadingNamesTheLine)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "srt_weak_loading";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "a.srt", std::ios::binary);
        f << EncodeCp1251("Кат\r\nCat\r\n2\r\nName\r\ncols\r\n10\r\n9.46\t198\t39.7\t23\t4.5\t100\t55\t7.2\t0\t7\t0\r\n"
                          "12\r\n11.5\t350\t58.4\t33.7\t4.8\t120\t64\t7.3\t27.9\t7.5\t0\r\n");
    }
    aTAllSort all;
    MessageLog console;
    ASSERT_TRUE(LoadSortaments(dir.string(), all, console));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Sort.size(), 2u);
    EXPECT_EQ(all[0].Sort[0].Weak, TWeakAxis{});
    EXPECT_TRUE(all[0].Sort[1].Weak.Has());
    int said = 0;
    for (const Message& m : console)
        if (m.Text.find("Данные для проверки устойчивости не используются") != std::string::npos) {
            ++said;
            EXPECT_EQ(m.Style, MsgStyle::Error);
            EXPECT_NE(m.Text.find("Элемент: 10, Строка файла: 7, Наименование сортамента: Кат, Файл сортамента: a.srt"),
                      std::string::npos)
                << m.Text;
        }
    EXPECT_EQ(said, 1);
    fs::remove_all(dir);
}

// A name of megabytes is cut in the message, not quoted whole.
TEST(SrtWeakIssues, LongNamesAreCutInMessages)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "srt_long_name";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string longName(2 * 1024 * 1024, 'W');
    {
        std::ofstream f(dir / "a.srt", std::ios::binary);
        f << "Cat\r\nCat\r\n1\r\nName\r\ncols\r\n" << longName << "\r\n1 1 x 1 1\r\n";
    }
    aTAllSort all;
    MessageLog console;
    LoadSortaments(dir.string(), all, console);
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().Text.find("Ошибка чтения элемента: WWW"), std::string::npos);
    EXPECT_LT(console.back().Text.size(), 400u);
    fs::remove_all(dir);
}

// A user section takes all its weak-axis values or none: some without the
// others were dropped without a word, and flanges deeper than the section
// were taken.
TEST(UserSectionWeakAxis, PartialDataAreRefused)
{
    const TUserSection full{31.5L, 6, 5010, 371, 210, 270, 125, 9.8L, 260, 10.92L};
    const struct {
        long double TUserSection::*field;
        long double value;
        bool accepted;
    } cases[] = {
        {&TUserSection::It, 0, false},    {&TUserSection::Iy, 0, false},
        {&TUserSection::h, 0, false},     {&TUserSection::b, 0, false},
        {&TUserSection::tf, 0, false},    {&TUserSection::h, 19.6L, false},  // h = 2·tf
        {&TUserSection::h, 19.0L, false}, {&TUserSection::h, 19.7L, true},
        {&TUserSection::It, 1e-4L, true},
    };
    EXPECT_EQ(CheckUserSection(full), "");
    for (const auto& c : cases) {
        TUserSection s = full;
        s.*c.field = c.value;
        EXPECT_EQ(CheckUserSection(s).empty(), c.accepted) << static_cast<double>(c.value);
        // What is accepted is what the element gets: never a part dropped.
        if (c.accepted) {
            EXPECT_TRUE(MakeUserElement(s).Weak.Has());
        }
    }
    TUserSection none = full;
    none.h = none.b = none.tf = none.Iy = none.It = 0;
    EXPECT_EQ(CheckUserSection(none), "");
    EXPECT_EQ(MakeUserElement(none).Weak, TWeakAxis{});
    // The comparison of h with 2·tf holds at the largest values stored.
    TUserSection huge = full;
    huge.h = 9e14L;
    huge.tf = 4.6e14L;
    EXPECT_NE(CheckUserSection(huge), "");
    EXPECT_EQ(MakeUserElement(huge).Weak, TWeakAxis{});
}

// Restraint points typed in the dialog have the supports' kind of limit.
TEST(RestraintPoints, LimitAsForTheSupports)
{
    Units u;
    u.edL = LengthUnit("mm");
    const auto points = [](int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += std::to_string(i) + ";";
        return text;
    };
    std::vector<std::int32_t> out;
    EXPECT_EQ(ReadRestraintPoints(points(kMaxRestraintPoints), u, 100000, out), "");
    EXPECT_EQ(out.size(), static_cast<std::size_t>(kMaxRestraintPoints));
    EXPECT_EQ(ReadRestraintPoints(points(kMaxRestraintPoints + 1), u, 100000, out),
              "Точек закрепления больше " + std::to_string(kMaxRestraintPoints) + "!");
    // The same point twice counts once.
    EXPECT_EQ(ReadRestraintPoints(points(kMaxRestraintPoints) + "1;1;", u, 100000, out), "");
}

}  // namespace
}  // namespace beam
