// The main window driven through its own controls, with a program folder of
// its own and a scripted answerer for every question.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include <gtest/gtest.h>

#include "app/editfmqform.h"
#include "app/files/settings.h"
#include "app/mainform.h"
#include "controls/calculatorcombo.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "model/textfile.h"
#include "window_fixture.h"

using namespace beam;

namespace {

class Window : public WindowFixture {
protected:
    void Start()
    {
        form = std::make_unique<TMainForm>(Env(), answers);
        form->FormActivate();
    }
    void SetUp() override { Start(); }

    QString Report() const { return form->Views().Diagrams->reResult->toPlainText(); }

    void AddSupport(const char* at)
    {
        form->Views().Supports->calccmbOpora->setText(at);
        form->Views().Supports->btSetOpora->click();
    }
    QStringList Column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < form->Views().Loads->lvFMQ->topLevelItemCount(); ++i)
            texts << form->Views().Loads->lvFMQ->topLevelItem(i)->text(c);
        return texts;
    }
};

}  // namespace

TEST_F(Window, StartsWithCaptionUnitsAndReport)
{
    EXPECT_EQ(form->windowTitle(), "Beam - 3.3 \"none\"");
    EXPECT_EQ(form->Views().Status->Panel(1)->text(), "Усилия в [kN]");
    EXPECT_EQ(form->Views().Status->Panel(2)->text(), "Расстояния в [m]");
    EXPECT_EQ(Pages()->currentIndex(), 0);
    EXPECT_EQ(form->Views().Diagrams->PageControlEpur->currentIndex(),
              form->Views().Diagrams->PageControlEpur->count() - 1);
    EXPECT_FALSE(form->TaskModified());
    // First run: no settings file yet, the red message instead of "reading".
    EXPECT_TRUE(Console().contains("- INI-файл не найден"));
    EXPECT_TRUE(Console().contains("INI-файл удален. "));
    EXPECT_FALSE(Console().contains("Чтение INI-файла..."));
    EXPECT_TRUE(Report().contains("Конец расчёта..."));
}

TEST_F(Window, NewTaskClearsEverythingButNames)
{
    AddLoad(0, "10", "1");
    AddSupport("2");
    form->Views().Loads->cbWeightSelf->click();
    answers.Inputs.push_back(QString("8"));
    form->Files().NewExecute();
    EXPECT_TRUE(answers.Prompts[0].startsWith("Введите длину балки L, m\n\nБудут удалены все нагрузки,"));
    EXPECT_EQ(form->Task().L, 8000);
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 0);
    EXPECT_FALSE(form->Views().Loads->cbWeightSelf->isChecked());
    EXPECT_FALSE(form->Task().SelfWeight);
    EXPECT_TRUE(form->TaskModified());  // an edit like any other, taken back with undo
    EXPECT_EQ(form->Document().FileName(), "none");
    EXPECT_TRUE(Console().contains("Длина балки установлена равной 8 m."));

    answers.Inputs.push_back(QString("abc"));
    form->Files().NewExecute();
    EXPECT_EQ(form->Task().L, 8000);
    EXPECT_TRUE(Console().split('\n').last().contains("Ошибка! "));
    answers.Inputs.push_back(QString("0,001"));
    form->Files().NewExecute();
    EXPECT_EQ(form->Task().L, 8000);
    EXPECT_TRUE(Console().contains("Ошибка! Длина балки не может быть меньше"));
}

TEST_F(Window, FunctionKeysCycleThePages)
{
    const int last = form->Views().Diagrams->PageControlEpur->count() - 1;
    struct Case {
        int key;
        int from;
        int to;
    };
    // F5 skips the report and wraps; F6 always goes to the report.
    const Case epur[] = {{Qt::Key_F5, last, 0}, {Qt::Key_F5, last - 1, 0}, {Qt::Key_F5, 0, 1},
                         {Qt::Key_F5, 5, 6},    {Qt::Key_F6, 2, last},     {Qt::Key_F6, last, last}};
    for (const Case& c : epur) {
        form->Views().Diagrams->PageControlEpur->setCurrentIndex(c.from);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(form->Views().Diagrams->reResult, &press);
        EXPECT_EQ(form->Views().Diagrams->PageControlEpur->currentIndex(), c.to)
            << "key " << c.key << " from " << c.from;
    }
    EXPECT_FALSE(form->Views().Diagrams->trbrEpurScaleY->isEnabled());
    form->FormKeyDown(Qt::Key_F5);
    EXPECT_TRUE(form->Views().Diagrams->trbrEpurScaleY->isEnabled());

    for (int expected : {1, 2, 3, 0}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(form->Views().Options->lbeBeamProject, &press);
        EXPECT_EQ(Pages()->currentIndex(), expected);
    }
}

