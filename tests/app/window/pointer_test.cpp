// The pictures under a real pointer: QTest presses, moves and releases at
// pixel positions on the scheme, the diagrams, the markers and the
// all-diagrams window, on the offscreen platform.
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/mainform.h"
#include "app/window/allepurform.h"
#include "app/window/pointer.h"
#include "controls/collapsepanel.h"
#include "controls/iconhint.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "graphics/draw_element.h"
#include "window_fixture.h"

using namespace beam;

namespace {

class Pointer : public WindowFixture {
protected:
    int runs = 0;  // analyses since the fixture was set up

    void SetUp() override
    {
        form = std::make_unique<TMainForm>(Env(), answers);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Settle();
        QObject::connect(form.get(), &TMainForm::Recomputed, [this] { ++runs; });
    }
    static void Settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Every box `width` px wide, painted, so the scheme's frame is that of the width.
    void Scale(int width)
    {
        form->Views().Scheme->trbrHor->setValue(width);
        Settle();
        form->Views().Scheme->pbBeam->repaint();
    }
    TPaintBoxM* Box(TEpurKind kind) const { return form->Views().Diagrams->pbEpur[kind]; }
    void ShowPage(TEpurKind kind)
    {
        form->Views().Diagrams->PageControlEpur->setCurrentIndex(kind);
        Settle();
    }
    QScrollArea* ScrollOf(QWidget* box) const
    {
        return qobject_cast<QScrollArea*>(box->parentWidget()->parentWidget());
    }
    QStringList HintLines() const { return form->Pointer().HintText().split("\r\n"); }
    void AddSupportAt(const char* at)
    {
        form->Views().Supports->calccmbOpora->setText(Num(at));
        form->Views().Supports->btSetOpora->click();
    }
    void AddHingeAt(const char* at)
    {
        form->Views().Supports->calccmbSharnir->setText(Num(at));
        form->Views().Supports->btSetSharnir->click();
    }
    QStringList Items(QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // Grabs a marker in its middle and moves it by each shift in turn; the
    // marker follows the pointer, so each shift is from where it stands.
    static void Drag(TImageM* marker, const std::vector<int>& shifts)
    {
        const QPoint grab(marker->width() / 2, 5);
        QTest::mousePress(marker, Qt::LeftButton, {}, grab);
        for (int dx : shifts) QTest::mouseMove(marker, grab + QPoint(dx, 0));
    }
    static void Drop(TImageM* marker)
    {
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(marker->width() / 2, 5));
    }
};

}  // namespace

// ---- The value read-out ----------------------------------------------------------

