// Bad and huge inputs to the batch mode: every one refused with exit 2 and a
// reason, none crashing or hanging, no file touched. A regression to a hang
// is caught by the test's time limit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch/batch.h"
#include "app/files/taskfile.h"
#include "design/srtfile.h"
#include "design/steel.h"
#include "model/limits.h"
#include "model/textfile.h"
#include "tests/common/batch_run.h"

using namespace beam;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

class Hardening : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
            ("beam-hardening-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // two-spans.beam (12 m, support at 6 m, q over 0..12 m, F at 3 m) with
    // lines (from 1) replaced.
    std::string Spoiled(const std::vector<std::pair<int, std::string>>& edits)
    {
        std::vector<std::string> lines = SplitLines(ReadBytes(std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam"));
        for (const auto& [line, text] : edits) lines[static_cast<std::size_t>(line - 1)] = text;
        const std::string path = (dir_ / "task.beam").string();
        WriteBytes(path, JoinCrLf(lines));
        return path;
    }

    std::string Catalogue(const std::string& name, const std::vector<std::string>& lines)
    {
        fs::create_directories(dir_ / "cat");
        WriteBytes(dir_ / "cat" / name, EncodeCp1251(JoinCrLf(lines)));
        return (dir_ / "cat").string();
    }

    fs::path dir_;
};

}  // namespace

// What a probe found solved with exit 0: now refused, the task file untouched.
TEST_F(Hardening, NonsenseTasksAreRefusedWithLineAndReason)
{
    const struct {
        std::vector<std::pair<int, std::string>> edits;
        const char* reason;
    } cases[] = {
        {{{6, "6000"}, {15, "9"}, {20, "0,6"}}, "строка 15: опора 9000 мм вне балки 6000 мм"},
        {{{23, "15,-"}}, "строка 23: нагрузка 2: привязка 15000 мм вне балки 12000 мм"},
        {{{6, "-6000"}}, "строка 6: длина балки -6000 мм вне пределов 3…10000001 мм"},
        {{{9, "7"}}, "строка 9: направление оси Y 7, не 1 и не -1"},
        {{{7, "0"}}, "строка 7: модуль упругости 0 МПа вне пределов 1…10000000 МПа"},
        // A trapezoidal value that is not "start : end" was read as 0 : 0.
        {{{18, "3"}, {19, "-10 : abc"}},
         "строка 19: нагрузка 1: значение \"-10 : abc\" не читается как \"начало : конец\""},
        {{{18, "3"}, {19, "-10"}}, "строка 19: нагрузка 1: значение \"-10\" не читается как \"начало : конец\""},
        {{{18, "3"}, {19, "-10 : -20 : -30"}},
         "строка 19: нагрузка 1: значение \"-10 : -20 : -30\" не читается как \"начало : конец\""},
        // What the load input refuses.
        {{{19, "0"}}, "строка 19: нагрузка 1: нагрузка не должна быть = 0"},
        {{{22, "0,0"}}, "строка 22: нагрузка 2: нагрузка не должна быть = 0"},
        {{{18, "3"}, {19, "0 : 0"}}, "строка 19: нагрузка 1: нагрузка не должна быть = 0"},
        // A moment row is checked as a force row is.
        {{{21, "1"}, {23, "15,-"}}, "строка 23: нагрузка 2: привязка 15000 мм вне балки 12000 мм"},
        {{{21, "1"}, {23, "x,-"}}, "строка 23: нагрузка 2: привязка \"x\" не число"},
        {{{21, "1"}, {22, "abc"}}, "строка 22: нагрузка 2: значение \"abc\" не читается"},
        {{{21, "1"}, {22, "2e10"}}, "строка 22: нагрузка 2: значение больше 10000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string path = Spoiled(c.edits);
        const std::string before = ReadBytes(path);
        const BatchOutput r = RunBeam({"--batch", path, "--json"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, "Невозможно прочитать файл \"" + path + "\"!\n" + c.reason + "\n");
        EXPECT_EQ(ReadBytes(path), before);
    }
}

// Without the checks each of these blocks forever or reads without end.
TEST_F(Hardening, PipesDevicesAndFoldersAreNoTaskFiles)
{
    const std::string fifo = (dir_ / "pipe.beam").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo, "это канал (FIFO), а не обычный файл"},
        {"/dev/zero", "это устройство, а не обычный файл"},
        {dir_.string(), "это папка, а не файл"},
    };
    for (const auto& c : cases) {
        const BatchOutput r = RunBeam({"--batch", c.path});
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_EQ(r.err, "Невозможно прочитать файл \"" + c.path + "\"!\n" + c.reason + "\n");
    }
}

TEST_F(Hardening, HugeTaskFileIsNotRead)
{
    const std::string path = (dir_ / "huge.beam").string();
    {
        std::ofstream(path).put('x');
    }
    fs::resize_file(path, static_cast<std::uintmax_t>(kMaxTextFileBytes) + 1);  // sparse: no disk used
    const BatchOutput r = RunBeam({"--batch", path});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(TooLargeFileError(kMaxTextFileBytes)), std::string::npos) << r.err;
}

