// The input views and the scheme over a document, driven through their own
// controls with the editing commands between them: no main window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/editfmqform.h"
#include "controls/imagem.h"
#include "views_fixture.h"

using namespace beam;

namespace {

using Views = ViewsFixture;

}  // namespace

// The Overview's typical event: a force of 10 at 1,5 on the simply supported 6 m beam.
TEST_F(Views, ForceAddsRowMarkerAndRecomputes)
{
    AddLoad(0, "10", "1,5");
    ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
    EXPECT_EQ(Row(0), QStringList({"10", Num("1.5"), "-"}));
    const TImageM* marker = form->Views().Scheme->LoadMarker(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Coord(), 1500);
    EXPECT_DOUBLE_EQ(double(marker->Value()), 10.0);
    EXPECT_EQ(marker->property("PictureName").toString(), "F_UP");
    EXPECT_TRUE(form->TaskModified());
    ASSERT_EQ(form->Task().Loads.size(), 1u);
    EXPECT_TRUE(form->Document().State().Analysis.HasSolution());
    // The reactions share the force: 7,5 at the left end, 2,5 at the right.
    EXPECT_TRUE(Report().contains(QRegularExpression("R\\[0\\] = -?7.5 kN"))) << Report().toStdString();
    EXPECT_TRUE(Report().contains(QRegularExpression("R\\[6000\\] = -?2.5 kN")));
}

TEST_F(Views, RefusedLoadChangesNothing)
{
    AddLoad(0, "10", "7");  // beyond the 6 m beam
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_FALSE(form->TaskModified());
    EXPECT_TRUE(Console().contains("Ошибка! Привязка не может быть > L"));
    EXPECT_EQ(Console().count("Ошибка!"), 1) << "one prefix: " << Console().toStdString();
}

TEST_F(Views, DuplicateSupportIsRefused)
{
    AddSupport("3");
    AddSupport("3");
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 1);
    EXPECT_EQ(form->Task().Supports.size(), 1u);
    EXPECT_TRUE(Console().contains("Ошибка! Элемент существует!"));
}

TEST_F(Views, SupportsSortAsTextAndOwnTheirMarkers)
{
    for (const char* at : {"5", "1,25", "3"}) AddSupport(at);
    QStringList shown;
    for (int i = 0; i < form->Views().Supports->lbOpora->count(); ++i)
        shown << form->Views().Supports->lbOpora->item(i)->text();
    EXPECT_EQ(shown, QStringList({Num("1.25"), "3", "5"}));
    EXPECT_EQ(form->Views().Scheme->OporaMarker(true, 0)->Coord(), 1250);
    QPointer<TImageM> middle = form->Views().Scheme->OporaMarker(true, 1);
    form->Views().Supports->lbOpora->setCurrentRow(1);
    form->Edits().DeleteOporaOrSharnir(true);
    EXPECT_TRUE(middle.isNull());
    EXPECT_EQ(TextsOf(form->Task().Supports), std::vector<std::string>({"1" + std::string(1, Sep()) + "25", "5"}));

    // Editing moves the item to its sorted place with its marker.
    form->Views().Supports->lbOpora->setCurrentRow(0);
    answers.Inputs.push_back(QString("5,5"));
    form->Edits().lbOporaOrSharnirDblClick(true);
    EXPECT_EQ(form->Views().Supports->lbOpora->item(1)->text(), Num("5.5"));
    EXPECT_EQ(form->Views().Scheme->OporaMarker(true, 1)->Coord(), 5500);

    // Clearing asks first; the default answer keeps them.
    form->Edits().ClearAllOporaOrSharnir(true);
    EXPECT_EQ(answers.Questions.last(), "Удалить все промежуточные опоры?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 2);
    answers.Buttons.push_back(QMessageBox::Yes);
    form->Edits().ClearAllOporaOrSharnir(true);
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 0);
    EXPECT_TRUE(form->Task().Supports.empty());
}

