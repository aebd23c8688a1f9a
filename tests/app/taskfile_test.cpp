#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/files/taskfile.h"
#include "model/textfile.h"

using namespace beam;
namespace fs = std::filesystem;

namespace {

class TaskFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
            ("beam-taskfile-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    static TBeamTask Sample(char sep)
    {
        TBeamTask t;
        t.U.decSep = sep;
        t.U.edL = LengthUnit("m");
        t.U.edS = ForceUnit("kN");
        t.Names = {"Проект, \"первый\"", "Объект", "Балка Б-1"};
        t.AppliedNames = t.Names;
        t.L = 9000;
        t.E = 210000;
        t.Progib = 200;
        t.FSgn = -1;
        t.gC = Currency::FromValue(0.95L);
        t.LeftFix = 0;
        t.RightFix = 2;
        AddSupport(t, 1500);
        AddSupport(t, 6000);
        AddHinge(t, 4500);
        AddLoad(t, TNagrType::ntF, -10, 0, 2250, 0);
        AddLoad(t, TNagrType::ntM, 5, 0, 3000, 0);
        AddLoad(t, TNagrType::ntQ, -2.5L, -2.5L, 0, 9000);
        AddLoad(t, TNagrType::ntQtr, -1, -3.25L, 1500, 4500);
        t.SelfWeight = true;
        t.Paired = true;
        t.CurrentElement = {"Двутавры",
                            "30 x 2",
                            Currency::FromValue(73),
                            Currency::FromValue(14160),
                            Currency::FromValue(944),
                            Currency::FromValue(536),
                            Currency::FromValue(13.0001L)};
        t.CurrentElement.Doubled = true;
        return t;
    }

    fs::path dir_;
};

std::string ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return EncodeCp1251(s);
}

}  // namespace

TEST(CommaText, QuotingRules)
{
    struct Case {
        std::vector<std::string> items;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"1.5", "-"}, "1.5,-"},
        {{"1,5", "-"}, "\"1,5\",-"},
        {{"a b", "say \"hi\""}, "\"a b\",\"say \"\"hi\"\"\""},
        {{""}, "\"\""},
        {{"3", "", "4"}, "3,,4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCommaText(c.items), c.text);
        EXPECT_EQ(FromCommaText(c.text), c.items) << c.text;
    }
    // Readers are lenient about blanks and a trailing comma.
    EXPECT_EQ(FromCommaText("  1 , 2 "), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(FromCommaText("1,"), (std::vector<std::string>{"1", ""}));
    EXPECT_EQ(FromCommaText("\"open"), (std::vector<std::string>{"open"}));
}

TEST_F(TaskFileTest, WrittenAndReadBackUnderBothSeparators)
{
    for (char writeSep : {',', '.'}) {
        for (char readSep : {',', '.'}) {
            SCOPED_TRACE(std::string("written with ") + writeSep + ", read with " + readSep);
            const TBeamTask saved = Sample(writeSep);
            std::string error;
            ASSERT_TRUE(SaveTaskFile(Path("t.beam"), saved, error)) << error;

            TBeamTask read;
            read.U.decSep = readSep;
            MessageLog log;
            ASSERT_EQ(LoadTaskFile(Path("t.beam"), read, log), LoadOutcome::Ok);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].Text, "Файл данных \"" + Path("t.beam") + "\" успешно прочитан.");
            EXPECT_EQ(log[0].Style, MsgStyle::Bold);

            TBeamTask expected = saved;
            expected.U.decSep = readSep;
            // Coordinates come back in the reader's separator; load rows exactly as written.
            expected.Supports.clear();
            expected.Hinges.clear();
            AddSupport(expected, 1500);
            AddSupport(expected, 6000);
            AddHinge(expected, 4500);
            EXPECT_EQ(read, expected);
            if (writeSep == readSep) {
                EXPECT_EQ(read, saved);
            }
        }
    }
}

