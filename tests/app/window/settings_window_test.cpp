// The window and its settings file: a size read from it is kept to the
// screen, and a file that cannot be read is neither deleted nor overwritten.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "app/files/settings.h"
#include "app/handover.h"
#include "app/windowplace.h"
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

// No settings yet: the designed client area 873 x 700, centred on the screen
// as far as the title bar stays on it, not maximised.
TEST_F(SettingsWindow, FirstStartIsCentredAtTheDesignedSize)
{
    Start();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form->size(), QSize(873, 700));
    if (form->width() <= avail.width() && form->height() <= avail.height()) {
        EXPECT_LE((form->geometry().center() - avail.center()).manhattanLength(), 1);
    } else {
        EXPECT_TRUE(avail.contains(form->pos())) << "the title bar on the screen";
    }
    EXPECT_FALSE(form->Settings().Maximized);
}

// A window closed maximised opens maximised and keeps the size and place it
// had before, to return to; restored, it is no longer written as maximised.
TEST_F(SettingsWindow, MaximisedStateAndNormalPlaceKept)
{
    TSettings s;
    s.Left = 10;
    s.Top = 20;
    s.Width = 700;
    s.Height = 500;
    s.Maximized = true;
    std::string error;
    ASSERT_TRUE(WriteSettings(Env().SettingsPath.toStdString(), s, '.', error)) << error;
    Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(form->isMaximized());
    const TSettings kept = form->Settings();
    EXPECT_TRUE(kept.Maximized);
    EXPECT_EQ(QRect(kept.Left, kept.Top, kept.Width, kept.Height), QRect(10, 20, 700, 500));
    form->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(form->Settings().Maximized);
    EXPECT_EQ(form->Settings().Width, 700);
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

// Settings that cannot be written at close are reported in the window and on
// stderr, with the system's reason, not passed over.
TEST_F(SettingsWindow, AFailedWriteAtCloseIsSaid)
{
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TProgramEnv env = Env();
    env.SettingsPath = dir.path() + "/file/beam.ini";  // its folder is a file
    form = std::make_unique<TMainForm>(env, answers);
    form->FormActivate();
    answers.Questions.clear();
    ::testing::internal::CaptureStderr();
    form->close();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(answers.Questions[0].startsWith("Ошибка! Настройки не сохранены"))
        << answers.Questions[0].toStdString();
    EXPECT_TRUE(answers.Questions[0].contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    EXPECT_NE(err.find("Настройки не сохранены"), std::string::npos) << err;
}

// `beam` hands the window over to `beam-window`: the settings stay in the
// file of the program the user starts, read from there and written back.
TEST_F(SettingsWindow, StartedThroughBeamKeepsBeamIni)
{
    const TProgramEnv env = ProgramEnvFor(dir.path() + "/" + kWindowProgram, {});
    EXPECT_EQ(env.SettingsPath, dir.path() + "/beam.ini");
    EXPECT_EQ(QFileInfo(env.HelpPath).fileName(), "beam.chm");
    TSettings earlier;
    earlier.Decimals = 3;
    earlier.StepZShow = 250;
    earlier.edL = "cm";
    std::string error;
    ASSERT_TRUE(WriteSettings(env.SettingsPath.toStdString(), earlier, '.', error)) << error;

    form = std::make_unique<TMainForm>(env, answers);
    form->FormActivate();
    EXPECT_TRUE(Console().contains("OK. INI-файл прочитан.")) << Console().toStdString();
    EXPECT_EQ(form->Settings().Decimals, 3);
    EXPECT_EQ(form->Settings().StepZShow, 250);
    EXPECT_EQ(form->Task().U.edL.txt, "cm");
    form->Options().vleOptionsValidate(2, "Шаг по длине, мм", "300");
    ASSERT_TRUE(form->close());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/beam-window.ini"));
    TSettings again;
    MessageLog log;
    ASSERT_TRUE(ReadSettings(env.SettingsPath.toStdString(), again, '.', log));
    EXPECT_EQ(again.StepZShow, 300);
    EXPECT_EQ(again.Decimals, 3);
}
