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

    QString Report() const { return form->DiagramsView->reResult->toPlainText(); }

    void AddSupport(const char* at)
    {
        form->SupportsView->calccmbOpora->setText(at);
        form->SupportsView->btSetOpora->click();
    }
    QStringList Column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < form->LoadsView->lvFMQ->topLevelItemCount(); ++i)
            texts << form->LoadsView->lvFMQ->topLevelItem(i)->text(c);
        return texts;
    }
};

}  // namespace

TEST_F(Window, StartsWithCaptionUnitsAndReport)
{
    EXPECT_EQ(form->windowTitle(), "Beam - 3.3 \"none\"");
    EXPECT_EQ(form->StatusView->Panel(1)->text(), "Усилия в [kN]");
    EXPECT_EQ(form->StatusView->Panel(2)->text(), "Расстояния в [m]");
    EXPECT_EQ(Pages()->currentIndex(), 0);
    EXPECT_EQ(form->DiagramsView->PageControlEpur->currentIndex(), form->DiagramsView->PageControlEpur->count() - 1);
    EXPECT_FALSE(form->TaskModified());
    // First run: no settings file yet, the red message instead of "reading".
    EXPECT_TRUE(Console().contains("- INI-файл не найден"));
    EXPECT_TRUE(Console().contains("INI-файл удален. "));
    EXPECT_FALSE(Console().contains("Чтение INI-файла..."));
    EXPECT_TRUE(Report().contains("Конец расчёта..."));
}

// The Overview's typical event: a force of 10 at 1,5 on the simply supported 6 m beam.
TEST_F(Window, ForceAddsRowMarkerAndRecomputes)
{
    AddLoad(0, "10", "1,5");
    ASSERT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 1);
    EXPECT_EQ(Row(0), QStringList({"10", Num("1.5"), "-"}));
    const TImageM* marker = form->LoadMarker(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Coord(), 1500);
    EXPECT_DOUBLE_EQ(double(marker->Value()), 10.0);
    EXPECT_EQ(marker->property("PictureName").toString(), "F_UP");
    EXPECT_TRUE(form->TaskModified());
    ASSERT_EQ(form->Task().Loads.size(), 1u);
    EXPECT_TRUE(form->Analysis().HasSolution());
    // The reactions share the force: 7,5 at the left end, 2,5 at the right.
    EXPECT_TRUE(Report().contains(QRegularExpression("R\\[0\\] = -?7.5 kN"))) << Report().toStdString();
    EXPECT_TRUE(Report().contains(QRegularExpression("R\\[6000\\] = -?2.5 kN")));
}

TEST_F(Window, RefusedLoadChangesNothing)
{
    AddLoad(0, "10", "7");  // beyond the 6 m beam
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 0);
    EXPECT_FALSE(form->TaskModified());
    EXPECT_TRUE(Console().contains("Ошибка! Привязка не может быть > L"));
}

TEST_F(Window, DuplicateSupportIsRefused)
{
    AddSupport("3");
    AddSupport("3");
    EXPECT_EQ(form->SupportsView->lbOpora->count(), 1);
    EXPECT_EQ(form->Task().Supports.size(), 1u);
    EXPECT_TRUE(Console().contains("Ошибка! Элемент существует!"));
}

