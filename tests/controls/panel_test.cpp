#include <random>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "controls/collapsepanel.h"
#include "controls/iconhint.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "controls/trayicon.h"
#include "graphics/pictures.h"

namespace beam {
namespace {

// ---- collapsible panel ----

class CollapsePanelTest : public ::testing::Test {
protected:
    CollapsePanelTest()
    {
        panel.SetHeaderCaption(u"Промежуточные опоры"_qs);
        panel.setFixedHeight(152);
    }
    TCollapsePanel panel;
    QSignalSpy collapses{&panel, &TCollapsePanel::OnCollapse};
};

TEST_F(CollapsePanelTest, CollapsesToHeaderAndExpandsBack)
{
    panel.Collapse();
    EXPECT_TRUE(panel.Collapsed());
    EXPECT_EQ(panel.height(), 16);
    EXPECT_EQ(panel.Collapser()->text(), u"+");
    EXPECT_EQ(panel.ExpandedHeight(), 152);

    panel.Expand();
    EXPECT_FALSE(panel.Collapsed());
    EXPECT_EQ(panel.height(), 152);
    EXPECT_EQ(panel.Collapser()->text(), u"-");

    ASSERT_EQ(collapses.count(), 2);
    EXPECT_EQ(collapses[0][1].toBool(), true);
    EXPECT_EQ(collapses[1][1].toBool(), false);
    EXPECT_EQ(collapses[0][0].value<TCollapsePanel*>(), &panel);
}

TEST_F(CollapsePanelTest, CollapseAndExpandOnlyChangeState)
{
    panel.Expand();
    panel.Collapse();
    panel.Collapse();
    EXPECT_EQ(collapses.count(), 1);
    EXPECT_EQ(panel.ExpandedHeight(), 152) << "a second collapse must not remember the header height";
}

TEST_F(CollapsePanelTest, ExpandedHeightWritableOnlyWhileCollapsed)
{
    panel.SetExpandedHeight(300);
    EXPECT_EQ(panel.height(), 152);
    EXPECT_EQ(panel.ExpandedHeight(), 152);

    panel.Collapse();
    panel.SetExpandedHeight(200);
    EXPECT_EQ(panel.height(), 16);
    panel.Expand();
    EXPECT_EQ(panel.height(), 200);
}

TEST_F(CollapsePanelTest, ClicksOnHeaderAndCollapserToggle)
{
    panel.show();
    QTest::mouseClick(panel.Collapser(), Qt::LeftButton);
    EXPECT_TRUE(panel.Collapsed());
    QTest::mouseClick(panel.HeaderPanel(), Qt::LeftButton, {}, QPoint(panel.HeaderPanel()->width() - 5, 8));
    EXPECT_FALSE(panel.Collapsed());
}

TEST_F(CollapsePanelTest, CollapseSuspendsAutoSize)
{
    panel.SetAutoSize(true);
    panel.Collapse();
    EXPECT_FALSE(panel.AutoSize());
    panel.SetAutoSize(true);
    EXPECT_FALSE(panel.AutoSize()) << "ignored while collapsed";
    panel.Expand();
    EXPECT_TRUE(panel.AutoSize());
}

TEST_F(CollapsePanelTest, BordersAddToCollapsedHeight)
{
    panel.SetBorderWidth(2);
    panel.setFrameShape(QFrame::Box);
    panel.Collapse();
    EXPECT_EQ(panel.height(), 3 * 2 + 16 + 2 * panel.frameWidth());
}

TEST_F(CollapsePanelTest, HeaderColour)
{
    const struct {
        QColor panel;
        TCollapsePanel::THeaderStyle style;
        QColor header;
    } cases[] = {
        {QColor(239, 239, 239), TCollapsePanel::hsInherited, QColor(189, 189, 189)},
        {QColor(30, 100, 200), TCollapsePanel::hsInherited, QColor(0, 50, 150)},
        {QColor(30, 100, 200), TCollapsePanel::hsCustom, QColor(10, 20, 30)},
    };
    for (const auto& c : cases) {
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, c.panel);
        panel.setPalette(pal);
        panel.SetHeaderColor(QColor(10, 20, 30));
        panel.SetHeaderColorStyle(c.style);
        EXPECT_EQ(panel.EffectiveHeaderColor(), c.header) << c.panel.name().toStdString();
        EXPECT_EQ(panel.HeaderPanel()->palette().color(QPalette::Window), c.header);
    }
}

class AutoClosePanelTest : public CollapsePanelTest {
protected:
    AutoClosePanelTest()
    {
        panel.SetAutoClose(true);
        panel.SetAutoCloseTime(50);
        panel.setGeometry(50, 50, 200, 152);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        Leave();  // the pointer may still be where an earlier test left it
        panel.Collapse();
    }
    void Enter() { QTest::mouseMove(&panel, QPoint(100, 8)); }
    void Leave() { QTest::mouseMove(&panel, QPoint(100, 400)); }
};

TEST_F(AutoClosePanelTest, PointerOpensAndTimerCloses)
{
    QSignalSpy entered(&panel, &TCollapsePanel::OnMouseEnter);
    Enter();
    EXPECT_EQ(entered.count(), 1);
    EXPECT_FALSE(panel.Collapsed());
    Leave();
    EXPECT_FALSE(panel.Collapsed()) << "closes only when the timer fires";
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Collapsed(); }, 2000));
}

