// The diagram tabs on strips of every width: whole titles where they fit,
// shorter forms a step at a time where they do not, the access key kept.
#include <QApplication>
#include <QKeySequence>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/window/diagramsview.h"
#include "app/window/tabcaptions.h"
#include "window_fixture.h"

using namespace beam;

namespace {

const std::vector<QStringList> kForms = {
    {"Прогиб &P", "&P"},
    {"Угол &U", "&U"},
    {"Момент &М", "&М"},
    {"Сила &Q", "&Q"},
    {"Нормальное напр. &N", "Норм. напр. &N", "Норм. &N", "&N"},
    {"Касательное напр. &K", "Касат. напр. &K", "Касат. &K", "&K"},
    {"Результирующее напр. &S", "Результ. напр. &S", "Результ. &S", "&S"},
    {"&Отчет"},
};

// 7 px a character and 10 px of frame: the whole strip is 724 px, the
// letters alone with the report 164 px.
int Width(int, const QString& form) { return 10 + 7 * static_cast<int>(QString(form).remove('&').size()); }

int Total(const std::vector<int>& step)
{
    int total = 0;
    for (std::size_t i = 0; i < step.size(); ++i) total += Width(0, kForms[i][step[i]]);
    return total;
}

}  // namespace

// By hand: the widest tab that can shorten takes its next form (of equals the
// later one) until the tabs fit.
TEST(TabCaptions, WidestGivesWayFirst)
{
    const struct {
        int room;
        std::vector<int> step;
    } cases[] = {
        {724, {0, 0, 0, 0, 0, 0, 0, 0}}, {723, {0, 0, 0, 0, 0, 0, 1, 0}}, {650, {0, 0, 0, 0, 0, 1, 1, 0}},
        {612, {0, 0, 0, 0, 1, 1, 1, 0}}, {570, {0, 0, 0, 0, 1, 1, 2, 0}}, {528, {0, 0, 0, 0, 1, 2, 2, 0}},
        {486, {0, 0, 0, 0, 2, 2, 2, 0}}, {423, {0, 0, 0, 0, 2, 2, 3, 0}}, {374, {0, 0, 0, 0, 2, 3, 3, 0}},
        {325, {0, 0, 1, 0, 2, 3, 3, 0}}, {276, {1, 0, 1, 0, 2, 3, 3, 0}}, {234, {1, 0, 1, 0, 3, 3, 3, 0}},
        {199, {1, 0, 1, 1, 3, 3, 3, 0}}, {164, {1, 1, 1, 1, 3, 3, 3, 0}}, {10, {1, 1, 1, 1, 3, 3, 3, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitTabCaptions(kForms, c.room, Width), c.step) << c.room;
}

// Over every strip width: the tabs fit wherever the letters do, a wider
// strip never shows a shorter form, and every form keeps its access key.
TEST(TabCaptions, FitAndNeverShorterOnAWiderStrip)
{
    std::vector<int> before(kForms.size(), 3);
    for (int room = 0; room <= 800; ++room) {
        const std::vector<int> step = FitTabCaptions(kForms, room, Width);
        if (room >= 164) {
            ASSERT_LE(Total(step), room) << room;
        }
        for (std::size_t i = 0; i < kForms.size(); ++i) {
            ASSERT_LE(step[i], before[i]) << "tab " << i << " at " << room;
            ASSERT_EQ(QKeySequence::mnemonic(kForms[i][step[i]]), QKeySequence::mnemonic(kForms[i][0]));
        }
        before = step;
    }
}

class DiagramTabs : public WindowFixture { };

// On the window at the designed width and wider: no title cut, every title
// a form of its own with its key, the whole title as tip; the key works.
TEST_F(DiagramTabs, ReadableAtEveryWidth)
{
    form = std::make_unique<TMainForm>(Env(), answers);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TDiagramsView& view = *form->Views().Diagrams;
    QTabBar* bar = view.PageControlEpur->tabBar();
    for (int width : {873, 1000, 1200, 1400}) {
        SCOPED_TRACE(width);
        form->resize(width, 700);
        QApplication::processEvents();
        for (int i = 0; i < bar->count(); ++i) {
            EXPECT_EQ(view.ShownTabText(i), bar->tabText(i)) << "tab " << i << " cut";
            EXPECT_TRUE(kForms[i].contains(bar->tabText(i))) << bar->tabText(i).toStdString();
            EXPECT_EQ(bar->tabToolTip(i), QString(kForms[i][0]).remove('&'));
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << "tab " << i;
        }
        if (width == 1400) {
            for (int i = 0; i < bar->count(); ++i) EXPECT_EQ(bar->tabText(i), kForms[i][0]) << "whole at 1400 px";
        }
    }
    form->resize(873, 700);
    QApplication::processEvents();
    EXPECT_NE(bar->tabText(epN), kForms[epN][0]) << "the designed width is too narrow for every whole title";
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(view.PageControlEpur->currentIndex(), epN);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(view.PageControlEpur->currentIndex(), epS);
}
