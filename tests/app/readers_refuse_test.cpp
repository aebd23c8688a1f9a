// The readers at the edges of what they accept: each value just inside its
// range read, just outside refused with its line; the catalogue's weak-axis
// data dropped for a negative value in any column; the whole-file reader's
// size limit exact to the byte, for a file whose size is known beforehand
// and for one that only shows its size when read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/files/taskcases.h"
#include "app/files/taskfile.h"
#include "design/srtfile.h"
#include "model/safefile.h"
#include "model/validation.h"

namespace beam {
namespace {

Currency Cur(long double v) { return Currency::FromValue(v); }

TBeamTask Sample()
{
    TBeamTask t;
    t.U.decSep = '.';
    t.L = 9000;
    AddSupport(t, 4500);
    AddLoad(t, TNagrType::ntQ, -2.5L, -2.5L, 0, 9000);
    AddLoad(t, TNagrType::ntF, -10L, 0, 3000, 0);
    t.CurrentElement = {"Двутавры", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    return t;
}

// The line (from 1) that refused `lines`, 0 when they were read.
int RefusedAt(const std::vector<std::string>& lines)
{
    TBeamTask read;
    try {
        TaskFromLines(lines, read);
    } catch (const ETaskFileError& e) {
        return e.Line();
    }
    return 0;
}

int LineOf(const std::vector<std::string>&, std::size_t index) { return static_cast<int>(index) + 1; }

}  // namespace

// The own weight's factor alone writes case lines with no cases; a load
// list naming cases there has nothing to name.
TEST(ReadersRefuse, LoadsNamingCasesOfATaskWithoutCases)
{
    TBeamTask t = Sample();
    t.Cases.OwnWeightGammaF = Cur(1.1);
    std::vector<std::string> lines = TaskToLines(t);
    ASSERT_EQ(lines.back(), "");  // no case numbers
    ASSERT_EQ(lines[lines.size() - 3], "0");
    EXPECT_EQ(RefusedAt(lines), 0);
    for (const char* numbers : {"1,1", "1", "0", "\"\""}) {
        lines.back() = numbers;
        EXPECT_EQ(RefusedAt(lines), LineOf(lines, lines.size() - 1)) << numbers;
    }
}

// A case is four values separated by tabs: three or five are refused, the
// line named.
TEST(ReadersRefuse, CaseLineOfOtherThanFourFields)
{
    TBeamTask t = Sample();
    t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Cur(1.05), Cur(1), false},
                    {"Полезная", TCaseKind::LongTerm, Cur(1.2), Cur(0.9), true}};
    t.Loads[1].Case = 1;
    const std::vector<std::string> good = TaskToLines(t);
    EXPECT_EQ(RefusedAt(good), 0);
    // The second case's values: four lines before the end (own weight, case numbers).
    const std::size_t at = good.size() - 3;
    ASSERT_EQ(good[at], "1\t1.2\t0.9\t1");
    for (const char* line :
         {"1\t1.2\t0.9\t1\t0", "1\t1.2\t0.9\t1\t", "1\t1.2\t0.9", "\t1\t1.2\t0.9\t1", "1\t1.2\t0.9\t1\t1\t1"}) {
        std::vector<std::string> lines = good;
        lines[at] = line;
        EXPECT_EQ(RefusedAt(lines), LineOf(lines, at)) << line;
    }
}

// The restraint's kind and the load level take 0, 1 or 2.
TEST(ReadersRefuse, RestraintKindAndLevelOutOfRange)
{
    const std::vector<std::string> good = TaskToLines(Sample());
    const std::size_t kind = good.size() - 4, level = good.size() - 2;
    for (const std::size_t at : {kind, level}) {
        for (int v = -1; v <= 3; ++v) {
            std::vector<std::string> lines = good;
            lines[at] = std::to_string(v);
            if (at == kind && v == 2) lines[at + 1] = "1000";  // at points: one point
            const bool ok = v >= 0 && v <= 2;
            EXPECT_EQ(RefusedAt(lines), ok ? 0 : LineOf(lines, at)) << (at == kind ? "kind " : "level ") << v;
        }
    }
}

