// The document and PDF exports driven from the window's menus.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

#include "window_fixture.h"

using namespace beam;

namespace {

class Export : public WindowFixture {
protected:
    void SetUp() override
    {
        form = std::make_unique<TMainForm>(Env(), answers);
        form->FormActivate();
        AddLoad(0, "-10", "3");
    }
};

struct Command {
    const char* ext;
    const char* magic;  // the first bytes of the file
    QAction* TMainMenu::*action;
    const char* filter;
};
const Command kCommands[] = {
    {"odt", "PK", &TMainMenu::mainMenuWord, "Документы OpenDocument (*.odt);;Все файлы (*.*)"},
    {"pdf", "%PDF", &TMainMenu::mainMenuSavePDF, "Файлы PDF (*.pdf);;Все файлы (*.*)"},
};

}  // namespace

TEST_F(Export, MenuWritesTheFileAndOffersToOpenIt)
{
    QApplication::clipboard()->setText("kept");
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.ext);
        const QString file = dir.path() + "/out/report." + c.ext;
        QDir().mkpath(dir.path() + "/out");
        answers.SaveNames.push_back(dir.path() + "/out/report");  // the extension is added
        answers.Buttons = {QMessageBox::Yes};                     // view it
        answers.Opened.clear();
        (form->Menu.*c.action)->trigger();
        // Proposed: the task's name in the folder of the last report saved.
        const QString folder = c.ext == kCommands[0].ext ? dir.path() : dir.path() + "/out";
        ASSERT_FALSE(answers.FileDialogs.isEmpty());
        const QStringList dialog = answers.FileDialogs.last();
        EXPECT_EQ(dialog.value(0), "Сохранение отчёта");
        EXPECT_EQ(QDir::cleanPath(dialog.value(1)), folder + "/none." + c.ext);
        EXPECT_EQ(dialog.value(2), QString::fromUtf8(c.filter));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(c.magic));
        EXPECT_TRUE(Console().contains("Отчёт \"" + file + "\" сохранён"));
        EXPECT_EQ(answers.Questions.last(), QString("Файл \"report.%1\"\nсохранён. Просмотреть?").arg(c.ext));
        EXPECT_EQ(answers.Opened, QStringList{file});
        EXPECT_EQ(form->Settings().LastResult, QDir::toNativeSeparators(dir.path() + "/out/").toStdString());

        // Again to the same name: No, the harmless default, keeps the file.
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        answers.SaveNames.push_back(file);
        answers.Buttons = {QMessageBox::No};
        (form->Menu.*c.action)->trigger();
        EXPECT_EQ(answers.Questions.last(), QString("Файл с именем\n\"report.%1\"\nсуществует. Заменить?").arg(c.ext));
        EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old");
    }
    // The pictures never travel through the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(Export, PictureMenuExportsTheDocument)
{
    const QString file = dir.path() + "/pic.odt";
    answers.SaveNames.push_back(file);
    ASSERT_NE(form->Exports().pMenuPicSaveWord, nullptr);
    EXPECT_TRUE(form->Exports().pMenuPic->actions().contains(form->Exports().pMenuPicSaveWord));
    form->Exports().pMenuPicSaveWord->trigger();
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(Export, AFolderThatCannotBeMadeIsAConsoleError)
{
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.ext);
        const int asked = answers.Questions.size();
        answers.SaveNames.push_back(dir.path() + "/file/report." + c.ext);
        (form->Menu.*c.action)->trigger();
        EXPECT_EQ(answers.Questions.size(), asked);  // no offer to open what was not written
        EXPECT_TRUE(
            Console().contains("Ошибка! Невозможно сохранить отчёт \"" + dir.path() + "/file/report." + c.ext + "\""))
            << Console().toStdString();
        EXPECT_TRUE(answers.Opened.isEmpty());
    }
}