// A 6 m beam on two pins, 10 kN at mid-span, boxes 300 px wide: the read-out
// lists seven values at the snapped coordinate, next to the pointer.
TEST_F(Pointer, ReadoutListsTheValuesUnderThePointer)
{
    AddLoad(0, "10", "3");
    Scale(300);
    ShowPage(epM);
    form->Views().Scheme->btHintShow->click();
    ASSERT_TRUE(form->Views().Scheme->btHintShow->isChecked());
    struct Case {
        int X;
        QString x;  // the first line
        bool twoQ;  // the Q line shows both sides
    };
    const Case cases[] = {
        {155, "x = 3 m", true},                    // round(95 / 190 / 100 * 6000) * 100
        {10, "x = 0 m", false},                    // left of the beam: the left end
        {100, "x = " + Num("1.3") + " m", false},  // 1263 mm to the step
        {295, "x = 6 m", false},                   // right of it: the right end
    };
    for (const Case& c : cases) {
        const QPoint at(c.X, 40);
        QTest::mouseMove(Box(epM), at);
        const QStringList lines = HintLines();
        ASSERT_EQ(lines.size(), 10) << c.X;
        EXPECT_EQ(lines[0], c.x);
        EXPECT_TRUE(lines[2].startsWith("P: ") && lines[2].endsWith(" m-3")) << lines[2].toStdString();
        EXPECT_EQ(lines[5].startsWith("Q: ["), c.twoQ) << form->Pointer().HintText().toStdString();
        EXPECT_FALSE(lines[2].contains('[')) << "P shows one side";
        // The hint's lower edge 15 px above the pointer, 15 px right of it,
        // or left of it where the screen ends on the right.
        TIconHintX* hint = form->ValueHint;
        ASSERT_TRUE(hint->isVisible());
        const QPoint pointer = Box(epM)->mapToGlobal(at);
        const QRect screen = form->screen()->availableGeometry();
        if (pointer.x() + 15 + hint->width() <= screen.right() + 1)
            EXPECT_EQ(hint->geometry().left(), pointer.x() + 15);
        else
            EXPECT_EQ(hint->geometry().right() + 1, pointer.x() - 15);
        EXPECT_TRUE(screen.contains(hint->geometry()));
        EXPECT_EQ(hint->geometry().top() + hint->height(), pointer.y() - 15);
        EXPECT_EQ(hint->Text(), QString(form->Pointer().HintText()).replace("\r\n", "\n"));
    }
    // Near the top of the screen there is no room above: below the pointer.
    form->move(form->x(), form->y() - Box(epM)->mapToGlobal(QPoint(0, 0)).y());
    Settle();
    QTest::mouseMove(Box(epM), QPoint(150, 30));
    ASSERT_TRUE(form->ValueHint->isVisible());
    EXPECT_EQ(form->ValueHint->geometry().top(), Box(epM)->mapToGlobal(QPoint(150, 30)).y() + 20);
    EXPECT_GE(form->ValueHint->geometry().top(), 0);
    QTest::mouseMove(Box(epM), QPoint(10, 40));
    EXPECT_EQ(HintLines()[4], "M: 0 kN*m");
    QTest::mouseMove(Box(epM), QPoint(155, 40));
    // The force points up: M = -FL/4, Q from -F/2 to F/2.
    EXPECT_EQ(HintLines()[4], "M: -15 kN*m");
    EXPECT_EQ(HintLines()[5], "Q: [-5л; 5п] kN");
    // Any release hides it; no read-out without the button.
    QTest::mouseClick(Box(epM), Qt::LeftButton, {}, QPoint(155, 40));
    EXPECT_FALSE(form->ValueHint->isVisible());
    form->Views().Scheme->btHintShow->click();
    QTest::mouseMove(Box(epM), QPoint(100, 40));
    EXPECT_FALSE(form->ValueHint->isVisible());
    EXPECT_EQ(HintLines()[0], "x = 3 m");
}

// ---- The ruler line ------------------------------------------------------------------

// At 710 px a column is 10 mm: the line stands on the box and on the scheme
// at the same beam point, follows the button within the beam and goes on release.
TEST_F(Pointer, RulerFollowsTheLeftButtonOnTheBoxAndTheScheme)
{
    Scale(710);
    ShowPage(epQ);
    TPaintBoxM* box = Box(epQ);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(360, 30));
    EXPECT_EQ(form->Pointer().CursorX(), 3000);
    EXPECT_EQ(form->Pointer().RulerColumn(box), 360);
    EXPECT_EQ(form->Pointer().RulerColumn(form->Views().Scheme->pbBeam), 360);
    EXPECT_EQ(form->Pointer().RulerColumn(Box(epM)), -1);
    // A black line over the white pictures.
    EXPECT_EQ(box->grab().toImage().pixelColor(360, 3), QColor(Qt::black));
    EXPECT_EQ(form->Views().Scheme->pbBeam->grab().toImage().pixelColor(360, 3), QColor(Qt::black));
    EXPECT_EQ(form->Views().Scheme->pbBeam->grab().toImage().pixelColor(350, 3), QColor(Qt::white));
    QTest::mouseMove(box, QPoint(5, 30));
    EXPECT_EQ(form->Pointer().CursorX(), 0);
    EXPECT_EQ(form->Pointer().RulerColumn(form->Views().Scheme->pbBeam), 60);
    QTest::mouseMove(box, QPoint(700, 30));
    EXPECT_EQ(form->Pointer().CursorX(), 6000);
    EXPECT_EQ(form->Pointer().RulerColumn(box), 660);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(700, 30));
    EXPECT_EQ(form->Pointer().RulerColumn(box), -1);
    EXPECT_EQ(form->Pointer().RulerColumn(form->Views().Scheme->pbBeam), -1);

    // The read-out button down: no line.
    form->Views().Scheme->btHintShow->click();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(360, 30));
    EXPECT_EQ(form->Pointer().RulerColumn(box), -1);
    EXPECT_EQ(form->Pointer().RulerColumn(form->Views().Scheme->pbBeam), -1);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(360, 30));
}

