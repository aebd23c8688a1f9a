// What the batch mode writes when its input is hostile or its output fails:
// a refusal naming the line, never a silent wrong value; valid UTF-8 in JSON;
// no control character on the terminal; a failed write never taken for a
// result.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/batch/batch.h"
#include "app/batch/batchstreams.h"
#include "app/batch/jsonwriter.h"
#include "app/files/taskfile.h"
#include "model/limits.h"
#include "model/safefile.h"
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

const std::string kTask = std::string(BEAM_EXAMPLES_DIR) + "/two-spans.beam";

class HardeningIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
            ("beam-hardening-io-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // two-spans.beam (12 m, support at 6 m) with the lines after the section:
    // restraint kind, points, load level, weak-axis data.
    std::string WithStability(const std::string& points, const std::string& weak, const std::string& name = "task.beam")
    {
        std::vector<std::string> lines = SplitLines(ReadBytes(kTask));
        lines.insert(lines.end(), {"2", points, "0", weak});
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << JoinCrLf(lines);
        return path;
    }
    std::string Copy(const std::string& name)
    {
        const std::string path = (dir_ / name).string();
        fs::copy_file(kTask, path);
        return path;
    }

    fs::path dir_;
};

}  // namespace

// A restraint point is an integer the program wrote, nothing else, and the
// points have a limit; the weak-axis line holds a section that can exist.
TEST_F(HardeningIo, RestraintAndWeakAxisLinesAreReadWhole)
{
    const std::string good = "270\t125\t9.8\t260\t11\t0\t10.92";
    const struct {
        std::string points, weak;
        std::string reason;  // "" when read
    } cases[] = {
        {"3000", good, ""},
        {"3e3", good, "строка 34: точка закрепления \"3e3\" не целое число"},
        {"3000abc", good, "строка 34: точка закрепления \"3000abc\" не целое число"},
        {"1500,3000.5", good, "строка 34: точка закрепления \"3000.5\" не целое число"},
        {"3000", "270\t125\t9.8\t260\t11\t0\t10.92", ""},
        {"3000", "19.7\t125\t9.8\t260\t11\t0\t10.92", ""},
        {"3000", "19.6\t125\t9.8\t260\t11\t0\t10.92",
         "строка 36: данные сечения из плоскости: h = 19.6 мм не больше 2·tf = 19.6 мм"},
        {"3000", "13\t125\t9.8\t260\t11\t0\t10.92",
         "строка 36: данные сечения из плоскости: h = 13 мм не больше 2·tf = 19.6 мм"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points + " / " + c.weak);
        TBeamTask read;
        MessageLog log;
        std::string reason;
        const LoadOutcome outcome = LoadTaskFile(WithStability(c.points, c.weak), read, log, &reason);
        if (c.reason.empty()) {
            EXPECT_EQ(outcome, LoadOutcome::Ok) << reason;
        } else {
            EXPECT_EQ(outcome, LoadOutcome::Unreadable);
            EXPECT_EQ(reason, c.reason);
        }
    }
}

TEST_F(HardeningIo, RestraintPointsHaveALimit)
{
    const auto points = [](int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += (i > 1 ? "," : "") + std::to_string(10 * i);
        return text;
    };
    TBeamTask read;
    MessageLog log;
    std::string reason;
    ASSERT_EQ(LoadTaskFile(WithStability(points(kMaxRestraintPoints), ""), read, log, &reason), LoadOutcome::Ok)
        << reason;
    EXPECT_EQ(read.Restraint.Points.size(), static_cast<std::size_t>(kMaxRestraintPoints));
    EXPECT_EQ(LoadTaskFile(WithStability(points(kMaxRestraintPoints + 1), ""), read, log, &reason),
              LoadOutcome::Unreadable);
    EXPECT_EQ(reason, "строка 34: точек закрепления 1001, больше 1000");
}

// A line of megabytes is quoted by its start only; the line number and the
// reason stay whole.
TEST_F(HardeningIo, LongLinesAreCutInMessages)
{
    std::vector<std::string> lines = SplitLines(ReadBytes(kTask));
    const std::string longLine(2 * 1024 * 1024, '7');
    for (const int line : {2, 7, 10, 19, 28}) {
        SCOPED_TRACE(line);
        std::vector<std::string> spoiled = lines;
        spoiled[static_cast<std::size_t>(line - 1)] = "x" + longLine;
        const std::string path = (dir_ / "long.beam").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << JoinCrLf(spoiled);
        const BatchOutput r = RunBeam({"--batch", path});
        EXPECT_EQ(r.status, 2);
        EXPECT_LT(r.err.size(), 600u);
        EXPECT_NE(r.err.find("строка " + std::to_string(line) + ": "), std::string::npos) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find("x777"), std::string::npos) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find("…"), std::string::npos);
    }
}

