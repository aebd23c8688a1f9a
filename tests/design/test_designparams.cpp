#include <gtest/gtest.h>

#include <algorithm>

#include "design/designparams.h"
#include "design/userelement.h"

using namespace beam;

namespace {

std::string NodeStarting(const std::string& tree, const std::string& start)
{
    for (const TTreeNode& n : ParseTreeText(tree))
        if (n.Text.rfind(start, 0) == 0) return n.Text;
    ADD_FAILURE() << "no node " << start;
    return {};
}

}  // namespace

TEST(CodeTables, NestingFollowsTheHashes)
{
    EXPECT_EQ(ParseTreeText("a\r\n#b\r\n##c\r\nd"), (std::vector<TTreeNode>{{0, "a"}, {1, "b"}, {2, "c"}, {0, "d"}}));
    const auto gc = ParseTreeText(GCTreeText());
    EXPECT_EQ(std::count_if(gc.begin(), gc.end(), [](const TTreeNode& n) { return n.Depth == 0; }), 11);
    const auto progib = ParseTreeText(ProgibTreeText());
    EXPECT_EQ(std::count_if(progib.begin(), progib.end(), [](const TTreeNode& n) { return n.Depth == 0; }), 3);
    EXPECT_EQ(std::max_element(progib.begin(), progib.end(),
                               [](const TTreeNode& a, const TTreeNode& b) { return a.Depth < b.Depth; })
                  ->Text,
              "узкоколейного - L/400");
}

// Every case of the tables gives a plausible value, so no node's text is cut
// where its coefficient or limit is read from.
TEST(CodeTables, EveryCaseReads)
{
    for (const TTreeNode& n : ParseTreeText(GCTreeText())) {
        const auto p = GCProduct({n.Text}, ',');
        if (!p) continue;
        ASSERT_NE(*p, "Ошибка! ") << n.Text;
        std::string dotted = *p;
        std::replace(dotted.begin(), dotted.end(), ',', '.');
        const long double v = std::stold(dotted);
        EXPECT_TRUE(v >= 0.7L && v <= 1.2L) << n.Text;
    }
    int limits = 0;
    for (const TTreeNode& n : ParseTreeText(ProgibTreeText())) {
        const auto p = ProgibOfNode(n.Text);
        if (!p) continue;
        ++limits;
        const int v = std::stoi(*p);
        EXPECT_TRUE(v >= 120 && v <= 600) << n.Text;
    }
    EXPECT_EQ(limits, 16);
}