// Shortening 6000 -> 4000 mm: what stays, what goes, what is cut.
TEST_F(Views, ShorteningCutsTheRightPart)
{
    AddLoad(0, "10", "4");      // point force at the new end: stays
    AddLoad(2, "2", "4", "5");  // distributed load starting at the new end: removed
    AddLoad(2, "3", "3", "5");  // kept, ends at 4
    AddSupport("4");            // removed
    AddSupport("2");            // stays
    form->Views().Supports->calccmbL->setText("4");

    answers.Buttons.push_back(QMessageBox::Cancel);
    form->Edits().btChangeLClick();
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(answers.Questions[0].contains("с 6 m до 4 m"));
    EXPECT_TRUE(answers.Questions[0].contains("1 нагрузок, 1 промежуточных опор\nи 0 шарниров"));
    EXPECT_EQ(answers.Defaults[0], QMessageBox::Cancel);
    EXPECT_EQ(form->Task().L, 6000);
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 3);

    answers.Buttons.push_back(QMessageBox::Ok);
    form->Edits().btChangeLClick();
    EXPECT_EQ(form->Task().L, 4000);
    ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 2);
    EXPECT_EQ(Row(0), QStringList({"10", "4", "-"}));
    EXPECT_EQ(Row(1), QStringList({"3", "3", "4"}));
    EXPECT_EQ(form->Task().Loads[1].SubItems[1], "4");
    EXPECT_EQ(TextsOf(form->Task().Supports), std::vector<std::string>({"2"}));
    EXPECT_EQ(form->Views().Status->Panel(3)->text(), "L = 4 m");
    EXPECT_TRUE(form->TaskModified());
}

TEST_F(Views, ShorteningWithNothingBeyondAsksNothing)
{
    AddLoad(0, "10", "1");
    form->Views().Supports->calccmbL->setText("4");
    form->Edits().btChangeLClick();
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_EQ(form->Task().L, 4000);
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
}

TEST_F(Views, LoadDialogEditsInGeneralFormat)
{
    AddLoad(3, "2", "1", "3", "5");
    AddLoad(0, "10", "1,5");
    ASSERT_EQ(Row(0), QStringList({"2 : 5", "1", "3"}));
    form->Document().MarkSaved();
    // Accepting unchanged writes the same texts again; the dialog shows the row's values.
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        EXPECT_EQ(f.Kind(), 3);
        EXPECT_FALSE(f.cbFMQSelect->isEnabled());
        EXPECT_EQ(f.calccmbValueK->text(), "5");
        f.btOKClick();
        return f.result();
    };
    form->Views().Loads->lvFMQ->setCurrentItem(form->Views().Loads->lvFMQ->topLevelItem(0));
    form->Edits().lvFMQDblClick();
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
    form->Views().Loads->lvFMQ->setCurrentItem(form->Views().Loads->lvFMQ->topLevelItem(1));
    form->Edits().lvFMQDblClick();
    EXPECT_EQ(Row(1), QStringList({Num("-12.25"), "2", "--"}));
    EXPECT_EQ(form->Views().Scheme->LoadMarker(1)->Coord(), 2000);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(1)->property("PictureName").toString(), "F_DOWN");

    // A refused value keeps the dialog open and the row unchanged.
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        f.calccmbBegin->setText("9");
        f.btOKClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        return int(QDialog::Rejected);
    };
    form->Edits().lvFMQDblClick();
    EXPECT_EQ(Row(1), QStringList({Num("-12.25"), "2", "--"}));
    EXPECT_TRUE(Console().contains("Ошибка! Привязка не может быть > L"));
    EXPECT_FALSE(Console().contains("Ошибка! Ошибка!")) << "one prefix";
}