TEST_F(Window, SupportsSortAsTextAndOwnTheirMarkers)
{
    for (const char* at : {"5", "1,25", "3"}) AddSupport(at);
    QStringList shown;
    for (int i = 0; i < form->SupportsView->lbOpora->count(); ++i)
        shown << form->SupportsView->lbOpora->item(i)->text();
    EXPECT_EQ(shown, QStringList({Num("1.25"), "3", "5"}));
    EXPECT_EQ(form->OporaMarker(true, 0)->Coord(), 1250);
    QPointer<TImageM> middle = form->OporaMarker(true, 1);
    form->SupportsView->lbOpora->setCurrentRow(1);
    form->DeleteOporaOrSharnir(true);
    EXPECT_TRUE(middle.isNull());
    EXPECT_EQ(TextsOf(form->Task().Supports), std::vector<std::string>({"1" + std::string(1, Sep()) + "25", "5"}));

    // Editing moves the item to its sorted place with its marker.
    form->SupportsView->lbOpora->setCurrentRow(0);
    answers.Inputs.push_back(QString("5,5"));
    form->lbOporaOrSharnirDblClick(true);
    EXPECT_EQ(form->SupportsView->lbOpora->item(1)->text(), Num("5.5"));
    EXPECT_EQ(form->OporaMarker(true, 1)->Coord(), 5500);

    // Clearing asks first; the default answer keeps them.
    form->ClearAllOporaOrSharnir(true);
    EXPECT_EQ(answers.Questions.last(), "Удалить все промежуточные опоры?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    EXPECT_EQ(form->SupportsView->lbOpora->count(), 2);
    answers.Buttons.push_back(QMessageBox::Yes);
    form->ClearAllOporaOrSharnir(true);
    EXPECT_EQ(form->SupportsView->lbOpora->count(), 0);
    EXPECT_TRUE(form->Task().Supports.empty());
}

// Shortening 6000 -> 4000 mm: what stays, what goes, what is cut.
TEST_F(Window, ShorteningCutsTheRightPart)
{
    AddLoad(0, "10", "4");      // point force at the new end: stays
    AddLoad(2, "2", "4", "5");  // distributed load starting at the new end: removed
    AddLoad(2, "3", "3", "5");  // kept, ends at 4
    AddSupport("4");            // removed
    AddSupport("2");            // stays
    form->SupportsView->calccmbL->setText("4");

    answers.Buttons.push_back(QMessageBox::Cancel);
    form->btChangeLClick();
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(answers.Questions[0].contains("с 6 m до 4 m"));
    EXPECT_TRUE(answers.Questions[0].contains("1 нагрузок, 1 промежуточных опор\nи 0 шарниров"));
    EXPECT_EQ(answers.Defaults[0], QMessageBox::Cancel);
    EXPECT_EQ(form->Task().L, 6000);
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 3);

    answers.Buttons.push_back(QMessageBox::Ok);
    form->btChangeLClick();
    EXPECT_EQ(form->Task().L, 4000);
    ASSERT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 2);
    EXPECT_EQ(Row(0), QStringList({"10", "4", "-"}));
    EXPECT_EQ(Row(1), QStringList({"3", "3", "4"}));
    EXPECT_EQ(form->Task().Loads[1].SubItems[1].Text(), "4");
    EXPECT_EQ(TextsOf(form->Task().Supports), std::vector<std::string>({"2"}));
    EXPECT_EQ(form->StatusView->Panel(3)->text(), "L = 4 m");
    EXPECT_TRUE(form->TaskModified());
}

TEST_F(Window, ShorteningWithNothingBeyondAsksNothing)
{
    AddLoad(0, "10", "1");
    form->SupportsView->calccmbL->setText("4");
    form->btChangeLClick();
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_EQ(form->Task().L, 4000);
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 1);
}

TEST_F(Window, NewTaskClearsEverythingButNames)
{
    AddLoad(0, "10", "1");
    AddSupport("2");
    form->LoadsView->cbWeightSelf->click();
    answers.Inputs.push_back(QString("8"));
    form->NewExecute();
    EXPECT_TRUE(answers.Prompts[0].startsWith("Введите длину балки L, m\n\nБудут удалены все нагрузки,"));
    EXPECT_EQ(form->Task().L, 8000);
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 0);
    EXPECT_EQ(form->SupportsView->lbOpora->count(), 0);
    EXPECT_FALSE(form->LoadsView->cbWeightSelf->isChecked());
    EXPECT_FALSE(form->Task().SelfWeight);
    EXPECT_FALSE(form->TaskModified());
    EXPECT_EQ(form->DataFileName(), "none");
    EXPECT_TRUE(Console().contains("Длина балки установлена равной 8 m."));

    answers.Inputs.push_back(QString("abc"));
    form->NewExecute();
    EXPECT_EQ(form->Task().L, 8000);
    EXPECT_TRUE(Console().split('\n').last().contains("Ошибка! "));
    answers.Inputs.push_back(QString("0,001"));
    form->NewExecute();
    EXPECT_EQ(form->Task().L, 8000);
    EXPECT_TRUE(Console().contains("Ошибка! Длина балки не может быть меньше"));
}

TEST_F(Window, FunctionKeysCycleThePages)
{
    const int last = form->DiagramsView->PageControlEpur->count() - 1;
    struct Case {
        int key;
        int from;
        int to;
    };
    // F5 skips the report and wraps; F6 always goes to the report.
    const Case epur[] = {{Qt::Key_F5, last, 0}, {Qt::Key_F5, last - 1, 0}, {Qt::Key_F5, 0, 1},
                         {Qt::Key_F5, 5, 6},    {Qt::Key_F6, 2, last},     {Qt::Key_F6, last, last}};
    for (const Case& c : epur) {
        form->DiagramsView->PageControlEpur->setCurrentIndex(c.from);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(form->DiagramsView->reResult, &press);
        EXPECT_EQ(form->DiagramsView->PageControlEpur->currentIndex(), c.to) << "key " << c.key << " from " << c.from;
    }
    EXPECT_FALSE(form->DiagramsView->trbrEpurScaleY->isEnabled());
    form->FormKeyDown(Qt::Key_F5);
    EXPECT_TRUE(form->DiagramsView->trbrEpurScaleY->isEnabled());

    for (int expected : {1, 2, 3, 0}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(form->OptionsView->lbeBeamProject, &press);
        EXPECT_EQ(Pages()->currentIndex(), expected);
    }
}

