// The window and its settings file: a size read from it is kept to the
// screen, and a file that cannot be read is neither deleted nor overwritten.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/files/settings.h"
#include "model/textfile.h"
#include "window_fixture.h"

using namespace beam;

namespace {

class SettingsWindow : public WindowFixture {
protected:
    void Start()
    {
        form = std::make_unique<TMainForm>(Env(), answers);
        form->FormActivate();
    }
};

}  // namespace

TEST_F(SettingsWindow, SizeKeptToTheScreen)
{
    TSettings s;
    s.Width = kMaxWindowSide;
    s.Height = kMaxWindowSide;
    std::string error;
    ASSERT_TRUE(WriteSettings(Env().SettingsPath.toStdString(), s, '.', error)) << error;
    Start();
    const QSize avail = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(form->width(), std::max(avail.width(), TSettings().Width));
    EXPECT_LE(form->height(), std::max(avail.height(), TSettings().Height));
    EXPECT_LT(form->width(), kMaxWindowSide);
}

TEST_F(SettingsWindow, UnreadableFileIsLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(Env().SettingsPath));
    Start();
    EXPECT_TRUE(Console().contains("INI-файл оставлен как есть."));
    EXPECT_FALSE(Console().contains("INI-файл удален."));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(QFileInfo(Env().SettingsPath).isDir());
}
