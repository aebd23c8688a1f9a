#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "design/sortament.h"
#include "design/srtfile.h"
#include "design/stability.h"
#include "model/textfile.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }

std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The leading number of a profile designation ("6,5У" is 6.5).
double NominalSize(const std::string& name)
{
    std::string digits;
    for (const char c : name) {
        if ((c < '0' || c > '9') && c != ',') break;
        digits += c == ',' ? '.' : c;
    }
    return std::stod(digits);
}

class SrtFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) /
            ("srt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SrtFileTest, NewFileStateIsWrittenByteForByteAndReadBack)
{
    const std::string path = (dir_ / "new.srt").string();
    std::string error;
    ASSERT_TRUE(WriteSrtFile(path, NewSrtFile(), error)) << error;

    const std::string expected =
        EncodeCp1251("Мой сортамент\r\nMy dimension\r\n1\r\nName\r\n"
                     "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tIy,cm4\tR,mm\tz0,cm\r\n"
                     "Мой Элемент\r\n1\t1\t1\t1\t1\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    TSrtParse parsed;
    ASSERT_TRUE(ReadSrtFile(path, parsed, error)) << error;
    EXPECT_EQ(parsed.BadElement, -1);
    EXPECT_EQ(parsed.Count, 1);
    EXPECT_EQ(parsed.File, NewSrtFile());
}

TEST_F(SrtFileTest, ValuesRoundTripWithPointAndNoTrailingZeros)
{
    const TSrtFile file{"Тест",
                        "Test",
                        {TS{"", "20Б1", C(5000), C(12345), C(-7), C(1234567890123), C(10)},
                         TS{"", "6,5У x 2", C(0), C(1), C(100000), C(-50000), C(99999)}}};
    const std::vector<std::string> lines = SrtLines(file);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "0.5\t1.2345\t-0.0007\t123456789.0123\t0.001");
    EXPECT_EQ(lines[8], "0\t0.0001\t10\t-5\t9.9999");

    const std::string path = (dir_ / "rt.srt").string();
    std::string error;
    ASSERT_TRUE(WriteSrtFile(path, file, error)) << error;
    TSrtParse parsed;
    ASSERT_TRUE(ReadSrtFile(path, parsed, error)) << error;
    EXPECT_EQ(parsed.File, file);
}

// The weak-axis values after t: written only for elements that have them,
// read back with the torsion constant computed; a file of the earlier
// format reads as before, its elements without them.
TEST_F(SrtFileTest, WeakAxisDataRoundTripsAndEarlierFilesStillRead)
{
    TS withData{"", "27", C(315000), C(50100000), C(3710000), C(2100000), C(60000)};
    withData.Weak = {C(2700000), C(1250000), C(98000), C(2600000), C(110000), C(0), C(0)};
    TS channel{"", "10П", C(85900), C(1750000), C(349000), C(205000), C(45000)};
    channel.Weak = {C(1000000), C(460000), C(76000), C(226000), C(70000), C(15300), C(0)};
    const TS without{"", "Старый", C(10000), C(20000), C(30000), C(40000), C(50000)};
    const TSrtFile file{"Тест", "Test", {withData, channel, without}};
    const std::vector<std::string> lines = SrtLines(file);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[6], "31.5\t5010\t371\t210\t6\t270\t125\t9.8\t260\t11\t0");
    EXPECT_EQ(lines[10], "1\t2\t3\t4\t5");

    const std::string path = (dir_ / "weak.srt").string();
    std::string error;
    ASSERT_TRUE(WriteSrtFile(path, file, error)) << error;
    TSrtParse parsed;
    ASSERT_TRUE(ReadSrtFile(path, parsed, error)) << error;
    ASSERT_EQ(parsed.File.Elements.size(), 3u);
    TS read27 = parsed.File.Elements[0];
    EXPECT_NEAR(static_cast<double>(read27.Weak.It.Value()),
                static_cast<double>(TorsionConstantI(270, 125, 9.8L, 6, 11) / 1e4L), 1e-4);
    read27.Weak.It = {};
    EXPECT_EQ(read27, withData);
    EXPECT_EQ(parsed.File.Elements[1], channel);  // no torsion constant for channels
    EXPECT_EQ(parsed.File.Elements[2], without);

    // Every earlier reader stops after t: the first five numbers of each line
    // are those of the earlier format.
    const TSrtParse old = ParseSrt("Тест\nTest\n2\nName\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\n27\n"
                                   "31.5\t5010\t371\t210\t6\nСтарый\n1\t2\t3\t4\t5\n");
    ASSERT_EQ(old.File.Elements.size(), 2u);
    TS first = parsed.File.Elements[0];
    first.Weak = {};
    EXPECT_EQ(old.File.Elements[0], first);
    EXPECT_EQ(old.File.Elements[0].Weak, TWeakAxis{});
}