TEST_F(AutoClosePanelTest, ReturningPointerStopsTimer)
{
    Enter();
    Leave();
    Enter();
    QTest::qWait(150);
    EXPECT_FALSE(panel.Collapsed());
}

TEST_F(AutoClosePanelTest, PressedCollapserHoldsPanelOpen)
{
    Enter();
    QTest::mouseClick(panel.Collapser(), Qt::LeftButton);
    EXPECT_TRUE(panel.StayOpen());
    EXPECT_FALSE(panel.Collapsed()) << "with auto close a click does not fold";
    Leave();
    QTest::qWait(150);
    EXPECT_FALSE(panel.Collapsed());
}

// ---- markers and paint box ----

TEST(ImageMTest, Defaults)
{
    const TImageM image;
    EXPECT_EQ(image.Img(), TImg::iNil);
    EXPECT_EQ(image.Coord(), 100);
    EXPECT_EQ(image.Value(), 0);
    EXPECT_FALSE(image.isMoved());
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(image.Picture().isNull());
}

TEST(ImageMTest, SupportAndHingeGetTheirPictures)
{
    const struct {
        TImg img;
        QSize size;
    } cases[] = {{TImg::iOpora, {16, 20}}, {TImg::iSharnir, {16, 16}}};
    for (const auto& c : cases) {
        TImageM image;
        image.SetImg(c.img);
        EXPECT_EQ(image.Img(), c.img);
        EXPECT_EQ(image.Picture().size(), c.size);
    }
    TImageM load;
    load.SetImg(TImg::iForce);
    EXPECT_TRUE(load.Picture().isNull()) << "load pictures are the caller's";
}

TEST(PointerTrackingTest, EnterAndLeaveSignals)
{
    QWidget window;
    window.setGeometry(50, 50, 200, 200);
    auto* box = new TPaintBoxM(&window);
    box->setGeometry(0, 0, 100, 100);
    auto* image = new TImageM(&window);
    image->move(120, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QSignalSpy boxIn(box, &TPaintBoxM::OnMouseEnter), boxOut(box, &TPaintBoxM::OnMouseLeave);
    QSignalSpy imageIn(image, &TImageM::OnMouseEnter), imageOut(image, &TImageM::OnMouseLeave);
    QTest::mouseMove(&window, QPoint(50, 50));
    QTest::mouseMove(&window, QPoint(130, 130));
    QTest::mouseMove(&window, QPoint(190, 10));
    EXPECT_EQ(boxIn.count(), 1);
    EXPECT_EQ(boxOut.count(), 1);
    EXPECT_EQ(imageIn.count(), 1);
    EXPECT_EQ(imageOut.count(), 1);
}

// ---- pictures ----

TEST(PicturesTest, SizesAndTransparentWhite)
{
    const struct {
        const char16_t* name;
        QSize size;
    } cases[] = {{u"CALC", {16, 16}}, {u"OPORA", {16, 20}}, {u"SHARNIR", {16, 16}}};
    for (const auto& c : cases) {
        const QImage drawn = PictureImage(c.name);
        ASSERT_EQ(drawn.size(), c.size) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::white)) << "drawn on white";
        const QImage shown = Picture(c.name).toImage();
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "white is transparent";
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) opaque += qAlpha(shown.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 20) << "the symbol itself is drawn";
    }
    EXPECT_TRUE(Picture(u"NO_SUCH").isNull());
}

// ---- tray icon ----

