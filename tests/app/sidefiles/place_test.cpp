// Where the window opens from the stored position: the whole title bar on a
// screen, whatever the settings file says.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "app/windowplace.h"

using namespace beam;

namespace {

constexpr int kTitle = 30;

bool TitleBarOn(QPoint at, QSize size, const QRect& s)
{
    return at.x() >= s.left() && at.y() >= s.top() && static_cast<long long>(at.x()) + size.width() - 1 <= s.right() &&
        static_cast<long long>(at.y()) + kTitle - 1 <= s.bottom();
}

}  // namespace

TEST(PlaceWindow, ByHand)
{
    const QList<QRect> one = {QRect(0, 0, 1400, 1000)};
    const QSize size(800, 600);
    const struct {
        QPoint wanted, placed;
    } cases[] = {
        {{100, 50}, {100, 50}},          // on the screen: kept
        {{1390, 50}, {600, 50}},         // 10 px visible: pulled back whole
        {{2000000000, 10}, {600, 10}},   // far away: onto the screen
        {{0, 985}, {0, 1000 - kTitle}},  // title bar below the bottom edge
        {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, {600, 1000 - kTitle}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceWindow(c.wanted, size, one, kTitle), c.placed) << c.wanted.x();
    // Wider than the screen: its left edge, so the menu and title start are seen.
    EXPECT_EQ(PlaceWindow({300, 10}, QSize(2000, 600), one, kTitle), QPoint(0, 10));
    // No screen known: as asked.
    EXPECT_EQ(PlaceWindow({5, 5}, size, {}, kTitle), QPoint(5, 5));
}

// Over random positions, sizes and screen layouts (side by side, with gaps,
// one left of the primary): the title bar ends whole on a screen when it fits
// one, and a position already good is never moved.
TEST(PlaceWindow, TitleBarAlwaysOnAScreen)
{
    std::mt19937 gen(23);
    std::uniform_int_distribution<int> any(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    std::uniform_int_distribution<int> near(-5000, 5000);
    std::uniform_int_distribution<int> side(200, 2600);
    for (int k = 0; k < 20000; ++k) {
        QList<QRect> screens;
        int x = near(gen);
        const int n = 1 + k % 3;
        for (int i = 0; i < n; ++i) {
            const QRect s(x, near(gen) / 10, side(gen), side(gen));
            screens << s;
            x = s.right() + 1 + (k % 2 ? 0 : near(gen) / 10 + 600);
        }
        const QSize size(std::min(side(gen), 1200), std::min(side(gen), 900));
        const QPoint wanted = k % 4 == 0 ? QPoint(any(gen), any(gen)) : QPoint(near(gen), near(gen));
        const QPoint at = PlaceWindow(wanted, size, screens, kTitle);
        bool wasOn = false, isOn = false, fits = false;
        for (const QRect& s : screens) {
            wasOn = wasOn || TitleBarOn(wanted, size, s);
            isOn = isOn || TitleBarOn(at, size, s);
            fits = fits || s.width() >= size.width();
        }
        if (wasOn) {
            EXPECT_EQ(at, wanted);
        } else if (fits) {
            // On the nearest screen it may not fit; then it is at that screen's left edge.
            bool leftEdge = false;
            for (const QRect& s : screens) leftEdge = leftEdge || (at.x() == s.left() && s.contains(at));
            EXPECT_TRUE(isOn || leftEdge) << wanted.x() << "," << wanted.y() << " -> " << at.x() << "," << at.y();
        }
    }
}

// The first start's size: the designed 873 x 700 on a large screen as on a
// small one, no share of the screen.
TEST(FirstWindowSize, TheDesignedSizeOnEveryScreen)
{
    const QSize designed(873, 700);
    for (const QSize available : {QSize(1400, 1000), QSize(3840, 2120), QSize(800, 600), QSize()})
        EXPECT_EQ(FirstWindowSize(available, designed), designed) << available.width() << "x" << available.height();
}
