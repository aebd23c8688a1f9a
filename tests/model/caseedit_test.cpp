// The list of cases replaced as one edit: each load follows its case to its
// new place, the loads of a removed case go to the first case left, and a
// list the checks refuse leaves the task as it was.
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/caseedit.h"

using namespace beam;

namespace {

TLoadCase Case(const char* name, double gammaF = 1, double psi = 1, bool bySpan = false)
{
    return {name, TCaseKind::Permanent, Currency::FromValue(gammaF), Currency::FromValue(psi), bySpan};
}

// Loads in cases A, B, A, C.
TBeamTask FourLoads()
{
    TBeamTask t;
    t.L = 6000;
    for (int i = 0; i < 4; ++i) AddLoad(t, TNagrType::ntF, -1 - i, 0, 1000 * (i + 1), 0);
    const int cases[] = {0, 1, 0, 2};
    for (int i = 0; i < 4; ++i) t.Loads[static_cast<std::size_t>(i)].Case = cases[i];
    t.Cases.List = {Case("A"), Case("B", 1.2), Case("C", 1.3, 0.9, true)};
    return t;
}

std::vector<int> CasesOf(const TBeamTask& t)
{
    std::vector<int> v;
    for (const LoadRow& r : t.Loads) v.push_back(r.Case);
    return v;
}

}  // namespace

TEST(CaseEdit, LoadsFollowTheirCases)
{
    struct Edit {
        const char* what;
        std::vector<TLoadCase> list;
        std::vector<int> from;
        std::vector<int> loads;  // each load's case afterwards
    };
    const Edit edits[] = {
        {"unchanged", {Case("A"), Case("B", 1.2), Case("C", 1.3, 0.9, true)}, {0, 1, 2}, {0, 1, 0, 2}},
        {"reordered", {Case("C", 1.3, 0.9, true), Case("A"), Case("B", 1.2)}, {2, 0, 1}, {1, 2, 1, 0}},
        {"B removed: its load to the first left", {Case("A"), Case("C")}, {0, 2}, {0, 0, 0, 1}},
        {"A removed: its loads to C, now first", {Case("C"), Case("B")}, {2, 1}, {0, 1, 0, 0}},
        {"one added", {Case("A"), Case("B"), Case("C"), Case("D")}, {0, 1, 2, -1}, {0, 1, 0, 2}},
        {"all removed: face value again", {}, {}, {0, 0, 0, 0}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        TBeamTask t = FourLoads();
        TLoadCases cases;
        cases.List = e.list;
        ReplaceCases(t, cases, e.from);
        EXPECT_EQ(t.Cases, cases);
        EXPECT_EQ(CasesOf(t), e.loads);
    }
    // The first cases of a task that had none take its loads.
    TBeamTask t = FourLoads();
    t.Cases = {};
    for (LoadRow& r : t.Loads) r.Case = 0;
    TLoadCases first;
    first.List = {Case("Постоянная", 1.1)};
    ReplaceCases(t, first, {-1});
    EXPECT_EQ(LoadsInCase(t, 0), 4);
}

TEST(CaseEdit, RefusedListLeavesTheTask)
{
    using F = TCaseListError::Field;
    struct Refusal {
        std::vector<TLoadCase> list;
        double ownGammaF;
        int row;
        F field;
        const char* text;
    };
    const Refusal refusals[] = {
        {{Case("A"), Case(" ")}, 1, 1, F::Name, "Нагружение 2: не задано название"},
        {{Case("A"), Case("A")}, 1, 1, F::Name, "Нагружение 2: название \"A\" уже есть"},
        {{Case("A", 0.99)}, 1, 0, F::GammaF, "Нагружение 1 \"A\": коэффициент надёжности по нагрузке γf = 0,99 < 1"},
        {{Case("A", 1, 0)}, 1, 0, F::Psi, "Нагружение 1 \"A\": коэффициент сочетаний ψ = 0 вне пределов (0; 1]"},
        {{Case("A", 1, 1.01)}, 1, 0, F::Psi, "Нагружение 1 \"A\": коэффициент сочетаний ψ = 1,01 вне пределов (0; 1]"},
        {{Case("A")}, 0.9, -1, F::GammaF, "Собственный вес: коэффициент надёжности по нагрузке γf = 0,9 < 1"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text);
        TLoadCases cases;
        cases.List = r.list;
        cases.OwnWeightGammaF = Currency::FromValue(r.ownGammaF);
        const TCaseListError e = CheckCaseList(cases);
        EXPECT_EQ(e.Text, r.text);
        EXPECT_EQ(e.Row, r.row);
        EXPECT_EQ(e.What, r.field);
        TBeamTask t = FourLoads();
        const TBeamTask before = t;
        EXPECT_THROW(ReplaceCases(t, cases, std::vector<int>(r.list.size(), -1)), std::invalid_argument);
        EXPECT_EQ(t, before);
    }
    // A list that does not fit its origins.
    TBeamTask t = FourLoads();
    const TBeamTask before = t;
    TLoadCases two;
    two.List = {Case("A"), Case("B")};
    EXPECT_THROW(ReplaceCases(t, two, {0}), std::invalid_argument);
    EXPECT_THROW(ReplaceCases(t, two, {0, 3}), std::invalid_argument);
    EXPECT_EQ(t, before);
}
