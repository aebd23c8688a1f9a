// The window as it opens and is used at its designed size: what must be in
// sight, where the focus goes, and what the user is told.
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/files/settings.h"
#include "app/mainform.h"
#include "app/window/diagramsview.h"
#include "app/window/sectionview.h"
#include "controls/calculatorcombo.h"
#include "controls/paintboxm.h"
#include "model/textfile.h"
#include "window_fixture.h"

using namespace beam;

namespace {

class Layout : public WindowFixture {
protected:
    // As the program starts: shown first, activated by the event loop.
    void Open(const QString& taskFile = {})
    {
        TProgramEnv env = Env();
        env.TaskFile = taskFile;
        form = std::make_unique<TMainForm>(env, answers);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }
    static QString Example(const char* name) { return QStringLiteral(BEAM_EXAMPLES_DIR "/") + name; }

    // The scheme box fits in its scroll box: nothing of it is cut off, and
    // after a fit it is exactly as wide as the view.
    void ExpectWholeScheme() const
    {
        QApplication::processEvents();
        const QWidget* view = form->Views().Scheme->scrlboxBeam->viewport();
        const QWidget* box = form->Views().Scheme->pbBeam;
        EXPECT_GE(view->height(), box->height()) << "viewport " << view->height() << ", scheme " << box->height();
        EXPECT_EQ(box->width(), std::max(300, view->width()));
    }

    // True when `w` lies wholly inside the visible part of its tab page.
    static bool InSight(QWidget* w, QScrollArea* page)
    {
        const QRect r(w->mapTo(page->viewport(), QPoint(0, 0)), w->size());
        return QRect(QPoint(0, 0), page->viewport()->size()).contains(r);
    }
};

}  // namespace

// At start with a task whose distributed load makes the scheme taller than
// the designed 200 px region, and again after the view was squeezed and F3.
TEST_F(Layout, WholeSchemeAfterStartAndFit)
{
    Open(Example("two-spans.beam"));
    ASSERT_FALSE(form->Task().Loads.empty());
    ASSERT_GT(form->Views().Scheme->pbBeam->height(), 160);
    ExpectWholeScheme();

    AddLoad(2, "-5", "0", "6");
    AddLoad(3, "1", "6", "12", "2");
    form->findChild<QSplitter*>("SplitterHor")->setSizes({100, 1000});
    QApplication::processEvents();
    ASSERT_LT(form->Views().Scheme->scrlboxBeam->viewport()->height(), form->Views().Scheme->pbBeam->height());
    QTest::keyClick(form.get(), Qt::Key_F3);
    ExpectWholeScheme();
    // The diagrams keep their page.
    EXPECT_GE(form->Views().Diagrams->PageControlEpur->height(),
              form->Views().Diagrams->PageControlEpur->minimumSizeHint().height());
}

// At the designed size every diagram tab is in the strip, none behind
// scroll arrows, whichever page is current.
TEST_F(Layout, EveryDiagramTabInSight)
{
    Open();
    ASSERT_EQ(form->size(), QSize(873, 700));
    QTabBar* bar = form->Views().Diagrams->PageControlEpur->tabBar();
    for (int current : {bar->count() - 1, 0}) {
        form->Views().Diagrams->PageControlEpur->setCurrentIndex(current);
        QApplication::processEvents();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(r)) << "tab " << i << " with page " << current;
            EXPECT_GT(r.width(), 0);
        }
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
    }
    // The short titles are shown whole; a shortened one keeps its title as tip.
    for (int i : {0, 1, 2, 3, bar->count() - 1}) EXPECT_EQ(form->Views().Diagrams->ShownTabText(i), bar->tabText(i));
    EXPECT_EQ(bar->tabToolTip(6), "Результирующее напр. S");
}

// The material tab at the designed size: the selection button and the Ry
// table of every grade are not cut off.
TEST_F(Layout, MaterialTabFitsItsPane)
{
    Open();
    Pages()->setCurrentWidget(form->Views().Section);
    QApplication::processEvents();
    auto* page = qobject_cast<QScrollArea*>(form->Views().Section);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(InSight(form->Views().Section->btNeedProfil, page));
    EXPECT_TRUE(InSight(form->Views().Section->btUserElement, page));
    for (int grade = 0; grade < form->Views().Section->cbSteel->count(); ++grade) {
        form->Views().Section->cbSteel->setCurrentIndex(grade);
        form->Section().cbSteelChange();
        QApplication::processEvents();
        EXPECT_LE(form->Views().Section->stSteelTStenka->sizeHint().height(),
                  form->Views().Section->stSteelTStenka->height())
            << "grade " << grade;
        EXPECT_TRUE(InSight(form->Views().Section->stSteelTStenka, page)) << "grade " << grade;
    }
}