TEST(TrayIconTest, EmptyIconShowsDefaultLogo)
{
    QWidget owner;
    TTrayIcon tray(&owner);
    EXPECT_TRUE(tray.Icon().isNull());
    EXPECT_FALSE(tray.ShownIcon().isNull());

    QPixmap red(16, 16);
    red.fill(Qt::red);
    tray.SetIcon(QIcon(red));
    EXPECT_EQ(tray.ShownIcon().cacheKey(), tray.Icon().cacheKey());
}

TEST(TrayIconTest, IdCountsOwnersIcons)
{
    QWidget owner;
    const TTrayIcon first(&owner);
    const TTrayIcon second(&owner);
    EXPECT_EQ(first.ID(), 1);
    EXPECT_EQ(second.ID(), 2);
}

TEST(TrayIconTest, WithoutNotificationAreaShowReportsFailure)
{
    QWidget owner;
    TTrayIcon tray(&owner);
    tray.SetTip(u"Beam"_qs);
    EXPECT_EQ(tray.Tip(), u"Beam");
    if (TTrayIcon::Available()) GTEST_SKIP() << "this desktop has a notification area";
    EXPECT_FALSE(tray.Show());
    EXPECT_FALSE(tray.Visible());
    EXPECT_FALSE(tray.Hide());
}

// ---- hint window ----

TEST(IconHintTest, RectFitsTextAndHintShowsThere)
{
    TIconHintX hint;
    const QRect one = hint.CalcHintRect(400, u"M = 12,5 кН·м"_qs);
    const QRect two = hint.CalcHintRect(400, u"M = 12,5 кН·м\nx = 1,5 м"_qs);
    EXPECT_EQ(two.width(), one.width());
    EXPECT_GT(two.height(), one.height());
    EXPECT_EQ(one.topLeft(), QPoint(0, 0));
    const QRect narrow = hint.CalcHintRect(60, u"много слов в одной строке"_qs);
    EXPECT_LE(narrow.width(), 60);
    EXPECT_GT(narrow.height(), one.height()) << "wraps at the width given";

    const QRect at = two.translated(200, 150);
    hint.ActivateHint(at, u"M = 12,5 кН·м\nx = 1,5 м"_qs);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.geometry(), at);
    hint.ReleaseHint();
    EXPECT_FALSE(hint.isVisible());
}

// Placed as tooltips are: above and right of the pointer where that fits,
// below or left where it does not, never off the available area.
TEST(IconHintTest, PlacedBesideThePointerOnTheScreen)
{
    const QRect screen(0, 0, 1400, 1000);
    const QSize size(200, 150);
    const struct {
        const char* where;
        QPoint pointer;
        QPoint topLeft;
    } cases[] = {
        {"middle: above, right", {700, 500}, {715, 335}},
        {"just room above", {700, 165}, {715, 0}},
        {"near the top: below", {700, 164}, {715, 184}},
        {"at the top edge", {700, 0}, {715, 20}},
        {"near the right edge: left", {1300, 500}, {1085, 335}},
        {"top-right corner: below, left", {1399, 3}, {1184, 23}},
        {"just room on the right", {1185, 500}, {1200, 335}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceHint(c.pointer, size, screen).topLeft(), c.topLeft) << c.where;
    // A second screen left of and above the first: the same rules in its coordinates.
    EXPECT_EQ(PlaceHint({-1000, -400}, size, QRect(-1280, -500, 1280, 1024)).topLeft(), QPoint(-985, -380));
    // Taller than the room above and below, wider than either side: pressed into the area.
    const QRect small(0, 0, 300, 200);
    EXPECT_EQ(PlaceHint({150, 100}, QSize(250, 190), small), QRect(0, 10, 250, 190));
    EXPECT_EQ(PlaceHint({150, 100}, QSize(400, 300), small).topLeft(), QPoint(0, 0));
}

// Over random pointers and sizes that fit the screen: the hint lies wholly on
// it and never covers the pointer.
TEST(IconHintTest, HintStaysOnTheScreenOffThePointer)
{
    const QRect screen(-300, 40, 1600, 900);
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> px(screen.left(), screen.right()), py(screen.top(), screen.bottom());
    std::uniform_int_distribution<int> w(20, 600), h(20, 400);
    for (int k = 0; k < 20000; ++k) {
        const QPoint p(px(gen), py(gen));
        const QRect r = PlaceHint(p, QSize(w(gen), h(gen)), screen);
        ASSERT_TRUE(screen.contains(r)) << p.x() << "," << p.y();
        ASSERT_FALSE(r.adjusted(-14, -14, 14, 14).contains(p)) << p.x() << "," << p.y();
    }
}

}  // namespace
}  // namespace beam