// A box of the all-diagrams window is narrower than the scheme: the line
// stands at the same beam coordinate on both.
TEST_F(Pointer, RulerFromTheAllDiagramsWindow)
{
    Scale(710);
    form->Views().Scheme->btShowAllEpur->click();
    Settle();
    TPaintBoxM* box = form->Zoom().AllEpurForm->pbEpur[epM];
    ASSERT_TRUE(box->isVisible());
    ASSERT_NE(box->width(), form->Views().Scheme->pbBeam->width());
    const QPoint at(box->width() / 3, 20);
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QTest::mouseMove(box, at);
    const std::int32_t x = form->Pointer().CursorX();
    EXPECT_EQ(x, PixelToBeam(at.x(), box->width(), 6000));
    EXPECT_EQ(form->Pointer().RulerColumn(box), at.x());
    EXPECT_EQ(form->Pointer().RulerColumn(form->Views().Scheme->pbBeam), 60 + Round(x * 0.1L));
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    EXPECT_EQ(form->Pointer().RulerColumn(form->Views().Scheme->pbBeam), -1);
}

// ---- Panning ---------------------------------------------------------------------------

TEST_F(Pointer, MiddleButtonPansOnlyInTheMainWindow)
{
    Scale(4000);
    ShowPage(epM);
    form->Views().Diagrams->trbrEpurScaleY->setValue(20);
    Settle();
    TPaintBoxM* box = Box(epM);
    QScrollBar* h = ScrollOf(box)->horizontalScrollBar();
    QScrollBar* v = ScrollOf(box)->verticalScrollBar();
    h->setValue(1000);
    v->setValue(50);
    QTest::mousePress(box, Qt::MiddleButton, {}, QPoint(1500, 100));
    EXPECT_EQ(box->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(box, QPoint(1400, 80));
    EXPECT_EQ(h->value(), 1100);
    EXPECT_EQ(v->value(), 70);
    QTest::mouseRelease(box, Qt::MiddleButton, {}, QPoint(1400, 80));
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
    // The other views stay until a scroll box is resized.
    EXPECT_EQ(form->Views().Scheme->scrlboxBeam->horizontalScrollBar()->value(), 0);

    form->Views().Scheme->btShowAllEpur->click();
    Settle();
    TPaintBoxM* floating = form->Zoom().AllEpurForm->pbEpur[epM];
    QTest::mousePress(floating, Qt::MiddleButton, {}, QPoint(100, 20));
    QTest::mouseMove(floating, QPoint(50, 10));
    EXPECT_NE(floating->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(h->value(), 1100);
    QTest::mouseRelease(floating, Qt::MiddleButton, {}, QPoint(50, 10));
}

// ---- Dragging markers ----------------------------------------------------------------------

// At 6110 px a column is 1 mm. Supports at 1 and 3 m, a hinge at 4 m, 10 kN
// at 1,5 m; each case drags one marker and drops it.
TEST_F(Pointer, DropsOfDraggedMarkers)
{
    struct Case {
        const char* name;
        std::function<TImageM*(TMainForm&)> marker;
        std::vector<int> shifts;
        QStringList hint;  // the read-out before the drop, empty: not checked
        QStringList supports, hinges;
        QString forceAt;
        int runs;
        QString console;  // the console's last line ends so
    };
    const QString m = Num("0.5");
    const Case cases[] = {
        {"support to 2549 mm lands at 2500 mm",
         [](TMainForm& f) { return f.Views().Scheme->OporaMarker(true, 1); },
         {-451},
         {"Опора,  m", "X = " + Num("2.5"), "dX= -" + m},
         {"1", Num("2.5")},
         {"4"},
         Num("1.5"),
         1,
         {}},
        {"support onto the other support is refused",
         [](TMainForm& f) { return f.Views().Scheme->OporaMarker(true, 1); },
         {-2000},
         {"Опора,  m", "X = 1", "dX= -2"},
         {"1", "3"},
         {"4"},
         Num("1.5"),
         0,
         "Ошибка! Элемент существует!"},
        {"hinge dropped where it was picked up",
         [](TMainForm& f) { return f.Views().Scheme->OporaMarker(false, 0); },
         {300, -300},
         {"Шарнир, m", "X = 4", "dX= 0"},
         {"1", "3"},
         {"4"},
         Num("1.5"),
         0,
         {}},
        {"hinge to 4,9 m",
         [](TMainForm& f) { return f.Views().Scheme->OporaMarker(false, 0); },
         {940},
         {},
         {"1", "3"},
         {Num("4.9")},
         Num("1.5"),
         1,
         {}},
        {"force rewrites its table cell",
         [](TMainForm& f) { return f.Views().Scheme->LoadMarker(0); },
         {3000},
         {"Сила, m", "X = " + Num("4.5"), "dX= 3"},
         {"1", "3"},
         {"4"},
         Num("4.5"),
         1,
         {}},
        // In one move far past the end: the marker waits at the end and
        // lands where the read-out says, or is refused there.
        {"force flung past the right end lands at L",
         [](TMainForm& f) { return f.Views().Scheme->LoadMarker(0); },
         {5000},
         {"Сила, m", "X = 6", "dX= " + Num("4.5")},
         {"1", "3"},
         {"4"},
         "6",
         1,
         {}},
        {"support flung past the right end is refused at L",
         [](TMainForm& f) { return f.Views().Scheme->OporaMarker(true, 1); },
         {5000},
         {"Опора,  m", "X = 6", "dX= 3"},
         {"1", "3"},
         {"4"},
         Num("1.5"),
         0,
         "Ошибка! Координата не может быть >= L 6 m"},
        {"force beyond the right end stops inside, read as L",
         [](TMainForm& f) { return f.Views().Scheme->LoadMarker(0); },
         {4000, 400, 90, 9, 1, 1000},
         {"Сила, m", "X = 6", "dX= " + Num("4.5")},
         {"1", "3"},
         {"4"},
         "6",
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        SetUp();
        AddSupportAt("3");
        AddSupportAt("1");
        AddHingeAt("4");
        AddLoad(0, "10", Num("1.5").toUtf8().constData());
        form->Document().MarkSaved();
        Scale(6110);
        runs = 0;
        TImageM* marker = c.marker(*form);
        ASSERT_NE(marker, nullptr);
        const QPoint home = marker->pos();
        Drag(marker, c.shifts);
        EXPECT_TRUE(marker->isMoved());
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(HintLines(), c.hint);
        }
        // The centre never leaves the beam.
        const TSchemeFrame& frame = form->Views().Scheme->Frame();
        EXPECT_LT(marker->x() + marker->width() / 2, frame.X1);
        EXPECT_GT(marker->x() + marker->width() / 2, frame.X0);
        Drop(marker);
        Settle();
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(form->TaskModified(), c.runs > 0);
        EXPECT_EQ(Items(form->Views().Supports->lbOpora), c.supports);
        EXPECT_EQ(Items(form->Views().Supports->lbSharnir), c.hinges);
        EXPECT_EQ(Row(0)[1], c.forceAt);
        EXPECT_FALSE(form->ValueHint->isVisible());
        if (!c.console.isEmpty()) {
            EXPECT_TRUE(Console().endsWith(c.console)) << Console().toStdString();
        }
        if (c.runs == 0) {
            // Back on its place at the next paint.
            form->Views().Scheme->pbBeam->repaint();
            EXPECT_EQ(marker->pos(), home);
            EXPECT_FALSE(marker->isMoved());
        }
    }
}

// A drop is one edit: the analysis takes the new place, and every diagram
// is redrawn from it.
TEST_F(Pointer, DropMovesTheSupportInTheAnalysis)
{
    AddSupportAt("3");
    AddLoad(2, "5", "0", "6");
    Scale(6110);
    const long double before = form->Document().State().Analysis.CalcM(3000).ValueL;
    TImageM* marker = form->Views().Scheme->OporaMarker(true, 0);
    Drag(marker, {-1000});
    Drop(marker);
    EXPECT_EQ(form->Document().State().Analysis.SupportCoords(), std::vector<std::int32_t>({2000}));
    EXPECT_NE(form->Document().State().Analysis.CalcM(3000).ValueL, before);
    EXPECT_TRUE(form->Views().Diagrams->reResult->toPlainText().contains("2"));
}

// A press and release without a move is a click: nothing moves, even where
// the marker's column does not map back exactly onto its coordinate.
TEST_F(Pointer, ClickOnAMarkerIsNoDrop)
{
    AddSupportAt("2.549");
    Scale(300);
    runs = 0;
    TImageM* marker = form->Views().Scheme->OporaMarker(true, 0);
    Drag(marker, {});
    Drop(marker);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({Num("2.549")}));
}

// The element under the pointer is outlined while the pointer is on it.
TEST_F(Pointer, MarkerUnderThePointerIsOutlined)
{
    AddSupportAt("3");
    Scale(300);
    TImageM* marker = form->Views().Scheme->OporaMarker(true, 0);
    ASSERT_TRUE(marker->isVisible());
    EXPECT_FALSE(marker->Outlined());
    QTest::mouseMove(marker, QPoint(marker->width() / 2, 5));
    EXPECT_TRUE(marker->Outlined());
    QTest::mouseMove(form->Views().Scheme->pbBeam, QPoint(20, 5));
    EXPECT_FALSE(marker->Outlined());
}

// ---- Scales and fit ------------------------------------------------------------------------------

TEST_F(Pointer, HorizontalScaleWidensEveryBox)
{
    Scale(10000);
    EXPECT_EQ(form->Views().Scheme->pbBeam->width(), 10000);
    for (TPaintBoxM* box : form->Views().Diagrams->pbEpur) EXPECT_EQ(box->minimumWidth(), 10000);
    ShowPage(epM);
    EXPECT_EQ(Box(epM)->width(), 10000);
    // One view scrolled alone; a resize of its scroll box brings the others along.
    QScrollArea* m = ScrollOf(Box(epM));
    m->horizontalScrollBar()->setValue(2500);
    EXPECT_EQ(form->Views().Scheme->scrlboxBeam->horizontalScrollBar()->value(), 0);
    m->resize(m->width(), m->height() - 10);
    EXPECT_EQ(form->Views().Scheme->scrlboxBeam->horizontalScrollBar()->value(), 2500);
}

TEST_F(Pointer, VerticalScaleKeepsTheAxisInTheMiddle)
{
    ShowPage(epM);
    EXPECT_TRUE(form->Views().Diagrams->trbrEpurScaleY->isEnabled());
    form->Views().Diagrams->trbrEpurScaleY->setValue(30);
    Settle();
    QScrollArea* area = ScrollOf(Box(epM));
    EXPECT_EQ(Box(epM)->height(), area->viewport()->height() * 3);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum() / 2);
    // A page shown later is centred too.
    ShowPage(epS);
    QScrollArea* s = ScrollOf(Box(epS));
    EXPECT_EQ(s->verticalScrollBar()->value(), s->verticalScrollBar()->maximum() / 2);
    // The report has no vertical scale.
    form->Views().Diagrams->PageControlEpur->setCurrentIndex(form->Views().Diagrams->PageControlEpur->count() - 1);
    EXPECT_FALSE(form->Views().Diagrams->trbrEpurScaleY->isEnabled());
}

