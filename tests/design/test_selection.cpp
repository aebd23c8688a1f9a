#include <gtest/gtest.h>

#include "design/selection.h"

namespace beam {
namespace {

Currency Cur(long double v) { return Currency::FromValue(v); }

TS Profile(const char* name, long double q, long double jx, long double wx, long double sx, long double t)
{
    return TS{"", name, Cur(q), Cur(jx), Cur(wx), Cur(sx), Cur(t)};
}

// Pinned-pinned 6 m, 10 kN/m and its own weight: M about 46 kN*m needs Wx
// above about 250 cm3 at 184 MPa, and L/250 = 24 mm needs Jx above about
// 3500 cm4, so No. 24 is strong enough but too flexible (24,3 mm).
// I-beams No. 10, 20, 24, 27, 30.
class SelectionTest : public ::testing::Test {
protected:
    SelectionTest()
    {
        task_.L = 6000;
        AddLoad(task_, TNagrType::ntQ, -10, -10, 0, 6000);
        task_.SelfWeight = true;
        catalogue_ = TAllSort{"Двутавры",
                              {Profile("10", 9.46, 198, 39.7, 23, 4.5), Profile("20", 21, 1840, 184, 104, 5.2),
                               Profile("24", 27.3, 3460, 289, 163, 5.6), Profile("27", 31.5, 5010, 371, 210, 6),
                               Profile("30", 36.5, 7080, 472, 268, 6.5)}};
    }
    TSelection Select(int grade = 1)
    {
        TSteelChoice steel;
        steel.Grade = grade;
        return SelectSection(task_, catalogue_, steel, "C235", analysis_,
                             [this](int i, int n) { progress_.emplace_back(i, n); });
    }
    TBeamTask task_;
    TAllSort catalogue_;
    BeamAnalysis analysis_;
    std::vector<std::pair<int, int>> progress_;
};

TEST_F(SelectionTest, TakesTheFirstAdequateElementInFileOrder)
{
    const TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::Found);
    EXPECT_EQ(s.GridRow, 4);
    EXPECT_EQ(s.Viewed, "10, 20, 24, 27, ");
    EXPECT_EQ(s.Skipped, "");
    EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    // The analysis is left with the candidate's own weight in it.
    ASSERT_EQ(analysis_.DistLoads().size(), 2u);
    EXPECT_NEAR(static_cast<double>(analysis_.DistLoads()[1].ValueN), -31.5 / 101.9716212978, 1e-12);
}

TEST_F(SelectionTest, PairedCandidatesAreTestedDoubled)
{
    task_.Paired = true;
    const TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::Found);
    EXPECT_EQ(s.GridRow, 2);  // two No. 20 give 368 cm3
    EXPECT_EQ(s.Viewed, "10 x 2, 20 x 2, ");
    EXPECT_EQ(analysis_.Section().Wx, Cur(368));
}

// C345K is rolled up to 10 mm: the doubled walls of 10,4 to 13 mm stored for
// the pairs must be looked up as the single walls of 5,2 to 6,5 mm.
TEST_F(SelectionTest, PairedCandidateGetsTheRyOfItsSingleWall)
{
    task_.Paired = true;
    task_.Loads.clear();
    AddLoad(task_, TNagrType::ntQ, -100, -100, 0, 6000);
    const TSelection s = SelectSection(task_, catalogue_, TSteelChoice{7, true, 0, ""}, "C345K", analysis_);
    EXPECT_EQ(s.Result, TSelection::Outcome::NoneFits);
    EXPECT_EQ(s.Viewed, "10 x 2, 20 x 2, 24 x 2, 27 x 2, 30 x 2, ");
    EXPECT_EQ(s.Skipped, "");
}

// Without Jx, Wx or tст the stresses and deflections read 0 and every check
// would pass: such an element is passed over with a console line.
TEST_F(SelectionTest, ElementsMissingAPropertyArePassedOver)
{
    TS noJx = Profile("без Jx", 1, 0, 1000, 500, 5);
    TS noWx = Profile("без Wx", 1, 90000, 0, 500, 5);
    TS noT = Profile("без t", 1, 90000, 1000, 500, 0);
    TS none = Profile("пустой", 0, 0, 0, 0, 0);
    catalogue_.Sort.insert(catalogue_.Sort.begin(), {noJx, noWx, noT, none});
    const TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::Found);
    EXPECT_EQ(s.GridRow, 8);
    EXPECT_EQ(s.Viewed, "10, 20, 24, 27, ");
    EXPECT_EQ(s.Console,
              (MessageLog{
                  {"Элемент \"без Jx\" пропущен при подборе: не задано Jx.", MsgStyle::Bold},
                  {"Элемент \"без Wx\" пропущен при подборе: не задано Wx.", MsgStyle::Bold},
                  {"Элемент \"без t\" пропущен при подборе: не задано tст.", MsgStyle::Bold},
                  {"Элемент \"пустой\" пропущен при подборе: не задано Jx, Wx, tст.", MsgStyle::Bold},
              }));
    EXPECT_EQ(progress_.size(), 8u);
}