TEST_F(TaskFileTest, LayoutOfTheLines)
{
    TBeamTask t = Sample('.');
    t.Supports.clear();
    t.Hinges.clear();
    t.Loads.clear();
    AddSupport(t, 3000);
    AddLoad(t, TNagrType::ntF, 10, 0, 1500, 0);
    const std::vector<std::string> lines = TaskToLines(t);
    ASSERT_EQ(lines.size(), 30u + 3);  // the last four: restraint and weak-axis data
    EXPECT_EQ(lines[0], "//Do not manual modify!");
    EXPECT_EQ(lines[1], "//Beam - 3.3");
    EXPECT_EQ(lines[9], "0.95");
    const std::vector<std::string> middle(lines.begin() + 12, lines.begin() + 20);
    EXPECT_EQ(middle, (std::vector<std::string>{"0", "2", "3", "", "1", "0", "10", "1.5,-"}));
    EXPECT_EQ(lines[20], "TRUE");
    EXPECT_EQ(lines[24], "73");
    EXPECT_EQ(lines[28], "13.0001");

    TBeamTask empty = Sample(',');
    empty.Supports.clear();
    empty.Hinges.clear();
    empty.Loads.clear();
    const std::vector<std::string> e = TaskToLines(empty);
    ASSERT_EQ(e.size(), 30u);
    EXPECT_EQ(e[14], "");
    EXPECT_EQ(e[15], "");
    EXPECT_EQ(e[16], "0");
    EXPECT_EQ(e[17], "TRUE");
    EXPECT_EQ(e[9], "0,95");
}

TEST_F(TaskFileTest, FileIsWindows1251WithCrLf)
{
    std::string error;
    ASSERT_TRUE(SaveTaskFile(Path("t.beam"), Sample(','), error));
    const std::string bytes = ReadBytes(Path("t.beam"));
    EXPECT_EQ(bytes.substr(0, 25), "//Do not manual modify!\r\n");
    EXPECT_NE(bytes.find("\xcf\xf0\xee\xe5\xea\xf2"), std::string::npos);  // "Проект" in windows-1251
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(TaskFileTest, WrongVersionChangesNothing)
{
    std::vector<std::string> lines = TaskToLines(Sample('.'));
    lines[1] = "//Beam - 3.2";
    WriteBytes(Path("old.beam"), Join(lines));
    TBeamTask task = Sample(',');
    task.L = 1234;
    const TBeamTask before = task;
    MessageLog log;
    EXPECT_EQ(LoadTaskFile(Path("old.beam"), task, log), LoadOutcome::WrongVersion);
    EXPECT_EQ(task, before);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Text, "Ошибка! Неверная версия файла данных! Версия файла: //Beam - 3.2, версия программы: 3.3");
    EXPECT_EQ(log[0].Style, MsgStyle::Error);
}