// Fit to window by each of its ways: every box as wide as the scheme's view.
TEST_F(Pointer, FitToWindow)
{
    ShowPage(epM);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"F3", [&] { QTest::keyClick(form.get(), Qt::Key_F3); }},
        {"button", [&] { form->Views().Scheme->btZoomAll->click(); }},
        {"double click on a diagram",
         [&] {
             QTest::mouseDClick(Box(epM), Qt::LeftButton, {}, QPoint(100, 20));
             QTest::mouseRelease(Box(epM), Qt::LeftButton, {}, QPoint(100, 20));
         }},
        {"window resized", [&] { form->resize(form->width() + 20, form->height()); }},
        {"double click on the scheme",
         [&] {
             QTest::mouseDClick(form->Views().Scheme->pbBeam, Qt::LeftButton, {}, QPoint(100, 20));
             QTest::mouseRelease(form->Views().Scheme->pbBeam, Qt::LeftButton, {}, QPoint(100, 20));
         }},
    };
    for (const auto& [name, fit] : ways) {
        SCOPED_TRACE(name);
        Scale(5000);
        form->Views().Diagrams->trbrEpurScaleY->setValue(25);
        fit();
        Settle();
        const int view = form->Views().Scheme->scrlboxBeam->viewport()->width();
        EXPECT_EQ(form->Views().Scheme->trbrHor->value(), std::max(300, view));
        EXPECT_EQ(form->Views().Scheme->pbBeam->width(), form->Views().Scheme->trbrHor->value());
        EXPECT_EQ(Box(epM)->width(), form->Views().Scheme->trbrHor->value());
        EXPECT_EQ(form->Views().Diagrams->trbrEpurScaleY->value(), 10);
    }
}

