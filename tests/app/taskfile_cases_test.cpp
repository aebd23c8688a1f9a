// The load cases in the task file: a round trip, the file of a task without
// cases unchanged, earlier files without them, refused values with their line.
#include <gtest/gtest.h>

#include "app/files/taskcases.h"
#include "app/files/taskfile.h"

using namespace beam;

namespace {

Currency Cur(long double v) { return Currency::FromValue(v); }

TBeamTask Sample(char sep)
{
    TBeamTask t;
    t.U.decSep = sep;
    t.L = 9000;
    AddSupport(t, 4500);
    AddLoad(t, TNagrType::ntQ, -2.5L, -2.5L, 0, 9000);
    AddLoad(t, TNagrType::ntQ, -4L, -4L, 0, 9000);
    AddLoad(t, TNagrType::ntF, -10L, 0, 3000, 0);
    t.CurrentElement = {"Двутавры", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    return t;
}

TBeamTask WithCases(char sep)
{
    TBeamTask t = Sample(sep);
    t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Cur(1.05), Cur(1), false},
                    {"Полезная, \"офис\"", TCaseKind::LongTerm, Cur(1.2), Cur(0.95), true},
                    {"Снег", TCaseKind::ShortTerm, Cur(1.4), Cur(0.9), false}};
    t.Cases.OwnWeightGammaF = Cur(1.05);
    t.Loads[1].Case = 1;
    t.Loads[2].Case = 2;
    return t;
}

}  // namespace

TEST(TaskFileCases, RoundTripUnderEitherSeparator)
{
    for (const char sep : {',', '.'}) {
        const TBeamTask t = WithCases(sep);
        TBeamTask read;
        read.U.decSep = sep;
        TaskFromLines(TaskToLines(t), read);
        EXPECT_EQ(read.Cases, t.Cases);
        EXPECT_EQ(read, t);
    }
    // The own weight's factor alone is kept too.
    TBeamTask t = Sample(',');
    t.Cases.OwnWeightGammaF = Cur(1.1);
    TBeamTask read;
    read.U.decSep = ',';
    TaskFromLines(TaskToLines(t), read);
    EXPECT_EQ(read, t);
}

// A task without cases writes the lines earlier versions wrote, no more; an
// earlier reader stops before the case lines, so a file with cases reads as
// the same task without them.
TEST(TaskFileCases, WithoutCasesTheFileIsUnchanged)
{
    const std::vector<std::string> plain = TaskToLines(Sample('.'));
    std::vector<std::string> with = TaskToLines(WithCases('.'));
    ASSERT_GT(with.size(), plain.size());
    EXPECT_EQ(with[plain.size()], CaseVersionLine());
    with.resize(plain.size());
    EXPECT_EQ(with, plain);

    TBeamTask read = WithCases('.');  // what it held before goes
    TaskFromLines(plain, read);
    EXPECT_EQ(read.Cases, TLoadCases{});
    for (const LoadRow& row : read.Loads) EXPECT_EQ(row.Case, 0);
    EXPECT_EQ(read, Sample('.'));
}

TEST(TaskFileCases, RefusedValuesNameTheirLine)
{
    const std::vector<std::string> good = TaskToLines(WithCases('.'));
    const std::vector<std::string> plain = TaskToLines(Sample('.'));
    const int version = static_cast<int>(plain.size()) + 1;  // line number of the version line, from 1
    struct Row {
        int offset;  // from the version line
        const char* text;
        const char* reason;
    };
    const Row rows[] = {
        {0, "//Нагружения - 2", "нагружения: версия \"//Нагружения - 2\" не поддерживается"},
        {1, "x", "нагружения: число нагружений \"x\" не целое число"},
        {1, "101", "нагружения: число нагружений 101 вне пределов 0…100"},
        {2, "", "нагружения: нагружение 1: не задано название"},
        {4, " \t ", "нагружения: нагружение 2: не задано название"},
        {6, "Постоянная", "нагружения: нагружение 3: название \"Постоянная\" уже есть"},
        {3, "0\t0.99\t1\t0", "нагружения: нагружение 1: коэффициент надёжности по нагрузке γf = 0,99 < 1"},
        {3, "0\tx\t1\t0", "нагружения: нагружение 1: γf \"x\" не число"},
        {5, "1\t1.2\t0\t1", "нагружения: нагружение 2: коэффициент сочетаний ψ = 0 вне пределов (0; 1]"},
        {5, "1\t1.2\t1.01\t1", "нагружения: нагружение 2: коэффициент сочетаний ψ = 1,01 вне пределов (0; 1]"},
        {5, "3\t1.2\t1\t1", "нагружения: нагружение 2: вид 3, не 0, 1 или 2"},
        {5, "1\t1.2\t1\t2", "нагружения: нагружение 2: \"по пролётам\" = \"2\", не 0 или 1"},
        {5, "1\t1.2\t1", "нагружения: нагружение 2: не 4 значения через табуляцию"},
        {8, "0.95", "нагружения: собственный вес: коэффициент надёжности по нагрузке γf = 0,95 < 1"},
        {9, "1,2,4", "нагружения: нагрузка 3: нет нагружения 4"},
        {9, "1,0,3", "нагружения: нагрузка 2: нет нагружения 0"},
        {9, "1,2", "нагружения: нагружений задано 2 для 3 нагрузок"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> lines = good;
        lines[static_cast<std::size_t>(version - 1 + r.offset)] = r.text;
        TBeamTask read;
        const TBeamTask before = read;
        try {
            TaskFromLines(lines, read);
            ADD_FAILURE() << r.text << " was accepted";
        } catch (const ETaskFileError& e) {
            EXPECT_EQ(e.what(), "строка " + std::to_string(version + r.offset) + ": " + r.reason) << r.text;
        }
        EXPECT_EQ(read, before) << r.text;
    }
    // Cut short anywhere after the version line.
    for (std::size_t keep = plain.size() + 1; keep < good.size(); ++keep) {
        TBeamTask read;
        EXPECT_THROW(TaskFromLines(std::vector<std::string>(good.begin(), good.begin() + keep), read), ETaskFileError)
            << keep;
    }
}