TEST_F(Views, DeletingSelectsTheRowThatTakesThePlace)
{
    AddLoad(0, "1", "1");
    AddLoad(0, "2", "2");
    AddLoad(0, "3", "3");
    QPointer<TImageM> last = form->Views().Scheme->LoadMarker(2);
    form->Views().Loads->lvFMQ->setCurrentItem(form->Views().Loads->lvFMQ->topLevelItem(2));
    form->Edits().pMenuNagruzkaDeleteClick();
    EXPECT_TRUE(last.isNull());
    ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 2);
    EXPECT_TRUE(form->Views().Loads->lvFMQ->topLevelItem(1)->isSelected());

    // Several rows at once.
    form->Views().Loads->lvFMQ->topLevelItem(0)->setSelected(true);
    form->Edits().pMenuNagruzkaDeleteClick();
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_TRUE(form->Task().Loads.empty());
}

TEST_F(Views, ClearingLoadsAsksAndDropsOwnWeight)
{
    AddLoad(0, "1", "1");
    form->Views().Loads->cbWeightSelf->click();
    ASSERT_TRUE(form->Task().SelfWeight);
    form->Edits().pMenuNagruzkaClearAllClick();  // default answer: No
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
    EXPECT_EQ(answers.Questions.last(), "Удалить все нагрузки с балки?");
    answers.Buttons.push_back(QMessageBox::Yes);
    form->Edits().pMenuNagruzkaClearAllClick();
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_FALSE(form->Views().Loads->cbWeightSelf->isChecked());
    EXPECT_FALSE(form->Task().SelfWeight);
}

TEST_F(Views, ColumnClickSortsKindsAsNumbersCoordinatesAsText)
{
    form->Views().Supports->calccmbL->setText("20");
    form->Edits().btChangeLClick();
    AddLoad(2, "1", "2", "3");
    AddLoad(0, "1", "10");
    AddLoad(1, "1", "3");
    QPointer<TImageM> force = form->Views().Scheme->LoadMarker(1);
    form->Edits().lvFMQColumnClick(0);
    EXPECT_EQ(Column(1), QStringList({"10", "3", "2"}));
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0), force.data());
    form->Edits().lvFMQColumnClick(1);
    EXPECT_EQ(Column(1), QStringList({"10", "2", "3"}));
    EXPECT_EQ(form->Task().Loads[0].SubItems[0], "10");
}

TEST_F(Views, NamesApplyOnlyWhenAsked)
{
    form->Views().Options->lbeBeamProject->setText("Склад");
    emit form->Views().Options->lbeBeamProject->textEdited("Склад");
    EXPECT_TRUE(form->Views().Options->btApplyBeamNotes->isEnabled());
    EXPECT_TRUE(form->TaskModified());
    EXPECT_EQ(form->Task().AppliedNames.Project, "Мой проект");
    form->Views().Options->btApplyBeamNotes->click();
    EXPECT_EQ(form->Task().AppliedNames.Project, "Склад");
    EXPECT_FALSE(form->Views().Options->btApplyBeamNotes->isEnabled());
    EXPECT_TRUE(Report().contains("Склад"));
}

// The views follow the document whatever changed it: undo and redo of the
// document itself, with no command of a view involved, bring back the rows,
// the markers and the report of each step.
TEST_F(Views, FollowTheDocumentThroughUndoAndRedo)
{
    AddSupport("3");
    AddLoad(0, "10", "1,5");
    const QString withLoad = Report();
    ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);

    form->Document().Undo();
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0), nullptr);
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 1);
    EXPECT_NE(form->Views().Scheme->OporaMarker(true, 0), nullptr);
    EXPECT_NE(Report(), withLoad);

    form->Document().Undo();
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 0);
    EXPECT_EQ(form->Views().Scheme->OporaMarker(true, 0), nullptr);
    EXPECT_FALSE(form->TaskModified());

    form->Document().Redo();
    form->Document().Redo();
    EXPECT_EQ(Row(0), QStringList({"10", Num("1.5"), "-"}));
    ASSERT_NE(form->Views().Scheme->LoadMarker(0), nullptr);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->Coord(), 1500);
    EXPECT_EQ(Report(), withLoad);
}