TEST(SrtParse, IncompleteOrUnreadableWeakAxisValues)
{
    const struct {
        const char* line;
        bool has;
    } cases[] = {
        {"1 1 1 1 6 270 125 9.8 260 11 0", true},
        {"1 1 1 1 6 270 125 9.8 260 11", true},  // z0 missing: an I-section
        {"1 1 1 1 6 270 125 9.8 260", true},     // no root radius: the plain junction
        {"1 1 1 1 6 270 125", false},            // no tf, no Iy
        {"1 1 1 1 6 270 125 9.8 x 11 0", false},
        {"1 1 1 1 6 270 125 9.8 -260 11 0", false},
        {"1 1 1 1 6 270 125 9.8 260 11 0 7", false},  // more than the format has
        {"1 1 1 1 6 20 125 10 260 11 0", false},      // flanges deeper than the section
    };
    for (const auto& c : cases) {
        const TSrtParse p = ParseSrt(std::string("N\nE\n1\nName\ncols\nA\n") + c.line + "\n");
        ASSERT_EQ(p.File.Elements.size(), 1u) << c.line;
        EXPECT_EQ(p.BadElement, -1) << c.line;
        EXPECT_EQ(p.File.Elements[0].t, C(60000)) << c.line;
        EXPECT_EQ(p.File.Elements[0].Weak.Has(), c.has) << c.line;
    }
}