TEST_F(TaskFileTest, UnreadableFilesResetTheTask)
{
    const std::vector<std::string> good = TaskToLines(Sample('.'));
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases;
    cases.push_back({"ends after line 12", {good.begin(), good.begin() + 12}});
    cases.push_back({"empty", {}});
    // One line of a good file spoiled; -1 is the last line.
    struct Spoil {
        const char* name;
        int line;
        const char* text;
    };
    const Spoil spoils[] = {
        {"length not a number", 5, "six metres"},
        {"support not a number", 14, "1.5,x"},
        {"force caption not a number", 18, "ten"},
        {"section value", -1, "5,5,5"},
        {"negative load count", 16, "-1"},
        {"count beyond the file", 16, "2000000000"},
        {"coordinate out of range", 14, "99999999999"},
        {"axis sign 7", 8, "7"},
        {"axis sign 0", 8, "0"},
    };
    for (const Spoil& sp : spoils) {
        auto lines = good;
        lines[sp.line < 0 ? lines.size() - 1 : static_cast<std::size_t>(sp.line)] = sp.text;
        cases.push_back({sp.name, lines});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("bad.beam"), Join(c.lines));
        TBeamTask task = Sample(',');
        task.Paired = false;
        const TS section = task.CurrentElement;
        MessageLog log;
        EXPECT_EQ(LoadTaskFile(Path("bad.beam"), task, log), LoadOutcome::Unreadable);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].Text, "Невозможно прочитать файл \"" + Path("bad.beam") + "\"!");
        EXPECT_EQ(log[0].Style, MsgStyle::Error);
        EXPECT_EQ(task.L, 6000);
        EXPECT_EQ(task.U.edL.txt, "mm");
        EXPECT_EQ(task.U.edS.txt, "kN");
        EXPECT_EQ(task.E, 206000);
        EXPECT_EQ(task.Progib, 250);
        EXPECT_EQ(task.FSgn, 1);
        EXPECT_EQ(task.gC, Currency::FromRaw(8000));
        EXPECT_EQ(task.LeftFix, 1);
        EXPECT_EQ(task.RightFix, 1);
        EXPECT_TRUE(task.Supports.empty() && task.Hinges.empty() && task.Loads.empty());
        EXPECT_EQ(task.Names.Project, " ");
        EXPECT_EQ(task.AppliedNames.Structure, " ");
        // The switches and the section keep what they had before the read.
        EXPECT_TRUE(task.SelfWeight);
        EXPECT_FALSE(task.Paired);
        EXPECT_EQ(task.CurrentElement, section);
    }

    TBeamTask task;
    MessageLog log;
    EXPECT_EQ(LoadTaskFile(Path("missing.beam"), task, log), LoadOutcome::Unreadable);
}