TEST_F(SelectionTest, NothingFitsNamesViewedAndSkippedElements)
{
    task_.Loads.clear();
    AddLoad(task_, TNagrType::ntQ, -100, -100, 0, 6000);
    TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::NoneFits);
    EXPECT_EQ(s.GridRow, 5);
    EXPECT_EQ(s.Message,
              "Текущий сортамент:\r\nДвутавры\r\n\r\nПросмотрены элементы:\r\n\r\n10, 20, 24, 27, 30, \r\n\r\n"
              "Ни один профиль из данного сортамента\r\nне удовлетворяет условиям прочности и жесткости...\r\n\r\n"
              "Попробуйте изменить марку стали (Ry) или сортамент.");

    // C345K is rolled up to 10 mm walls only.
    catalogue_.Sort[1].t = Cur(11);
    catalogue_.Sort[3].t = Cur(12);
    s = SelectSection(task_, catalogue_, TSteelChoice{7, false, 0, ""}, "C345K", analysis_);
    EXPECT_EQ(s.Result, TSelection::Outcome::NoneFits);
    EXPECT_EQ(s.Viewed, "10, 24, 30, ");
    EXPECT_EQ(s.Skipped, "20, 27, ");
    EXPECT_EQ(s.Message,
              "Текущий сортамент:\r\nДвутавры\r\n\r\nПросмотрены элементы:\r\n\r\n10, 24, 30, \r\n\r\n"
              "Пропущены элементы (их толщина стенки не соответствует выбранной марке стали) C345K:\r\n\r\n"
              "20, 27, \r\n\r\n"
              "Ни один профиль из данного сортамента\r\nне удовлетворяет условиям прочности и жесткости...\r\n\r\n"
              "Попробуйте изменить марку стали (Ry) или сортамент.");
}

TEST_F(SelectionTest, NoSolutionStopsWithAnErrorAndKeepsThePreviousElement)
{
    task_.LeftFix = 2;  // free-pinned without supports: a mechanism
    const TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::Error);
    EXPECT_EQ(s.GridRow, 0);
    EXPECT_EQ(s.Message, "Статический расчёт балки не выполнен.\r\nВозможно, не хватает опор!");
    EXPECT_EQ(s.Viewed, "");
}

TEST_F(SelectionTest, TooBigDeflectionStopsTheSelection)
{
    task_.L = 10000000;
    task_.Loads.clear();
    AddLoad(task_, TNagrType::ntQ, -1000, -1000, 0, 10000000);
    catalogue_.Sort.insert(catalogue_.Sort.begin(), Profile("нить", 0.0001, 0.0001, 0.0001, 0.0001, 1));
    const TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::Error);
    EXPECT_EQ(s.Message, "Слишком большой прогиб!");
    EXPECT_EQ(s.GridRow, 0);
}

TEST_F(SelectionTest, EmptyCatalogueDoesNothing)
{
    catalogue_.Sort.clear();
    const TSelection s = Select();
    EXPECT_EQ(s.Result, TSelection::Outcome::NothingToDo);
    EXPECT_TRUE(progress_.empty());
}

// The conditions, on extremes set by hand.
TEST(CheckSection, Conditions)
{
    const TS full{"", "E", Cur(1), Cur(1), Cur(1), Cur(1), Cur(1)};
    TS noJx = full, noWx = full, noT = full;
    noJx.Jx = {};
    noWx.Wx = {};
    noT.t = {};
    // Ry*yc = 184, 0,58*Ry*yc = 106,72, 1,15*Ry*yc = 211,6 MPa.
    const struct {
        const char* name;
        long double sigma, tau, s, r, f;
        TS el;
        bool selection, report;
    } cases[] = {
        {"all within", 100, 50, 150, 1.0L / 300, 5, full, true, true},
        {"sigma exactly at Ry*yc", 184, 0, 184, 1.0L / 300, 5, full, true, true},
        {"sigma just above", 184.0001L, 0, 100, 1.0L / 300, 5, full, false, false},
        {"tau exactly at 0,58*Ry*yc", 100, 106.72L, 150, 1.0L / 300, 5, full, true, true},
        {"tau just above", 100, 106.7201L, 150, 1.0L / 300, 5, full, false, false},
        {"S between Ry*yc and 1,15*Ry*yc", 150, 50, 200, 1.0L / 300, 5, full, false, true},
        {"S above 1,15*Ry*yc", 150, 50, 212, 1.0L / 300, 5, full, false, false},
        {"deflection exactly 1/250", 100, 50, 150, 1.0L / 250, 5, full, true, true},
        {"deflection 1/249", 100, 50, 150, 1.0L / 249, 5, full, false, false},
        {"no deflection at all", 100, 50, 150, 1.0L / 10, 0, full, true, true},
        {"no Jx: nothing bends", 0, 0, 0, 0, 0, noJx, false, false},
        {"no Wx: no normal stress", 0, 50, 86.6L, 1.0L / 300, 5, noWx, false, false},
        {"no wall: no shear stress", 100, 0, 100, 1.0L / 300, 5, noT, false, false},
    };
    for (const auto& c : cases) {
        TDiagramSet d;
        d.Extremes[epN].Min = {0, -c.sigma};
        d.Extremes[epK].Max = {0, c.tau};
        d.Extremes[epS].Max = {0, c.s};
        d.Extremes[epP].Min = {0, -c.f};
        d.RelDeflMax = {0, c.r};
        const TSectionCheck k = CheckSection(d, c.el, 230, Currency::FromRaw(8000), 250);
        EXPECT_EQ(k.AdequateForSelection(), c.selection) << c.name;
        EXPECT_EQ(k.AdequateForReport(), c.report) << c.name;
    }
    EXPECT_EQ(CheckSection(TDiagramSet{}, full, 230, Currency::FromRaw(8000), 250).NAct, 1000000);
}

TEST(CheckSection, MissingPropertiesAreNamed)
{
    const struct {
        long double jx, wx, t;
        const char* missing;
    } cases[] = {
        {1, 1, 1, ""},    {0, 1, 1, "Jx"},      {1, 0, 1, "Wx"},
        {1, 1, 0, "tст"}, {0, 1, 0, "Jx, tст"}, {0, 0, 0, "Jx, Wx, tст"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissingSectionProperties(TS{"", "E", Cur(1), Cur(c.jx), Cur(c.wx), Cur(1), Cur(c.t)}), c.missing);
}

}  // namespace
}  // namespace beam