TEST_F(Window, AxisFlipTurnsLoadPicturesAndMarksTheTask)
{
    AddLoad(0, "10", "1");
    AddLoad(1, "-5", "2");
    form->Document().MarkSaved();
    EXPECT_EQ(form->Views().Scheme->LoadMarker(1)->property("PictureName").toString(), "M_CCW");
    form->Menu.mainMenuOy1->trigger();
    EXPECT_EQ(form->Task().FSgn, -1);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->property("PictureName").toString(), "F_DOWN");
    EXPECT_EQ(form->Views().Scheme->LoadMarker(1)->property("PictureName").toString(), "M_CW");
    EXPECT_TRUE(form->Views().Scheme->btOYAxis->isChecked());
    form->Menu.mainMenuOy1->trigger();
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->property("PictureName").toString(), "F_UP");
    EXPECT_FALSE(form->Views().Scheme->btOYAxis->isChecked());
    EXPECT_TRUE(form->TaskModified());
}

TEST_F(Window, ClosingWritesSettingsUnlessCancelled)
{
    AddLoad(0, "10", "1");
    answers.Buttons.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(answers.Questions.last(), "Сохранить исходные данные?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::Cancel);
    EXPECT_FALSE(QFile::exists(Env().SettingsPath));

    answers.Buttons.push_back(QMessageBox::No);
    form->Menu.mainMenuOy1->trigger();
    EXPECT_TRUE(form->close());
    TSettings read;
    MessageLog log;
    ASSERT_TRUE(ReadSettings(Env().SettingsPath.toStdString(), read, form->Task().U.decSep, log));
    EXPECT_EQ(read.FSgn, -1);
    EXPECT_EQ(read.Width, form->width());

    // The next start reads it back.
    Start();
    EXPECT_TRUE(Console().contains("OK. INI-файл прочитан."));
    EXPECT_EQ(form->Task().FSgn, -1);
}

TEST_F(Window, OlderSettingsFileIsReplacedAtClose)
{
    std::vector<std::string> lines = SettingsToLines(TSettings(), '.');
    for (std::string& l : lines)
        if (l == "Version=3.3") l = "Version=3.2";
    std::string error;
    ASSERT_TRUE(WriteCp1251Lines(Env().SettingsPath.toStdString(), lines, error));
    Start();
    EXPECT_TRUE(Console().contains("Wrong INI-file version."));
    EXPECT_FALSE(QFile::exists(Env().SettingsPath));
    EXPECT_TRUE(form->close());
    ASSERT_TRUE(ReadCp1251Lines(Env().SettingsPath.toStdString(), lines, error));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Version=3.3"), lines.end());
}

// ---- Section and steel ---------------------------------------------------------

#include "design/srtfile.h"

namespace {

// A program folder with one small catalogue: too weak, adequate, strong.
class WindowWithCatalogue : public Window {
protected:
    void SetUp() override
    {
        WriteSmallCatalogue();
        Start();
    }
    QString CurrentCell(int column) const
    {
        return form->Views()
            .Section->sgSortament->item(form->Views().Section->sgSortament->currentRow(), column)
            ->text();
    }
};

}  // namespace

TEST_F(WindowWithCatalogue, FirstElementBecomesCurrentAtStart)
{
    ASSERT_EQ(form->Views().Section->cbSortament->count(), 1);
    EXPECT_EQ(form->Views().Section->cbSortament->itemText(0), "Тестовый");
    EXPECT_EQ(form->Views().Section->sgSortament->rowCount(), 3);
    EXPECT_EQ(form->Views().Section->sgSortament->horizontalHeaderItem(6)->text(), "tст,мм");
    EXPECT_EQ(form->Task().CurrentElement.El, "I10");
    EXPECT_EQ(form->Task().CurrentElement.Sort, "Тестовый");
    EXPECT_TRUE(Console().contains("Сортаменты загружены"));

    form->Views().Section->sgSortament->setCurrentCell(2, 1);
    form->Section().sgSortamentClick();
    EXPECT_EQ(form->Task().CurrentElement.El, "I30");
    EXPECT_TRUE(Report().contains("Элемент: I30"));

    // The paired switch doubles the element and marks its name.
    form->Views().Section->cbX2->click();
    EXPECT_EQ(form->Task().CurrentElement.El, "I30 x 2");
    EXPECT_EQ(form->Task().CurrentElement.Jx, Currency::FromValue(14160));
    form->Views().Section->cbX2->click();
    TS single = TestElement("I30", 36.5, 7080, 472, 268, 6.5);
    single.Sort = "Тестовый";
    EXPECT_EQ(form->Task().CurrentElement, single);
}

TEST_F(WindowWithCatalogue, SelectionTakesTheFirstAdequateElement)
{
    AddLoad(0, "10", "3");
    form->Views().Diagrams->PageControlEpur->setCurrentIndex(0);
    form->Views().Section->btNeedProfil->click();
    EXPECT_EQ(form->Views().Section->sgSortament->currentRow(), 1);
    EXPECT_EQ(form->Task().CurrentElement.El, "I20");
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_TRUE(form->Document().State().SectionOK);
    EXPECT_EQ(form->Views().Diagrams->PageControlEpur->currentIndex(),
              form->Views().Diagrams->PageControlEpur->count() - 1);
    EXPECT_FALSE(form->Views().Diagrams->trbrEpurScaleY->isEnabled());
    EXPECT_TRUE(Report().contains("Сечение элемента удовлетворяет условиям прочности и жесткости."));
    EXPECT_EQ(form->statusBar()->findChildren<QProgressBar*>().size(), 0);
}

TEST_F(WindowWithCatalogue, SelectionWarnsWhenNothingFits)
{
    AddLoad(0, "1000", "3");
    form->Views().Section->btNeedProfil->click();
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(
        answers.Questions[0].startsWith("Текущий сортамент:\nТестовый\n\nПросмотрены элементы:\n\nI10, I20, I30, "));
    EXPECT_EQ(form->Views().Section->sgSortament->currentRow(), 2);
    EXPECT_EQ(form->Task().CurrentElement.El, "I30");
    EXPECT_FALSE(form->Document().State().SectionOK);
}

TEST_F(WindowWithCatalogue, SteelGradeAndUserRy)
{
    EXPECT_EQ(form->Views().Section->stSteelTStenka->text(), "при:\nt, мм -- Ry, МПа:\n2..20    230\n20..40    220");
    EXPECT_FALSE(form->Views().Section->calccmbRy->isEnabled());
    const QString before = Report();
    form->Views().Section->cbSteel->setCurrentIndex(0);
    form->Section().cbSteelChange();
    EXPECT_TRUE(form->Views().Section->calccmbRy->isEnabled());
    EXPECT_EQ(form->Views().Section->stSteelTStenka->text(), "Произвольное значение\nрасчётного сопротивления");
    form->Views().Section->calccmbRy->setText("5");
    form->Views().Section->btSetRy->click();
    EXPECT_TRUE(Console().contains("Ошибка! Ry должен быть > 10 МПа!"));
    form->Views().Section->calccmbRy->setText("250");
    form->Views().Section->btSetRy->click();
    EXPECT_TRUE(Report().contains("Ry = 250 МПа"));
    EXPECT_EQ(form->Views().Status->Panel(6)->text(), "Ry = 250МПа");
}

// ---- The scheme, the diagrams and the HTML export -----------------------------

TEST_F(Window, SchemePlacesTheMarkersOnTheBeam)
{
    form->resize(1000, 800);
    form->show();
    AddSupport("3");
    AddLoad(0, "-10", "1,5");
    form->Views().Scheme->pbBeam->grab();  // paints
    const TSchemeFrame& f = form->Views().Scheme->Frame();
    ASSERT_GT(f.X1, f.X0);
    const auto column = [&](int mm) { return int(std::nearbyint(mm * f.Kx + f.X0)); };
    const TImageM* support = form->Views().Scheme->OporaMarker(true, 0);
    const TImageM* force = form->Views().Scheme->LoadMarker(0);
    ASSERT_TRUE(support && force);
    EXPECT_TRUE(support->isVisible());
    EXPECT_EQ(support->x(), column(3000) - 8);  // the picture's middle on the support
    EXPECT_EQ(force->x(), column(1500) - 16);
    EXPECT_EQ(force->property("PictureName").toString(), "F_DOWN");

    // Hiding point forces hides their markers but not the supports.
    form->Menu.mainMenuFShow->setChecked(false);
    form->Views().Scheme->pbBeam->grab();
    EXPECT_FALSE(force->isVisible());
    EXPECT_TRUE(support->isVisible());
}

TEST_F(Window, DiagramBoxesFollowTheVerticalZoom)
{
    form->resize(1000, 800);
    form->show();
    QApplication::processEvents();
    const int full = form->Views().Diagrams->pbEpur[epM]->height();
    ASSERT_GT(full, 0);
    form->Views().Diagrams->trbrEpurScaleY->setValue(20);
    EXPECT_NEAR(form->Views().Diagrams->pbEpur[epM]->height(), 2 * full, 1);
    // The scheme box grows a row per distributed load while they are shown.
    const int before = form->Views().Scheme->pbBeam->height();
    AddLoad(2, "-2", "0", "6");
    EXPECT_EQ(form->Views().Scheme->pbBeam->height(), before + 24);
    form->Menu.mainMenuQShow->setChecked(false);
    EXPECT_EQ(form->Views().Scheme->pbBeam->height(), 160);

    // Fit to window puts the diagrams back to their page.
    form->Menu.mainMenuViewAll->trigger();
    EXPECT_EQ(form->Views().Diagrams->trbrEpurScaleY->value(), 10);
    EXPECT_NEAR(form->Views().Diagrams->pbEpur[epM]->height(), full, 1);
    ASSERT_NE(form->Exports().pMenuPic, nullptr);
    QStringList items;
    for (const QAction* a : form->Exports().pMenuPic->actions()) items << a->text();
    EXPECT_EQ(
        items,
        QStringList({"&Вписать в окно", "&Копировать рисунок", "Сохранить ре&зультат в html", "&Экспорт в MS Word"}));
}

TEST_F(Window, HtmlExportWritesThePageAndOffersToOpenIt)
{
    AddLoad(0, "-10", "3");
    const QString page = dir.path() + "/out/report.htm";
    answers.SaveNames.push_back(page);
    answers.Buttons = {QMessageBox::Yes};  // view it
    form->Exports().HTMLExecute();
    EXPECT_TRUE(QFileInfo::exists(page));
    for (const char* pic : {"beam.jpg", "progib.jpg", "ugol.jpg", "m.jpg", "q.jpg", "n.jpg", "k.jpg", "s.jpg"})
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/out/report.files/" + pic)) << pic;
    EXPECT_TRUE(Console().contains("Отчёт \"" + page + "\" сохранён"));
    ASSERT_FALSE(answers.Questions.isEmpty());
    EXPECT_EQ(answers.Questions.last(), "Файл \"report.htm\"\nсохранён. Просмотреть?");
    EXPECT_EQ(answers.Opened, QStringList{page});
    EXPECT_EQ(form->Settings().LastResult, QDir::toNativeSeparators(dir.path() + "/out/").toStdString());

    // Saving again asks before replacing; No writes nothing.
    QFile::remove(dir.path() + "/out/report.files/m.jpg");
    answers.SaveNames.push_back(page);
    answers.Buttons = {QMessageBox::No};
    form->Exports().HTMLExecute();
    EXPECT_EQ(answers.Questions.last(), "Файл с именем\n\"report.htm\"\nсуществует. Заменить?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out/report.files/m.jpg"));
}

TEST_F(Window, HtmlExportSaysWhenTheFolderCannotBeMade)
{
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    answers.SaveNames.push_back(dir.path() + "/file/report.htm");
    form->Exports().HTMLExecute();
    ASSERT_FALSE(answers.Questions.isEmpty());
    EXPECT_TRUE(answers.Questions.last().startsWith("Не могу сохранить результаты.\n(невозможно создать папку\n"));
    EXPECT_TRUE(answers.Opened.isEmpty());
}