// Values the program never writes: each edit of a good file (9 m beam,
// units m and kN, supports at 1.5 and 6 m, a hinge at 4.5 m; loads F at
// 2.25, M at 3, q over 0..9 and a trapezoid over 1.5..4.5) is refused with
// the Part's message, the task reset, and the line and reason given apart.
TEST_F(TaskFileTest, RefusedValuesNameTheLineAndTheReason)
{
    const std::vector<std::string> good = TaskToLines(Sample('.'));
    ASSERT_EQ(good.size(), 42u);
    std::string manySupports;
    for (int i = 1; i <= 1000; ++i)
        manySupports += (i > 1 ? "," : "") + std::to_string(i) + "e-3";  // with the hinge: 1001
    struct Case {
        std::vector<std::pair<int, std::string>> edits;  // line (from 1) and its new text
        const char* reason;
    };
    const Case cases[] = {
        {{{6, "-6000"}}, "строка 6: длина балки -6000 мм вне пределов 3…10000001 мм"},
        {{{6, "2"}}, "строка 6: длина балки 2 мм вне пределов 3…10000001 мм"},
        {{{7, "0"}}, "строка 7: модуль упругости 0 МПа вне пределов 1…10000000 МПа"},
        {{{8, "-250"}}, "строка 8: предельный прогиб L/n: n = -250 вне пределов 10…10000"},
        {{{9, "7"}}, "строка 9: направление оси Y 7, не 1 и не -1"},
        {{{10, "0"}}, "строка 10: коэффициент условий работы 0 вне пределов 0.1…1.5"},
        {{{10, "x"}}, "строка 10: \"x\" не число"},
        {{{13, "3"}}, "строка 13: закрепление конца 3, не 0, 1 или 2"},
        {{{14, "-1"}}, "строка 14: закрепление конца -1, не 0, 1 или 2"},
        {{{6, "6000"}, {15, "9"}}, "строка 15: опора 9000 мм вне балки 6000 мм"},
        {{{15, "0"}}, "строка 15: опора 0 мм вне балки 9000 мм"},
        {{{15, "1.5,1.50"}}, "строка 15: опора 1500 мм указана дважды"},
        {{{16, "4.5,-1"}}, "строка 16: шарнир -1000 мм вне балки 9000 мм"},
        {{{16, "4.5,9"}}, "строка 16: шарнир 9000 мм вне балки 9000 мм"},
        {{{15, manySupports}}, "строка 16: опор и шарниров больше 1000"},
        {{{17, "10001"}}, "строка 17: число нагрузок 10001 вне пределов 0…10000"},
        {{{18, "7"}}, "строка 18: нагрузка 1: неизвестный вид 7"},
        {{{19, "2e10"}}, "строка 19: нагрузка 1: значение больше 10000000000"},
        {{{19, "ten"}}, "строка 19: нагрузка 1: значение \"ten\" не читается"},
        {{{20, "15,-"}}, "строка 20: нагрузка 1: привязка 15000 мм вне балки 9000 мм"},
        {{{20, ""}}, "строка 20: нагрузка 1: нет привязки"},
        {{{26, "0,12"}}, "строка 26: нагрузка 3: привязка 12000 мм вне балки 9000 мм"},
        {{{26, "5,2"}}, "строка 26: нагрузка 3: конец 2000 мм не правее начала 5000 мм"},
        {{{29, "3,3"}}, "строка 29: нагрузка 4: конец 3000 мм не правее начала 3000 мм"},
        {{{26, "0"}}, "строка 26: нагрузка 3: нет привязки"},
        {{{34, "-73"}}, "строка 34: масса q сечения -73 < 0"},
        {{{38, "-1"}}, "строка 38: tст сечения -1 < 0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        for (const auto& [line, text] : c.edits) lines[static_cast<std::size_t>(line - 1)] = text;
        SCOPED_TRACE(c.reason);
        WriteBytes(Path("bad.beam"), Join(lines));
        TBeamTask task = Sample(',');
        MessageLog log;
        std::string reason;
        EXPECT_EQ(LoadTaskFile(Path("bad.beam"), task, log, &reason), LoadOutcome::Unreadable);
        EXPECT_EQ(reason, c.reason);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].Text, "Невозможно прочитать файл \"" + Path("bad.beam") + "\"!");
        EXPECT_EQ(task.L, 6000);
        EXPECT_TRUE(task.Supports.empty() && task.Loads.empty());
    }

    // The bounds themselves are values the program writes.
    std::vector<std::string> edge = good;
    edge[5] = "3";
    edge[6] = "10000000";
    edge[7] = "10";
    edge[9] = "1.5";
    edge[14] = "";
    edge[15] = "";
    edge[16] = "0";
    edge.erase(edge.begin() + 17, edge.begin() + 29);
    WriteBytes(Path("edge.beam"), Join(edge));
    TBeamTask task;
    MessageLog log;
    std::string reason;
    EXPECT_EQ(LoadTaskFile(Path("edge.beam"), task, log, &reason), LoadOutcome::Ok) << reason;
}

TEST_F(TaskFileTest, LenientReading)
{
    std::vector<std::string> lines = TaskToLines(Sample('.'));
    lines[5] = "  9000 mm";  // an integer line may carry anything after the number
    lines[10] = "furlong";   // an unknown unit converts with factor 1
    lines[14] = "1500,6000";
    lines[15] = "";
    lines[17 + 3 * 4] = "true";  // only the exact "TRUE" checks the switch
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\n";  // LF alone is a line end too
    WriteBytes(Path("t.beam"), EncodeCp1251(bytes));
    TBeamTask task;
    MessageLog log;
    ASSERT_EQ(LoadTaskFile(Path("t.beam"), task, log), LoadOutcome::Ok);
    EXPECT_EQ(task.L, 9000);
    EXPECT_EQ(task.U.edL.val, 1.0L);
    EXPECT_EQ(TextsOf(task.Supports), (std::vector<std::string>{"1500", "6000"}));
    EXPECT_TRUE(task.Hinges.empty());
    EXPECT_FALSE(task.SelfWeight);
}