TEST(CodeTables, GammaProductOfTheChosenCases)
{
    const std::string columns = NodeStarting(GCTreeText(), "2. Колонны");
    const std::string beams = NodeStarting(GCTreeText(), "а) сплошных балок");
    const std::string header = NodeStarting(GCTreeText(), "6. Элементы");
    const std::string first = NodeStarting(GCTreeText(), "1. Сплошные балки");
    struct Case {
        std::vector<std::string> nodes;
        char sep;
        std::optional<std::string> field;
    };
    const Case cases[] = {
        {{columns}, ',', "0,95"},
        {{columns}, '.', "0.95"},
        {{columns, beams}, ',', "1,045"},
        {{first, columns}, ',', "0,855"},
        {{header}, ',', std::nullopt},                 // a group header changes nothing
        {{header, columns}, ',', "0,95"},              // and does not count among several
        {{columns, columns, columns}, ',', "0,8574"},  // 0,857375 rounded at four decimals
        {{"x = 1,x5"}, ',', "Ошибка! "},
        {{}, ',', std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GCProduct(c.nodes, c.sep), c.field) << c.nodes.size();
}

TEST(CodeTables, DeflectionLimitOfANode)
{
    EXPECT_EQ(ProgibOfNode("8К - L/600"), "600");
    EXPECT_EQ(ProgibOfNode("2. Балки, ригели, прогоны:"), std::nullopt);
    EXPECT_EQ(ProgibOfNode("a - L/1x0"), "Ошибка! ");
}

TEST(CodeTables, RangesAcceptWhatTheirTextSays)
{
    struct Case {
        TParamCheck (*check)(long double);
        long double value;
        bool ok;
        long double stored;
    };
    const Case cases[] = {
        {CheckGC, 1.6L, false, 0},          {CheckGC, 1.5L, true, 1.5L},      {CheckGC, 0.1L, true, 0.1L},
        {CheckGC, 0.09995L, true, 0.1L},    {CheckGC, 0.09994L, false, 0},    {CheckGC, 1.50004L, true, 1.5L},
        {CheckProgib, 9.4L, false, 0},      {CheckProgib, 9.6L, true, 10},    {CheckProgib, 10000.4L, true, 10000},
        {CheckProgib, 10001, false, 0},     {CheckE, 1050000, true, 1050000}, {CheckE, 0.4L, false, 0},
        {CheckE, 10000000, true, 10000000}, {CheckE, 10000001, false, 0},
    };
    for (const Case& c : cases) {
        const TParamCheck r = c.check(c.value);
        EXPECT_EQ(r.Ok, c.ok) << static_cast<double>(c.value);
        if (c.ok) {
            EXPECT_EQ(r.Value, c.stored) << static_cast<double>(c.value);
        }
    }
    EXPECT_EQ(CheckGC(2).Range, "0.1 < x < 1.5!");
    EXPECT_EQ(CheckProgib(2).Range, "10 < x < 10000!");
    // The E message names the bound that is tested.
    EXPECT_EQ(CheckE(0).Range, "1 < x < 10000000МПа");
}

TEST(CodeTables, Materials)
{
    const auto& m = Materials();
    ASSERT_EQ(m.size(), 10u);
    EXPECT_EQ(m.front().Name, "Сталь");
    EXPECT_EQ(m.front().E, 206000);
    EXPECT_EQ(m[8].Name, "Алмаз");
    EXPECT_EQ(m[8].E, 1050000);
    EXPECT_EQ(m.back().Name, "Стекловолокно");
}

TEST(UserSection, Checks)
{
    struct Case {
        TUserSection s;
        std::string error;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, ""},
        {{1, 0, 1, -1, 1}, "Значение не может быть = 0"},  // zero wins over a negative
        {{1, -1, 1, 0, 1}, "Значение не может быть = 0"},
        {{1, 1, -1, 1, 1}, "Значение не может быть < 0"},
        {{0, 0, 0, 0, 0}, "Значение не может быть = 0"},
        {{1, 1, 1, 1, 0.00004L}, "Значение не может быть = 0"},  // stored with four decimals
        {{1, 1, 1, 1, 0.00005L}, "Значение не может быть = 0"},  // halves to even: 0
        {{1, 1, 1, 1, 0.00015L}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckUserSection(c.s), c.error);
    EXPECT_FALSE(CheckUserSection({1e30L, 1, 1, 1, 1}).empty());
}

TEST(UserSection, ElementAsEntered)
{
    const TS el = MakeUserElement({36.5L, 6.5L, 7080, 472.12345L, 268});
    EXPECT_EQ(el.Sort, "--");
    EXPECT_EQ(el.El, "Элемент пользователя");
    EXPECT_EQ(el.q.raw, 365000);
    EXPECT_EQ(el.t.raw, 65000);
    EXPECT_EQ(el.Jx.raw, 70800000);
    EXPECT_EQ(el.Wx.raw, 4721234);  // 472,12345 to even
    EXPECT_EQ(el.Sx.raw, 2680000);
    EXPECT_FALSE(el.Doubled);
    EXPECT_TRUE(IsUserElement(el));
    TS catalogue;
    catalogue.Sort = "ГОСТ 8239-89";
    catalogue.El = "30";
    EXPECT_FALSE(IsUserElement(catalogue));
}