// "--batch --json" names no task file "--json"; the same for every option
// that takes a value.
TEST_F(HardeningIo, AnOptionIsNoValue)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--batch", "--json"}, "Нет значения у --batch: за ним идёт параметр --json."},
        {{"--batch", "--report", kTask}, "Нет значения у --batch: за ним идёт параметр --report."},
        {{"--batch", kTask, "--html", "--json"}, "Нет значения у --html: за ним идёт параметр --json."},
        {{"--batch", kTask, "--at", "--report"}, "Нет значения у --at: за ним идёт параметр --report."},
    };
    for (const auto& c : cases) {
        const BatchOutput r = RunBeam(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_TRUE(r.out.empty());
    }
    // A file of that name is "./--json".
    Copy("--json");
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const BatchOutput r = RunBeam({"--batch", "./--json", "--json"});
    fs::current_path(before);
    EXPECT_EQ(r.status, 0) << r.err;
}

// Several files with --report: each report under its file's name, in order.
TEST_F(HardeningIo, EachReportIsHeadedByItsFile)
{
    const std::string a = Copy("a.beam"), b = Copy("b.beam"), c = Copy("c.beam");
    const BatchOutput r = RunBeam({"--batch", a, b, c, "--report"});
    ASSERT_EQ(r.status, 0) << r.err;
    const BatchOutput one = RunBeam({"--batch", a, "--report"});
    // One file: as before, no heading.
    EXPECT_EQ(one.out.find("Файл данных \""), std::string::npos);
    std::size_t at = 0;
    for (const std::string& f : {a, b, c}) {
        const std::size_t head = r.out.find("Файл данных \"" + f + "\"\r\n", at);
        ASSERT_NE(head, std::string::npos) << f;
        at = head + 1;
    }
    // Each heading is followed by that file's report whole (its time of day aside).
    const std::string head = "Файл данных \"" + a + "\"\r\n";
    const std::size_t next = r.out.find("\r\nФайл данных \"" + b);
    ASSERT_EQ(r.out.rfind(head, 0), 0u);
    const std::string first = r.out.substr(head.size(), next - head.size());
    const auto lineCount = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    EXPECT_EQ(lineCount(first), lineCount(one.out));
    // Past its first line, which says the time of day, the report is the one of the file alone.
    const auto body = [](const std::string& t) { return t.substr(t.find('\n') + 1); };
    EXPECT_EQ(body(one.out).rfind(body(first), 0), 0u);
}

// JSON is UTF-8 whatever the bytes of a file name: a parser takes every line.
TEST_F(HardeningIo, JsonIsUtf8WhateverTheFileName)
{
    const std::string bad = Copy("\xff\xfe.beam");
    const std::string missing = (dir_ / "\xc0\xaf-missing.beam").string();
    const BatchOutput r = RunBeam({"--batch", bad, missing, "--json"});
    EXPECT_EQ(r.status, 2);
    std::istringstream lines(r.out);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        QJsonParseError e{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &e);
        ASSERT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString();
        EXPECT_TRUE(doc.object()["file"].toString().contains(QChar(0xFFFD)));
    }
    EXPECT_EQ(n, 2);
}

// Against Qt's decoder: whatever the bytes, the escaped text is UTF-8, and a
// text that already is keeps every character.
TEST(JsonUtf8, EscapedTextIsValidUtf8)
{
    const auto valid = [](const std::string& s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUtf8().toStdString() == s;
    };
    const struct {
        std::string in;
        bool kept;
    } fixed[] = {
        {"Ёж €", true},
        {"\xf0\x9f\x98\x80", true},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xc0\xaf", false},      // overlong "/"
        {"\xed\xa0\x80", false},  // a surrogate
        {"\xf4\x90\x80\x80", false},
        {"\xe2\x82", false},
        {"\xff", false},
        {"a\x80z", false},
    };
    for (const auto& c : fixed) {
        const std::string out = JsonEscape(c.in);
        EXPECT_TRUE(valid(out)) << c.in;
        EXPECT_EQ(out == c.in, c.kept) << c.in;
        EXPECT_EQ(valid(c.in), c.kept) << "the oracle itself";
    }
    std::mt19937 gen(31);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        for (int k = length(gen); k > 0; --k) {
            const int b = byte(gen);
            // Enough plain text that valid sequences occur, none needing an escape.
            s += static_cast<char>(b < 32 || b == '"' || b == '\\' ? 'a' : b);
        }
        const std::string out = JsonEscape(s);
        ASSERT_TRUE(valid(out)) << i;
        if (valid(s)) {
            ASSERT_EQ(out, s) << i;
        }
    }
}