TEST_F(TaskFileTest, NoLoadsReadBack)
{
    for (const bool selfWeight : {false, true}) {
        TBeamTask saved = Sample('.');
        saved.Loads.clear();
        saved.SelfWeight = selfWeight;
        std::string error;
        ASSERT_TRUE(SaveTaskFile(Path("t.beam"), saved, error)) << error;
        TBeamTask read;
        read.U.decSep = '.';
        MessageLog log;
        ASSERT_EQ(LoadTaskFile(Path("t.beam"), read, log), LoadOutcome::Ok);
        // The count 0 is followed at once by the switches, which must not be taken for a load.
        EXPECT_TRUE(read.Loads.empty());
        EXPECT_EQ(read.SelfWeight, selfWeight);
        EXPECT_EQ(read, saved);
    }
}

// The file keeps no flag for a doubled section: a paired task stores it
// doubled under a marked name. A name that carries the marker of its own
// (a catalogue element "X x 2") must not pass for a doubled one.
TEST_F(TaskFileTest, DoubledSectionIsToldFromTheSwitchAndTheMarker)
{
    const struct {
        bool paired;
        const char* name;
        bool doubled;
    } cases[] = {
        {true, "30 x 2", true},   {true, "30 x 2 x 2", true},
        {false, "30 x 2", false},                                         // the catalogue's own name, single
        {false, "30", false},     {true, "Элемент пользователя", false},  // stored as entered, never doubled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBeamTask saved = Sample('.');
        saved.Paired = c.paired;
        saved.CurrentElement.El = c.name;
        saved.CurrentElement.Doubled = c.doubled;
        std::string error;
        ASSERT_TRUE(SaveTaskFile(Path("t.beam"), saved, error)) << error;
        TBeamTask read;
        read.U.decSep = '.';
        MessageLog log;
        ASSERT_EQ(LoadTaskFile(Path("t.beam"), read, log), LoadOutcome::Ok);
        EXPECT_EQ(read.CurrentElement.Doubled, c.doubled);
    }
}