// A load value above 1e10 is refused, at the start of a trapezoid or at its
// end alike; the bound is on the signed value.
TEST(ReadersRefuse, LoadValueBoundAtEitherEnd)
{
    struct Row {
        const char* caption;
        bool ok;
    } rows[] = {{"1 : 20000000000", false}, {"20000000000 : 1", false}, {"1 : 10000000000", true},
                {"10000000000 : 1", true},  {"1 : 10000000100", false}, {"-20000000000 : -1", true},
                {"-1 : -20000000000", true}};
    const std::vector<std::string> good = TaskToLines(Sample());
    // The first load's rows: kind, value, coordinates, after the load count.
    // After the supports (4,5 m), the hinges and the load count.
    std::size_t first = 0;
    while (first < good.size() && good[first] != "4.5") ++first;
    ASSERT_LT(first, good.size());
    first += 3;
    ASSERT_EQ(good[first - 1], "2");
    ASSERT_EQ(good[first], "2");  // its kind: uniform
    for (const Row& r : rows) {
        std::vector<std::string> lines = good;
        lines[first] = "3";  // a trapezoid
        lines[first + 1] = r.caption;
        EXPECT_EQ(RefusedAt(lines), r.ok ? 0 : LineOf(lines, first + 1)) << r.caption;
    }
    // The load input's own check, end value included.
    EXPECT_EQ(CheckNagr(6000, TNagrType::ntQtr, 1, 2e10L, 0, 6000), "Недопустимое значение нагрузки");
    EXPECT_EQ(CheckNagr(6000, TNagrType::ntQtr, 2e10L, 1, 0, 6000), "Недопустимое значение нагрузки");
    EXPECT_EQ(CheckNagr(6000, TNagrType::ntQtr, 1, 1e10L, 0, 6000), "");
    EXPECT_EQ(CheckNagr(6000, TNagrType::ntQtr, -2e10L, -2e10L, 0, 6000), "");
}

// A negative number in any weak-axis column leaves the element without
// weak-axis data; the same line with it positive has them.
TEST(ReadersRefuse, NegativeWeakAxisValueInACatalogue)
{
    const char* const good[] = {"270", "125", "9.8", "260", "11", "0"};
    const auto parse = [](const std::string& numbers) {
        return ParseSrt("N\nE\n1\nName\ncols\nA\n31.5\t5010\t371\t210\t6\t" + numbers + "\n");
    };
    const auto join = [](const char* const(&v)[6]) {
        std::string s;
        for (const char* x : v) s += (s.empty() ? "" : "\t") + std::string(x);
        return s;
    };
    const TSrtParse base = parse(join(good));
    ASSERT_EQ(base.File.Elements.size(), 1u);
    ASSERT_TRUE(base.File.Elements[0].Weak.Has());
    for (int i = 0; i < 6; ++i) {
        const char* v[6];
        std::copy(std::begin(good), std::end(good), v);
        const std::string negative = std::string("-") + (i == 5 ? "1.5" : good[i]);
        v[i] = negative.c_str();
        const TSrtParse p = parse(join(v));
        ASSERT_EQ(p.File.Elements.size(), 1u) << i;
        EXPECT_EQ(p.File.Elements[0].t, Cur(6)) << i;  // the strong-axis data stay
        EXPECT_FALSE(p.File.Elements[0].Weak.Has()) << "column " << i << ": " << join(v);
        const TWeakAxis& w = p.File.Elements[0].Weak;
        for (const Currency c : {w.h, w.b, w.tf, w.Iy, w.R, w.z0, w.It}) EXPECT_GE(c.raw, 0) << "column " << i;
    }
}

// The limit is the largest size read: a file of exactly that many bytes is
// read whole, one byte more is refused, whatever the size.
TEST(ReadersRefuse, WholeFileLimitExactToTheByte)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "readers_refuse_limit";
    std::filesystem::create_directories(dir);
    for (const std::int64_t n : {0, 1, 2, 4095, 4096, 4097, 8193, 100000}) {
        const std::string path = (dir / ("f" + std::to_string(n))).string();
        std::string content(static_cast<std::size_t>(n), '\0');
        for (std::int64_t i = 0; i < n; ++i) content[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
        std::ofstream(path, std::ios::binary) << content;
        std::string bytes = "old", error;
        EXPECT_TRUE(ReadWholeFile(path, n, bytes, error)) << n << ": " << error;
        EXPECT_EQ(bytes, content) << n;
        EXPECT_TRUE(ReadWholeFile(path, n + 1, bytes, error)) << n;
        EXPECT_EQ(bytes, content) << n;
        if (n > 0) {
            bytes = "old";
            error.clear();
            EXPECT_FALSE(ReadWholeFile(path, n - 1, bytes, error)) << n;
            EXPECT_FALSE(error.empty()) << n;
            EXPECT_EQ(bytes, "old") << n;
        }
    }
    std::filesystem::remove_all(dir);
}

// A file of the system that says it is empty until read: the limit holds for
// what is read, not for the size it gave.
TEST(ReadersRefuse, WholeFileLimitForAFileThatGrowsWhenRead)
{
    const std::string path = "/proc/version";
    if (::access(path.c_str(), R_OK) != 0) GTEST_SKIP() << "no " << path;
    std::string all, error;
    ASSERT_TRUE(ReadWholeFile(path, 1 << 20, all, error)) << error;
    const std::int64_t n = static_cast<std::int64_t>(all.size());
    ASSERT_GT(n, 0);
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, n, bytes, error)) << error;
    EXPECT_EQ(bytes, all);
    bytes = "old";
    EXPECT_FALSE(ReadWholeFile(path, n - 1, bytes, error));
    EXPECT_EQ(bytes, "old");
}

}  // namespace beam