// A paired section whose doubled Jx does not fit used to abort the program.
TEST_F(Hardening, ExceptionsEndInExitTwo)
{
    const BatchOutput r = RunBeam({"--batch", Spoiled({{29, "461168601842739"}}), "--x2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with("Ошибка! ")) << r.err;
    EXPECT_TRUE(r.out.empty());
}

// A catalogue beyond the size limit is skipped with its own red line; when
// nothing loads, each file's reason precedes the summary.
TEST_F(Hardening, CataloguesThatCannotLoadSayWhy)
{
    const std::string good = Catalogue("a.srt", SrtLines(NewSrtFile()));
    const fs::path huge = dir_ / "cat" / "b.srt";
    {
        std::ofstream(huge).put('x');
    }
    fs::resize_file(huge, static_cast<std::uintmax_t>(kMaxSrtFileBytes) + 1);
    const std::string task = (std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam");
    BatchOutput r = RunBeam({"--batch", task, "--select", "--sortaments", good, "--json"});
    EXPECT_NE(r.out.find("Ошибка чтения файла сортамента: " + TooLargeFileError(kMaxSrtFileBytes) +
                         ", Файл сортамента: b.srt"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Мой сортамент"), std::string::npos);  // the good one still loads

    fs::remove(dir_ / "cat" / "a.srt");
    Catalogue("c.srt", {"Имя", "Name", "1", "Name", "cols", "A", "1 1 x 1 1"});
    Catalogue("d.srt", {"", "Name", "1", "Name", "cols", "A", "1 1 1 1 1"});
    Catalogue("e.srt", {"Отрицательный", "Name", "1", "Name", "cols", "A", "1 -1 1 1 1"});
    r = RunBeam({"--batch", task, "--select", "--sortaments", good});
    EXPECT_EQ(r.status, 2);
    const std::string expected = "Ошибка чтения файла сортамента: " + TooLargeFileError(kMaxSrtFileBytes) +
        ", Файл сортамента: b.srt\n"
        "Ошибка чтения элемента: A, Позиция элемента: 0, Наименование сортамента: Имя, Файл сортамента: c.srt\n"
        "Ошибка чтения элемента: A, Позиция элемента: 0, Наименование сортамента: Отрицательный, Файл сортамента: "
        "e.srt\n"
        "Файл сортамента: d.srt: нет наименования в строке 1\n"
        "Нет ни одного сортамента в \"" +
        good + "\"\n";
    EXPECT_EQ(r.err, expected);
}

// The most the reader takes is read; the loads at their limit solve (the
// time of a solve at the support limit is the benchmarks' business).
TEST_F(Hardening, TasksAtTheLimitsAreTaken)
{
    const auto task = [this](int pairs) {
        // Clamped ends, a support every 20 mm and a hinge between each two.
        std::string supports, hinges, loads;
        for (int i = 1; i <= pairs; ++i) {
            supports += (i > 1 ? "," : "") + std::to_string(20 * i);
            hinges += (i > 1 ? "," : "") + std::to_string(20 * i + 10);
        }
        for (int k = 1; k <= kMaxLoads; ++k) loads += "0\r\n-1\r\n" + std::to_string(k) + ",-\r\n";
        std::vector<std::string> lines = SplitLines(ReadBytes(std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam"));
        lines[10] = "mm";
        lines[12] = "0";
        lines[13] = "0";
        lines[14] = supports;
        lines[15] = hinges;
        lines[16] = std::to_string(kMaxLoads);
        const std::string path = (dir_ / "big.beam").string();
        WriteBytes(path,
                   JoinCrLf({lines.begin(), lines.begin() + 17}) + loads + JoinCrLf({lines.begin() + 23, lines.end()}));
        return path;
    };
    TBeamTask read;
    MessageLog log;
    std::string reason;
    ASSERT_EQ(LoadTaskFile(task(kMaxSupportsAndHinges / 2), read, log, &reason), LoadOutcome::Ok) << reason;
    EXPECT_EQ(read.Supports.size() + read.Hinges.size(), static_cast<std::size_t>(kMaxSupportsAndHinges));
    EXPECT_EQ(read.Loads.size(), static_cast<std::size_t>(kMaxLoads));

    const BatchOutput r = RunBeam({"--batch", task(50), "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"solution\":true"), std::string::npos);
}

// Typed in the window or built by a command, a task beyond the limits gets
// a message instead of a solve.
TEST(AnalysisLimits, TooManyElementsAreRefused)
{
    TBeamTask t;
    t.U.edL = LengthUnit("mm");
    for (int i = 1; i <= kMaxSupportsAndHinges + 1; ++i) AddSupport(t, i);
    BeamAnalysis a;
    MessageLog log;
    a.RunExecute(t, log);
    EXPECT_FALSE(a.HasSolution());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Text, "Ошибка! Слишком много опор и шарниров: 1001 (не более 1000)");

    TBeamTask loads;
    for (int k = 0; k <= kMaxLoads; ++k) AddLoad(loads, TNagrType::ntF, -1, 0, 1000, 0);
    log.clear();
    a.RunExecute(loads, log);
    EXPECT_FALSE(a.HasSolution());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Text, "Ошибка! Слишком много нагрузок: 10001 (не более 10000)");
}

// Empty values and options that would do nothing are refused before any work.
TEST_F(Hardening, EmptyAndIdleOptionsAreRefused)
{
    const std::string task = std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam";
    const std::string user = SteelGradeNames().at(kUserGrade);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--html", ""}, "Пустое значение у --html."},
        {{"--odt", ""}, "Пустое значение у --odt."},
        {{"--pdf", ""}, "Пустое значение у --pdf."},
        {{"--select", "--catalogue", ""}, "Пустое значение у --catalogue."},
        {{"--select", "--sortaments", ""}, "Пустое значение у --sortaments."},
        {{"--steel", ""}, "Пустое значение у --steel."},
        {{"--at", ""}, "Пустое значение у --at."},
        {{"--catalogue", "Мой сортамент"}, "--catalogue действует только вместе с --select."},
        {{"--ry", "240"}, "--ry действует только с маркой стали \"" + user + "\" (--steel " + user + ")."},
        {{"--steel", "C245", "--ry", "240"},
         "--ry действует только с маркой стали \"" + user + "\" (--steel " + user + ")."},
        {{"--short"}, "--short действует только вместе с --report."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--batch", task};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const BatchOutput r = RunBeam(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.out.empty()) << c.message;
        EXPECT_EQ(r.err, c.message + "\n");
    }
    // The same options where they act.
    EXPECT_EQ(RunBeam({"--batch", task, "--report", "--short"}).status, 0);
    EXPECT_EQ(RunBeam({"--batch", task, "--steel", user, "--ry", "240"}).status, 0);
    // An empty file name is no task.
    EXPECT_EQ(RunBeam({"--batch", ""}).status, 2);
}

// Catalogues left out of a selection that goes on are each named on stderr,
// whatever the output: pipes, devices and folders named like one, and one
// refused for a negative value.
TEST_F(Hardening, EverySkippedCatalogueIsNamed)
{
    const std::string cat = Catalogue("a.srt", SrtLines(NewSrtFile()));
    Catalogue("e.srt", {"Отрицательный", "Name", "1", "Name", "cols", "A", "1 -1 1 1 1"});
    ASSERT_EQ(::mkfifo((dir_ / "cat" / "b.srt").c_str(), 0644), 0);
    fs::create_directory(dir_ / "cat" / "c.srt");
    fs::create_symlink("/dev/zero", dir_ / "cat" / "d.srt");
    const std::string task = std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam";
    for (const bool json : {false, true}) {
        std::vector<std::string> args = {"--batch", task, "--select", "--sortaments", cat};
        if (json) args.push_back("--json");
        const BatchOutput r = RunBeam(args);
        EXPECT_NE(r.status, 2) << r.err;
        for (const char* name : {"b.srt", "c.srt", "d.srt", "e.srt"})
            EXPECT_NE(r.err.find(std::string("Файл сортамента: ") + name), std::string::npos) << name << "\n" << r.err;
    }
}

// Names from a task reach the terminal without their control characters.
TEST_F(Hardening, TheReportCarriesNoEscapeSequences)
{
    const BatchOutput r =
        RunBeam({"--batch", Spoiled({{3, EncodeCp1251("Склад \x1b[2J\x1b]0;title\x07 №1")}}), "--report"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    EXPECT_NE(r.out.find("Склад ?[2J?]0;title? №1"), std::string::npos) << r.out;
}

TEST(ControlChars, OnlyControlsAreReplaced)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"abc\tdef\r\n", "abc\tdef\r\n"},
        {"\x1b[31mred", "?[31mred"},
        {"a\x7f\x01"
         "b",
         "a??b"},
        {"\xc2\x9b"
         "1m",
         "?1m"},                   // the one-character CSI
        {"Ёж «€» ✓", "Ёж «€» ✓"},  // letters and signs stay
        {"\xc2\xa0", "\xc2\xa0"},  // a no-break space is no control
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceControlChars(c.in), c.out) << c.in;
}

// A file name that is not UTF-8 names an existing task: it is opened by its bytes.
TEST_F(Hardening, TaskNamesAreBytes)
{
    const std::string path = (dir_ / "задача-\xff\xfe.beam").string();
    WriteBytes(path, ReadBytes(std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam"));
    const BatchOutput r = RunBeam({"--batch", path, "--report"});
    EXPECT_EQ(r.status, 0) << r.err;
}