// A failed save of an existing task leaves that very file as it was, and no
// half-written neighbour. Root ignores permissions, so the write is made to
// fail by a file size limit.
TEST_F(TaskFileTest, FailedSaveKeepsTheOldFile)
{
    std::string error;
    EXPECT_FALSE(SaveTaskFile((dir_ / "no-such-folder" / "t.beam").string(), Sample('.'), error));
    EXPECT_FALSE(error.empty());

    const TBeamTask old = Sample('.');
    ASSERT_TRUE(SaveTaskFile(Path("t.beam"), old, error)) << error;
    const std::string before = ReadBytes(Path("t.beam"));
    TBeamTask bigger = old;
    for (int i = 0; i < 200; ++i) AddLoad(bigger, TNagrType::ntF, -1, 0, 100 + i, 0);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = SaveTaskFile(Path("t.beam"), bigger, error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(Path("t.beam")), before);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// A save into a folder the user may not write to fails and keeps the old
// file. Root writes anywhere, so the save runs in a child that has become an
// ordinary user.
TEST_F(TaskFileTest, SaveIntoAReadOnlyFolderFails)
{
    const TBeamTask old = Sample('.');
    std::string error;
    ASSERT_TRUE(SaveTaskFile(Path("t.beam"), old, error)) << error;
    const std::string before = ReadBytes(Path("t.beam"));
    fs::permissions(dir_,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        TBeamTask changed = old;
        changed.L = 12000;
        std::string childError;
        const bool written = SaveTaskFile(Path("t.beam"), changed, childError);
        ::_exit(written ? 1 : childError.empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(Path("t.beam")), before);
}

// The reactions of each shipped example against statics worked by hand.
// Units: kN, kN*m, metres; own weight w = q / 101.9716212978 kN/m.
TEST(ExampleTasks, ReactionsMatchHandStatics)
{
    const long double kg = 101.9716212978L;
    struct Expected {
        const char* file;
        long double leftQ, leftM, rightQ, rightM;
        std::vector<long double> supports;
    };
    // cantilever: clamped at 0, free at 2,5 m; -5 kN at the tip, -3 kN/m and
    // the own weight of 20П (18,4 kg/m) over the length. R = 5 + 2,5*(3 + w),
    // M0 = -(5*2,5 + (3 + w)*2,5^2/2).
    const long double wc = 3 + 18.4L / kg;
    // gerber: clamped at 0, hinge at 4,5, pinned at 9 m; 12 kN*m at 2,25,
    // -15 kN at 7,5, a trapezoid -4..-8 kN/m over 4,5..9 (27 kN whose centre
    // is 2,5 m right of the hinge). About the hinge: R9*4,5 = 15*3 + 27*2,5, so
    // R9 = 25 and R0 = 42 - 25 = 17; M(4,5) = 0 = M0 + 17*4,5 + 12: M0 = -88,5.
    // two-spans: pinned at 0 and 12 m, support at 6 m; -10 kN/m and the own
    // weight of No. 30 (36,5 kg/m) over all, -20 kN at 3 m. Three moments over
    // the middle support: 24*Mb = -(2*w*6^3/4 + 20*3*(6^2 - 3^2)/6), so
    // Mb = -4,5w - 11,25; R0 = (Mb + 18w + 60)/6, R12 = (Mb + 18w)/6.
    const long double w2 = 10 + 36.5L / kg;
    const long double mb = -4.5L * w2 - 11.25L;
    const long double r0 = (mb + 18 * w2 + 60) / 6, r12 = (mb + 18 * w2) / 6;
    const std::vector<Expected> cases = {
        {"cantilever.beam", 5 + 2.5L * wc, -(5 * 2.5L + wc * 2.5L * 2.5L / 2), 0, 0, {}},
        {"gerber.beam", 17, -88.5L, 25, 0, {}},
        {"two-spans.beam", r0, 0, r12, 0, {12 * w2 + 20 - r0 - r12}},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.file);
        for (char sep : {',', '.'}) {
            TBeamTask task;
            task.U.decSep = sep;
            MessageLog log;
            ASSERT_EQ(LoadTaskFile(std::string(BEAM_EXAMPLES_DIR) + "/" + e.file, task, log), LoadOutcome::Ok);
            BeamAnalysis a;
            a.RunExecute(task, log);
            ASSERT_TRUE(a.Solution().AnalysisOK);
            const auto& ends = a.Solution().EndReactions;
            ASSERT_EQ(ends.size(), 2u);
            EXPECT_NEAR(static_cast<double>(ends[0].QValue), static_cast<double>(e.leftQ), 1e-9);
            EXPECT_NEAR(static_cast<double>(ends[0].Mvalue), static_cast<double>(e.leftM), 1e-9);
            EXPECT_NEAR(static_cast<double>(ends[1].QValue), static_cast<double>(e.rightQ), 1e-9);
            EXPECT_NEAR(static_cast<double>(ends[1].Mvalue), static_cast<double>(e.rightM), 1e-9);
            const auto& sup = a.Solution().SupportReactions;
            ASSERT_EQ(sup.size(), e.supports.size());
            for (std::size_t i = 0; i < sup.size(); ++i)
                EXPECT_NEAR(static_cast<double>(sup[i].Value), static_cast<double>(e.supports[i]), 1e-9);
            if (std::string(e.file) == "two-spans.beam") {
                EXPECT_NEAR(static_cast<double>(a.CalcM(6000).ValueR), static_cast<double>(mb), 1e-9);
            }
            if (std::string(e.file) == "gerber.beam") {
                EXPECT_NEAR(static_cast<double>(a.CalcM(4500).ValueL), 0, 1e-9);
            }
        }
    }
}