TEST_F(Window, AxisFlipTurnsLoadPicturesAndMarksTheTask)
{
    AddLoad(0, "10", "1");
    AddLoad(1, "-5", "2");
    form->Document().MarkSaved();
    EXPECT_EQ(form->LoadMarker(1)->property("PictureName").toString(), "M_CCW");
    form->mainMenuOy1->trigger();
    EXPECT_EQ(form->Task().FSgn, -1);
    EXPECT_EQ(form->LoadMarker(0)->property("PictureName").toString(), "F_DOWN");
    EXPECT_EQ(form->LoadMarker(1)->property("PictureName").toString(), "M_CW");
    EXPECT_TRUE(form->SchemeView->btOYAxis->isChecked());
    form->mainMenuOy1->trigger();
    EXPECT_EQ(form->LoadMarker(0)->property("PictureName").toString(), "F_UP");
    EXPECT_FALSE(form->SchemeView->btOYAxis->isChecked());
    EXPECT_TRUE(form->TaskModified());
}

TEST_F(Window, LoadDialogEditsInGeneralFormat)
{
    AddLoad(3, "2", "1", "3", "5");
    AddLoad(0, "10", "1,5");
    ASSERT_EQ(Row(0), QStringList({"2 : 5", "1", "3"}));
    form->Document().MarkSaved();
    // Accepting unchanged keeps the texts; the dialog shows the row's values.
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        EXPECT_EQ(f.Kind(), 3);
        EXPECT_FALSE(f.cbFMQSelect->isEnabled());
        EXPECT_EQ(f.calccmbValueK->text(), "5");
        f.btOKClick();
        return f.result();
    };
    form->LoadsView->lvFMQ->setCurrentItem(form->LoadsView->lvFMQ->topLevelItem(0));
    form->lvFMQDblClick();
    EXPECT_EQ(Row(0), QStringList({"2 : 5", "1", "3"}));
    EXPECT_FALSE(form->TaskModified()) << "accepted unchanged: nothing to save";

    // A point force: the end column turns "--", the marker follows.
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        f.calccmbValueN->setText("-12,25");
        f.calccmbBegin->setText("2");
        f.btOKClick();
        return f.result();
    };
    form->LoadsView->lvFMQ->setCurrentItem(form->LoadsView->lvFMQ->topLevelItem(1));
    form->lvFMQDblClick();
    EXPECT_EQ(Row(1), QStringList({Num("-12.25"), "2", "--"}));
    EXPECT_EQ(form->LoadMarker(1)->Coord(), 2000);
    EXPECT_EQ(form->LoadMarker(1)->property("PictureName").toString(), "F_DOWN");

    // A refused value keeps the dialog open and the row unchanged.
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        f.calccmbBegin->setText("9");
        f.btOKClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        return int(QDialog::Rejected);
    };
    form->lvFMQDblClick();
    EXPECT_EQ(Row(1), QStringList({Num("-12.25"), "2", "--"}));
    EXPECT_TRUE(Console().contains("Ошибка! Привязка не может быть > L"));
}

TEST_F(Window, DeletingSelectsTheRowThatTakesThePlace)
{
    AddLoad(0, "1", "1");
    AddLoad(0, "2", "2");
    AddLoad(0, "3", "3");
    QPointer<TImageM> last = form->LoadMarker(2);
    form->LoadsView->lvFMQ->setCurrentItem(form->LoadsView->lvFMQ->topLevelItem(2));
    form->pMenuNagruzkaDeleteClick();
    EXPECT_TRUE(last.isNull());
    ASSERT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 2);
    EXPECT_TRUE(form->LoadsView->lvFMQ->topLevelItem(1)->isSelected());

    // Several rows at once.
    form->LoadsView->lvFMQ->topLevelItem(0)->setSelected(true);
    form->pMenuNagruzkaDeleteClick();
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 0);
    EXPECT_TRUE(form->Task().Loads.empty());
}