TEST(SrtParse, CountLine)
{
    const struct {
        const char* countLine;
        std::int32_t count;
    } cases[] = {
        {"3 abc", 3}, {"3\tx", 3}, {"  2", 2},    {"abc", 0},
        {"3abc", 0},  {"", 0},  // the count is then looked for on the next line, "Name"
        {"0", 0},     {"-2", -2},  {"100001", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("Имя\nName\n") + c.countLine + "\nName\ncols\n";
        const TSrtParse p = ParseSrt(text);
        EXPECT_EQ(p.Count, c.count) << c.countLine;
        EXPECT_EQ(p.File.NameRus, "Имя");
        if (c.count <= 0) {
            EXPECT_TRUE(p.File.Elements.empty()) << c.countLine;
        }
    }
}

TEST(SrtParse, Elements)
{
    const Currency z{};
    const struct {
        const char* name;
        const char* body;  // after the five header lines
        std::int32_t bad;
        std::vector<TS> elements;
    } cases[] = {
        {"three announced, two held",
         "A\r\n1\t2\t3\t4\t5\r\nB\r\n6\t7\t8\t9\t10\r\n",
         -1,
         {{"", "A", C(10000), C(20000), C(30000), C(40000), C(50000)},
          {"", "B", C(60000), C(70000), C(80000), C(90000), C(100000)},
          {"", "", z, z, z, z, z}}},
        {"four numbers, next line a name",
         "A\r\n1\t2\t3\t4\r\nB\r\n6\t7\t8\t9\t10\r\n",
         0,
         {{"", "A", C(10000), C(20000), C(30000), C(40000), z}}},
        {"four numbers, next line a number",
         "A\r\n1 2 3 4\r\n5 junk\r\nB\r\n1 1 1 1 1\r\n",
         -1,
         {{"", "A", C(10000), C(20000), C(30000), C(40000), C(50000)},
          {"", "B", C(10000), C(10000), C(10000), C(10000), C(10000)},
          {"", "", z, z, z, z, z}}},
        {"malformed number in the second element",
         "A\r\n1 1 1 1 1\r\nB\r\n1 1,5 1 1 1\r\n",
         1,
         {{"", "A", C(10000), C(10000), C(10000), C(10000), C(10000)}, {"", "B", C(10000), z, z, z, z}}},
        {"rest of the line ignored, sign, exponent, rounding",
         "A\r\n+1e1 -0.5 0.00005 0.00015 2.5E-4 tail 7\r\n",
         -1,
         {{"", "A", C(100000), C(-5000), C(0), C(2), C(2)}, {"", "", z, z, z, z, z}, {"", "", z, z, z, z, z}}},
        {"LF line ends and surplus lines",
         "A\n1 2 3 4 5\nB\n1 1 1 1 1\nC\n2 2 2 2 2\nD\n",
         -1,
         {{"", "A", C(10000), C(20000), C(30000), C(40000), C(50000)},
          {"", "B", C(10000), C(10000), C(10000), C(10000), C(10000)},
          {"", "C", C(20000), C(20000), C(20000), C(20000), C(20000)}}},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("Имя\r\nName\r\n3\r\nName\r\ncols\r\n") + c.body;
        const TSrtParse p = ParseSrt(text);
        EXPECT_EQ(p.Count, 3) << c.name;
        EXPECT_EQ(p.BadElement, c.bad) << c.name;
        EXPECT_EQ(p.File.Elements, c.elements) << c.name;
    }
}

TEST(SrtParse, EmptyEnglishNameIsNotTheReadersConcern)
{
    const TSrtParse p = ParseSrt("Имя\r\n\r\n1\r\nName\r\ncols\r\nA\r\n1 1 1 1 1\r\n");
    EXPECT_EQ(p.File.NameEng, "");
    EXPECT_EQ(p.BadElement, -1);
    ASSERT_EQ(p.File.Elements.size(), 1u);
}

// The shipped catalogues must load cleanly, and the writer must reproduce
// them byte for byte, so the generator script and the writer agree.
TEST(ShippedSortaments, LoadWithoutErrorsAndMatchTheWriter)
{
    aTAllSort sortaments;
    std::vector<Message> console;
    ASSERT_TRUE(LoadSortaments(BEAM_SORTAMENT_DIR, sortaments, console));
    for (const Message& m : console) EXPECT_NE(m.Style, MsgStyle::Error) << m.Text;
    const std::vector<std::string> files = ListSortamentFiles(BEAM_SORTAMENT_DIR);
    ASSERT_EQ(sortaments.size(), 6u);
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(sortaments[0].Name, "Двутавры ГОСТ 8239-89");

    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string error;
        TSrtParse parsed;
        ASSERT_TRUE(ReadSrtFile(files[i], parsed, error)) << error;
        EXPECT_FALSE(parsed.File.NameEng.empty()) << files[i];
        std::string text;
        for (const std::string& l : SrtLines(parsed.File)) text += l + "\r\n";
        EXPECT_EQ(EncodeCp1251(text), ReadBytes(files[i])) << files[i];

        const TSort& els = sortaments[i].Sort;
        for (std::size_t k = 0; k < els.size(); ++k) {
            EXPECT_FALSE(els[k].El.empty()) << files[i] << " " << k;
            EXPECT_GT(els[k].t.raw, 0) << els[k].El;
            EXPECT_GT(els[k].q.raw, 0) << els[k].El;
            EXPECT_GT(els[k].Sx.raw, 0) << els[k].El;
            // Every shipped profile carries its weak-axis data; the I-sections
            // get a torsion constant near that of their plain rectangles, the
            // fillets adding up to 70 % where the root radius is twice tf.
            const TWeakAxis& w = els[k].Weak;
            EXPECT_GT(w.Iy.raw, 0) << els[k].El;
            EXPECT_EQ(w.IsChannel(), files[i].find("8240") != std::string::npos) << els[k].El;
            if (!w.IsChannel()) {
                ASSERT_TRUE(w.Has()) << els[k].El;
                const long double h = w.h.Value(), b = w.b.Value(), tf = w.tf.Value(), tw = els[k].t.Value();
                const long double plain = (2 * b * tf * tf * tf + (h - 2 * tf) * tw * tw * tw) / 3 / 1e4;
                EXPECT_GT(w.It.Value(), plain * 0.95L) << els[k].El;
                EXPECT_LT(w.It.Value(), plain * 1.8L) << els[k].El;
            }
            if (k > 0) {
                EXPECT_GE(NominalSize(els[k].El), NominalSize(els[k - 1].El)) << els[k].El;
            }
        }
    }
}

}  // namespace
}  // namespace beam