// No control character from a name reaches the terminal: stderr, and stdout
// where it is text.
TEST_F(HardeningIo, ControlCharactersNeverReachTheTerminal)
{
    const std::string esc = (dir_ / "a\x1b[2J\x07.beam").string();
    BatchOutput r = RunBeam({"--batch", esc});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);
    EXPECT_NE(r.err.find("a?[2J?.beam"), std::string::npos) << r.err;
    // Line by line, and nothing lost: the text is that of a plain stream but for the controls.
    std::ostringstream plain, filtered;
    {
        TTerminalText text(filtered);
        std::ostream to(&text);
        for (const std::string piece : {"ab\x1b", "c\nd", "e\x07\n\xc2", "\x9b", "z"}) {
            to << piece;
            plain << piece;
        }
    }
    EXPECT_EQ(filtered.str(), ReplaceControlChars(plain.str()));
    EXPECT_EQ(filtered.str(), "ab?c\nde?\n?z");

    // A catalogue whose names carry escapes: the list of --catalogue and the
    // selection's text.
    fs::create_directories(dir_ / "cat");
    std::ofstream(dir_ / "cat" / "a.srt", std::ios::binary)
        << EncodeCp1251("Кат\x1b]0;x\x07\r\nCat\r\n1\r\nName\r\ncols\r\nЭл\x1b[31m\r\n1\t1\t1\t1\t1\r\n");
    const std::string cat = (dir_ / "cat").string();
    r = RunBeam({"--batch", kTask, "--select", "--sortaments", cat, "--catalogue", "нет такого"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Кат?]0;x?"), std::string::npos) << r.err;
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--json"}, {"--report"}}) {
        std::vector<std::string> args = {"--batch", kTask, "--select", "--sortaments", cat};
        args.insert(args.end(), extra.begin(), extra.end());
        r = RunBeam(args);
        for (const std::string* s : {&r.out, &r.err}) {
            EXPECT_EQ(s->find('\x1b'), std::string::npos) << *s;
            EXPECT_EQ(s->find('\x07'), std::string::npos) << *s;
        }
    }
    // In JSON the character is escaped, not lost.
    r = RunBeam({"--batch", kTask, "--select", "--sortaments", cat, "--json"});
    EXPECT_NE(r.out.find("\\u001b"), std::string::npos);
}

namespace {

// RunBatchOnStdout in a child whose stdout is `out` (opened by `open`), under
// a file-size limit when `limit` > 0: its status and stderr.
BatchOutput InChild(const std::vector<std::string>& args, const std::string& out, rlim_t limit = 0)
{
    std::fflush(nullptr);
    std::cout.flush();
    int errPipe[2];
    if (::pipe(errPipe) != 0) return {-1, {}, {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(errPipe[0]);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(errPipe[1], 2);
        if (limit > 0) {
            const rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &rl);
        }
        // As the programs start: the default action of SIGXFSZ kills.
        std::signal(SIGXFSZ, SIG_DFL);
        ::_exit(RunBatchOnStdout(args));
    }
    ::close(errPipe[1]);
    BatchOutput r{-1, {}, {}};
    char buf[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<std::size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

}  // namespace

// A full device or a file-size limit: a message and status 2, never 0 with
// a cut output.
TEST_F(HardeningIo, FailedOutputIsNoSuccess)
{
    const std::string normal = (dir_ / "out.json").string();
    const BatchOutput ok = InChild({"--batch", kTask, "--json"}, normal);
    ASSERT_EQ(ok.status, 0) << ok.err;
    const std::string whole = ReadBytes(normal);
    ASSERT_GT(whole.size(), 2048u);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"--batch", kTask, "--json"},
                                                 {"--batch", kTask, "--report"},
                                                 {"--batch", kTask, kTask, kTask, "--json"}}) {
        if (fs::exists("/dev/full")) {
            const BatchOutput full = InChild(args, "/dev/full");
            EXPECT_EQ(full.status, 2) << args.back();
            EXPECT_NE(full.err.find("Ошибка записи в стандартный вывод: " + SystemErrorText(ENOSPC) + "\n"),
                      std::string::npos)
                << full.err;
        }
        const std::string limited = (dir_ / "limited.out").string();
        const BatchOutput cut = InChild(args, limited, 1024);
        EXPECT_EQ(cut.status, 2) << args.back() << ": " << cut.err;
        EXPECT_NE(cut.err.find("Ошибка записи в стандартный вывод: " + SystemErrorText(EFBIG) + "\n"),
                  std::string::npos)
            << cut.err;
        EXPECT_LE(fs::file_size(limited), 1024u);
    }
}