TEST_F(Window, ClearingLoadsAsksAndDropsOwnWeight)
{
    AddLoad(0, "1", "1");
    form->LoadsView->cbWeightSelf->click();
    ASSERT_TRUE(form->Task().SelfWeight);
    form->pMenuNagruzkaClearAllClick();  // default answer: No
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 1);
    EXPECT_EQ(answers.Questions.last(), "Удалить все нагрузки с балки?");
    answers.Buttons.push_back(QMessageBox::Yes);
    form->pMenuNagruzkaClearAllClick();
    EXPECT_EQ(form->LoadsView->lvFMQ->topLevelItemCount(), 0);
    EXPECT_FALSE(form->LoadsView->cbWeightSelf->isChecked());
    EXPECT_FALSE(form->Task().SelfWeight);
}

TEST_F(Window, ColumnClickSortsKindsAsNumbersCoordinatesAsText)
{
    form->SupportsView->calccmbL->setText("20");
    form->btChangeLClick();
    AddLoad(2, "1", "2", "3");
    AddLoad(0, "1", "10");
    AddLoad(1, "1", "3");
    QPointer<TImageM> force = form->LoadMarker(1);
    form->lvFMQColumnClick(0);
    EXPECT_EQ(Column(1), QStringList({"10", "3", "2"}));
    EXPECT_EQ(form->LoadMarker(0), force.data());
    form->lvFMQColumnClick(1);
    EXPECT_EQ(Column(1), QStringList({"10", "2", "3"}));
    EXPECT_EQ(form->Task().Loads[0].SubItems[0].Text(), "10");
}

TEST_F(Window, NamesApplyOnlyWhenAsked)
{
    form->OptionsView->lbeBeamProject->setText("Склад");
    emit form->OptionsView->lbeBeamProject->textEdited("Склад");
    EXPECT_TRUE(form->OptionsView->btApplyBeamNotes->isEnabled());
    EXPECT_TRUE(form->TaskModified());
    EXPECT_EQ(form->Task().AppliedNames.Project, "Мой проект");
    form->OptionsView->btApplyBeamNotes->click();
    EXPECT_EQ(form->Task().AppliedNames.Project, "Склад");
    EXPECT_FALSE(form->OptionsView->btApplyBeamNotes->isEnabled());
    EXPECT_TRUE(Report().contains("Склад"));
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
    form->mainMenuOy1->trigger();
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
        return form->SectionView->sgSortament->item(form->SectionView->sgSortament->currentRow(), column)->text();
    }
};

}  // namespace

TEST_F(WindowWithCatalogue, FirstElementBecomesCurrentAtStart)
{
    ASSERT_EQ(form->SectionView->cbSortament->count(), 1);
    EXPECT_EQ(form->SectionView->cbSortament->itemText(0), "Тестовый");
    EXPECT_EQ(form->SectionView->sgSortament->rowCount(), 3);
    EXPECT_EQ(form->SectionView->sgSortament->horizontalHeaderItem(6)->text(), "tст,мм");
    EXPECT_EQ(form->Task().CurrentElement.El, "I10");
    EXPECT_EQ(form->Task().CurrentElement.Sort, "Тестовый");
    EXPECT_TRUE(Console().contains("Сортаменты загружены"));

    form->SectionView->sgSortament->setCurrentCell(2, 1);
    form->sgSortamentClick();
    EXPECT_EQ(form->Task().CurrentElement.El, "I30");
    EXPECT_TRUE(Report().contains("Элемент: I30"));

    // The paired switch doubles the element and marks its name.
    form->SectionView->cbX2->click();
    EXPECT_EQ(form->Task().CurrentElement.El, "I30 x 2");
    EXPECT_EQ(form->Task().CurrentElement.Jx, Currency::FromValue(14160));
    form->SectionView->cbX2->click();
    TS single = TestElement("I30", 36.5, 7080, 472, 268, 6.5);
    single.Sort = "Тестовый";
    EXPECT_EQ(form->Task().CurrentElement, single);
}

TEST_F(WindowWithCatalogue, SelectionTakesTheFirstAdequateElement)
{
    AddLoad(0, "10", "3");
    form->DiagramsView->PageControlEpur->setCurrentIndex(0);
    form->SectionView->btNeedProfil->click();
    EXPECT_EQ(form->SectionView->sgSortament->currentRow(), 1);
    EXPECT_EQ(form->Task().CurrentElement.El, "I20");
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_TRUE(form->SectionOK());
    EXPECT_EQ(form->DiagramsView->PageControlEpur->currentIndex(), form->DiagramsView->PageControlEpur->count() - 1);
    EXPECT_FALSE(form->DiagramsView->trbrEpurScaleY->isEnabled());
    EXPECT_TRUE(Report().contains("Сечение элемента удовлетворяет условиям прочности и жесткости."));
    EXPECT_EQ(form->statusBar()->findChildren<QProgressBar*>().size(), 0);
}