// "Применить" disables itself; the focus must not fall into the options grid,
// whose focus would hide the report behind the option warning.
TEST_F(Layout, ApplyingNamesKeepsTheReport)
{
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Views().Options->lbeBeamObject->setFocus();
    QTest::keyClicks(form->Views().Options->lbeBeamObject, " 2");
    ASSERT_TRUE(form->Views().Options->btApplyBeamNotes->isEnabled());
    QTest::mouseClick(form->Views().Options->btApplyBeamNotes, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(form->Views().Options->btApplyBeamNotes->isEnabled());
    EXPECT_EQ(form->Task().AppliedNames.Object, "Мой объект 2");
    EXPECT_EQ(QApplication::focusWidget(), form->Views().Options->lbeBeamObject);
    EXPECT_FALSE(form->Views().Diagrams->reResult->isHidden());
    EXPECT_TRUE(form->Views().Diagrams->reResult->toPlainText().contains("Мой объект 2"));
}

// A coordinate far beyond any beam: the check of the command says what is
// wrong and which values it takes, instead of a bare range error.
TEST_F(Layout, HugeCoordinateNamesTheAcceptedRange)
{
    Open();
    struct Case {
        std::function<void()> enter;
        QString message;
    };
    const Case cases[] = {
        {[&] {
             form->Views().Supports->calccmbOpora->setText("99999999999");
             form->Views().Supports->btSetOpora->click();
         },
         "Ошибка! Координата не может быть >= L 6 m"},
        {[&] {
             form->Views().Supports->calccmbSharnir->setText("-99999999999");
             form->Views().Supports->btSetSharnir->click();
         },
         "Ошибка! Координата не может быть <= 0"},
        {[&] { AddLoad(0, "10", "99999999999"); }, "Ошибка! Привязка не может быть > L"},
        {[&] {
             form->Views().Supports->calccmbL->setText("99999999999");
             form->Views().Supports->btChangeL->click();
         },
         "Ошибка! Длина балки больше " + Num("10000.001") + " m..."},
    };
    for (const Case& c : cases) {
        c.enter();
        const QString last = Console().split('\n').last();
        EXPECT_TRUE(last.endsWith(c.message)) << last.toStdString();
        EXPECT_FALSE(Console().contains("Ошибка проверки диапазона"));
    }
    EXPECT_TRUE(form->Task().Supports.empty());
    EXPECT_TRUE(form->Task().Loads.empty());
    EXPECT_EQ(form->Task().L, 6000);
}

// A settings file written under the other decimal separator is read whole
// and kept (a change of locale between two runs).
TEST_F(Layout, SettingsOfTheOtherSeparatorAreRead)
{
    TSettings s;
    s.gC = Currency::FromRaw(9500);
    s.edL = "cm";
    const char other = SystemDecimalSeparator() == ',' ? '.' : ',';
    std::string error;
    ASSERT_TRUE(WriteSettings(Env().SettingsPath.toStdString(), s, other, error)) << error;
    Open();
    EXPECT_TRUE(Console().contains("OK. INI-файл прочитан."));
    EXPECT_FALSE(Console().contains("INI-файл удален."));
    EXPECT_TRUE(QFile::exists(Env().SettingsPath));
    EXPECT_EQ(form->Task().gC.raw, 9500);
    EXPECT_EQ(form->Task().U.edL.txt, "cm");
}

// The status bar at any width the window may take: the panels it shows lie
// side by side inside it, never over one another; the values give way from
// the right, all of them shown on a wide window.
TEST_F(Layout, StatusPanelsGiveWayOnANarrowWindow)
{
    Open(Example("two-spans.beam"));
    TStatusView& status = *form->Views().Status;
    for (const int w : {1200, 873, 820, 760, 700, 658, 500}) {
        SCOPED_TRACE(w);
        form->resize(w, 700);
        QApplication::processEvents();
        status.SetHint({});
        QApplication::processEvents();
        const QWidget* bar = status.Panel(0)->parentWidget();
        QList<QRect> shown;
        bool gap = false;  // a hidden value panel: none right of it is shown
        for (int i = 0; i < TStatusView::kPanels; ++i) {
            const QLabel* panel = status.Panel(i);
            if (!panel->isVisible()) {
                gap = true;
                continue;
            }
            EXPECT_FALSE(gap && i < TStatusView::kPanels - 1) << "panel " << i << " shown right of a hidden one";
            const QRect r = panel->geometry();
            EXPECT_GE(r.left(), 0) << "panel " << i;
            EXPECT_LE(r.right(), bar->width()) << "panel " << i;
            EXPECT_GE(r.width(), panel->minimumWidth()) << "panel " << i << " squeezed";
            for (const QRect& other : shown) EXPECT_FALSE(r.intersects(other)) << "panel " << i << " overprints";
            shown << r;
        }
        EXPECT_TRUE(status.Panel(0)->isVisible()) << "the mark stays";
        EXPECT_TRUE(status.Panel(TStatusView::kPanels - 1)->isVisible()) << "the hint line stays";
        if (w >= 873) {
            for (int i = 1; i < TStatusView::kPanels - 1; ++i) EXPECT_TRUE(status.Panel(i)->isVisible()) << i;
        }
        if (w <= 700) {
            EXPECT_FALSE(status.Panel(7)->isVisible());
        }
    }
}

// The load table's pop-up menu: "&Удалить" is its default item.
TEST_F(Layout, LoadTableMenuDefaultsToDelete)
{
    Open();
    const QMenu* menu = form->Views().Loads->pMenuNagruzka;
    ASSERT_NE(menu->defaultAction(), nullptr);
    EXPECT_EQ(menu->defaultAction()->text(), "&Удалить");
    EXPECT_EQ(menu->defaultAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    QStringList items;
    for (const QAction* a : menu->actions()) items << a->text();
    EXPECT_EQ(items, QStringList({"&Редактировать", "&Удалить", "&Очистить таблицу нагрузок"}));
}