// A view narrower than the scale's minimum: the boxes stay 300 px wide.
TEST_F(Pointer, FitKeepsTheMinimumWidth)
{
    // The window's layout keeps the view wider; held narrower here.
    form->Views().Scheme->scrlboxBeam->setMaximumWidth(250);
    Settle();
    ASSERT_LT(form->Views().Scheme->scrlboxBeam->viewport()->width(), 300);
    form->Zoom().btZoomAllClick();
    EXPECT_EQ(form->Views().Scheme->trbrHor->value(), 300);
    EXPECT_EQ(form->Views().Scheme->pbBeam->width(), 300);
}

// ---- The all-diagrams window -----------------------------------------------------------------

TEST_F(Pointer, AllDiagramsWindowArrangesItsPanels)
{
    TAllEpurForm* all = form->Zoom().AllEpurForm;
    ASSERT_FALSE(all->isVisible());
    form->Views().Scheme->btShowAllEpur->click();
    Settle();
    ASSERT_TRUE(all->isVisible());
    EXPECT_EQ(all->windowTitle(), "Все эпюры (ESC - закрыть)");
    EXPECT_TRUE(all->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(all->size(), QSize(352, 639));
    EXPECT_LE((all->frameGeometry().center() - form->frameGeometry().center()).manhattanLength(), 2);
    // The radio group is as tall as its title and buttons need (33 px at the
    // designed font); a collapsed panel keeps its 16 px header.
    const int g = all->rgEpur->height();
    EXPECT_GE(g, 33);
    EXPECT_EQ(all->stBar->height(), 21);
    ASSERT_EQ(all->cpEpur[0]->CollapsedHeight(), 16);

    const auto heights = [all] {
        std::vector<int> h;
        for (TCollapsePanel* p : all->cpEpur) h.push_back(p->height());
        return h;
    };
    using H = std::vector<int>;
    const int open = 639 - 21 - g;
    EXPECT_EQ(heights(), H(7, open / 7));
    EXPECT_EQ(all->ItemIndex(), TAllEpurForm::arAll);
    struct Case {
        int item;
        H heights;
    };
    const Case cases[] = {
        {TAllEpurForm::arPU, {(open - 80) / 2, (open - 80) / 2, 16, 16, 16, 16, 16}},
        {TAllEpurForm::arMQ, {16, 16, (open - 80) / 2, (open - 80) / 2, 16, 16, 16}},
        {TAllEpurForm::arStress, {16, 16, 16, 16, (open - 64) / 3, (open - 64) / 3, (open - 64) / 3}},
        {TAllEpurForm::arAll, H(7, open / 7)},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(all->rbEpur[c.item], Qt::LeftButton);
        EXPECT_EQ(heights(), c.heights) << c.item;
        EXPECT_EQ(all->ItemIndex(), c.item);
    }
    // By hand: no arrangement matches.
    all->cpEpur[epQ]->Collapser()->click();
    EXPECT_EQ(all->ItemIndex(), -1);
    EXPECT_EQ(all->CollapsedCount(), 1);
    const int six = (open - 16) / 6;
    EXPECT_EQ(heights(), H({six, six, six, 16, six, six, six}));
    QTest::mouseClick(all->rbEpur[TAllEpurForm::arAll], Qt::LeftButton);
    EXPECT_EQ(heights(), H(7, open / 7));
    EXPECT_EQ(all->ItemIndex(), TAllEpurForm::arAll);

    // Esc closes it and releases the main window's button; a read-out shown
    // on one of its boxes goes with it.
    ASSERT_TRUE(form->Views().Scheme->btShowAllEpur->isChecked());
    form->Views().Scheme->btHintShow->click();
    QTest::mouseMove(all->windowHandle(), all->pbEpur[epM]->mapTo(all, QPoint(100, 30)));
    ASSERT_TRUE(form->ValueHint->isVisible());
    QTest::keyClick(all, Qt::Key_Escape);
    EXPECT_FALSE(all->isVisible());
    EXPECT_FALSE(form->ValueHint->isVisible());
    EXPECT_FALSE(form->Views().Scheme->btShowAllEpur->isChecked());
    form->Views().Scheme->btShowAllEpur->click();
    EXPECT_TRUE(all->isVisible());
    form->Views().Scheme->btShowAllEpur->click();
    EXPECT_FALSE(all->isVisible());
}