TEST_F(WindowWithCatalogue, SelectionWarnsWhenNothingFits)
{
    AddLoad(0, "1000", "3");
    form->SectionView->btNeedProfil->click();
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(
        answers.Questions[0].startsWith("Текущий сортамент:\nТестовый\n\nПросмотрены элементы:\n\nI10, I20, I30, "));
    EXPECT_EQ(form->SectionView->sgSortament->currentRow(), 2);
    EXPECT_EQ(form->Task().CurrentElement.El, "I30");
    EXPECT_FALSE(form->SectionOK());
}

TEST_F(WindowWithCatalogue, SteelGradeAndUserRy)
{
    EXPECT_EQ(form->SectionView->stSteelTStenka->text(), "при:\nt, мм -- Ry, МПа:\n2..20    230\n20..40    220");
    EXPECT_FALSE(form->SectionView->calccmbRy->isEnabled());
    const QString before = Report();
    form->SectionView->cbSteel->setCurrentIndex(0);
    form->cbSteelChange();
    EXPECT_TRUE(form->SectionView->calccmbRy->isEnabled());
    EXPECT_EQ(form->SectionView->stSteelTStenka->text(), "Произвольное значение\nрасчётного сопротивления");
    form->SectionView->calccmbRy->setText("5");
    form->SectionView->btSetRy->click();
    EXPECT_TRUE(Console().contains("Ошибка! Ry должен быть > 10 МПа!"));
    form->SectionView->calccmbRy->setText("250");
    form->SectionView->btSetRy->click();
    EXPECT_TRUE(Report().contains("Ry = 250 МПа"));
    EXPECT_EQ(form->StatusView->Panel(6)->text(), "Ry = 250МПа");
}

// ---- The scheme, the diagrams and the HTML export -----------------------------

TEST_F(Window, SchemePlacesTheMarkersOnTheBeam)
{
    form->resize(1000, 800);
    form->show();
    AddSupport("3");
    AddLoad(0, "-10", "1,5");
    form->SchemeView->pbBeam->grab();  // paints
    const TSchemeFrame& f = form->SchemeFrame();
    ASSERT_GT(f.X1, f.X0);
    const auto column = [&](int mm) { return int(std::nearbyint(mm * f.Kx + f.X0)); };
    const TImageM* support = form->OporaMarker(true, 0);
    const TImageM* force = form->LoadMarker(0);
    ASSERT_TRUE(support && force);
    EXPECT_TRUE(support->isVisible());
    EXPECT_EQ(support->x(), column(3000) - 8);  // the picture's middle on the support
    EXPECT_EQ(force->x(), column(1500) - 16);
    EXPECT_EQ(force->property("PictureName").toString(), "F_DOWN");

    // Hiding point forces hides their markers but not the supports.
    form->mainMenuFShow->setChecked(false);
    form->SchemeView->pbBeam->grab();
    EXPECT_FALSE(force->isVisible());
    EXPECT_TRUE(support->isVisible());
}

TEST_F(Window, DiagramBoxesFollowTheVerticalZoom)
{
    form->resize(1000, 800);
    form->show();
    QApplication::processEvents();
    const int full = form->DiagramsView->pbEpur[epM]->height();
    ASSERT_GT(full, 0);
    form->DiagramsView->trbrEpurScaleY->setValue(20);
    EXPECT_NEAR(form->DiagramsView->pbEpur[epM]->height(), 2 * full, 1);
    // The scheme box grows a row per distributed load while they are shown.
    const int before = form->SchemeView->pbBeam->height();
    AddLoad(2, "-2", "0", "6");
    EXPECT_EQ(form->SchemeView->pbBeam->height(), before + 24);
    form->mainMenuQShow->setChecked(false);
    EXPECT_EQ(form->SchemeView->pbBeam->height(), 160);

    // Fit to window puts the diagrams back to their page.
    form->mainMenuViewAll->trigger();
    EXPECT_EQ(form->DiagramsView->trbrEpurScaleY->value(), 10);
    EXPECT_NEAR(form->DiagramsView->pbEpur[epM]->height(), full, 1);
    ASSERT_NE(form->pMenuPic, nullptr);
    QStringList items;
    for (const QAction* a : form->pMenuPic->actions()) items << a->text();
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
    form->HTMLExecute();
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
    form->HTMLExecute();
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
    form->HTMLExecute();
    ASSERT_FALSE(answers.Questions.isEmpty());
    EXPECT_TRUE(answers.Questions.last().startsWith("Не могу сохранить результаты.\n(невозможно создать папку\n"));
    EXPECT_TRUE(answers.Opened.isEmpty());
}
