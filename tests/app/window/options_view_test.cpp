// The options grid over a document: rows accepted or refused, their editors,
// unit switches that re-express the task, the reset, and the axis switch.
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "controls/imagem.h"
#include "views_fixture.h"

using namespace beam;

namespace {

class OptionsView : public ViewsFixture {
protected:
    // The console lines a command added.
    QStringList LinesSince(const QString& before) const
    {
        return Console().mid(before.size()).split('\n', Qt::SkipEmptyParts);
    }
    static bool HasLineEnding(const QStringList& lines, const QString& tail)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(tail); });
    }
    QStringList Items(const QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    QString OptionValue(int row) const { return form->Views().Options->vleOptions->item(row - 1, 1)->text(); }
    void CommitInGrid(int row, const QString& value) { ::CommitInGrid(form->Views().Options->vleOptions, row, value); }
    // Units kN and m: a support at 3, a force 10, a moment 5 and a uniform load 2 at 1.5.
    void BuildUnitExample()
    {
        AddSupport("3");
        AddLoad(0, "10", "1,5");
        AddLoad(1, "5", "1,5");
        AddLoad(2, "2", "1,5", "3");
        ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 3);
    }
};

}  // namespace

TEST_F(OptionsView, OptionRowsAcceptOrRefuseWithTheirMessages)
{
    struct Case {
        int row;
        const char* value;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {2, "1", nullptr},
        {2, "1000", nullptr},
        {2, "0", "Значение в диапазоне: 1 < x < 1000!"},
        {2, "1001", "Значение в диапазоне: 1 < x < 1000!"},
        {2, "abc", "\"abc\" не является целым числом"},
        {3, "300", nullptr},
        {3, "10000", nullptr},
        {3, "299", "Значение в диапазоне: 300 < x < 10000!"},
        {4, "60", nullptr},
        {5, "false", nullptr},
        {8, "-- (mech)", nullptr},
        {8, "++ (build)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " = " + c.value);
        const TSettings before = form->Settings();
        const QString console = Console();
        CommitInGrid(c.row, QString::fromUtf8(c.value));
        const QString key = form->Views().Options->vleOptions->item(c.row - 1, 0)->text();
        const QStringList added = LinesSince(console);
        if (c.error) {
            EXPECT_EQ(added, QStringList({added.value(0).section("] - ", 0, 0) + "] - Ошибка! " + c.error}));
            EXPECT_EQ(form->Settings(), before);
        } else {
            EXPECT_TRUE(added.value(0).endsWith("] - Параметр установлен: " + key + " = " + c.value));
        }
        // The cell keeps what was typed either way.
        EXPECT_EQ(OptionValue(c.row), QString::fromUtf8(c.value));
    }
    const TSettings& s = form->Settings();
    EXPECT_EQ(s.StepZShow, 1000);
    EXPECT_EQ(s.BMPWidth, 10000);
    EXPECT_EQ(s.JPGCompQ, 60);
    EXPECT_EQ(s.IsEpColor, "false");
    EXPECT_EQ(form->Document().State().View.MomentSign, -1);
    form->Options().vleOptionsValidate(8, "Волокна эпюры М", "-- (mech)");
    EXPECT_EQ(form->Document().State().View.MomentSign, 1);
}

TEST_F(OptionsView, OptionEditorsOfferTheirListsAndLimits)
{
    QTableWidget* grid = form->Views().Options->vleOptions;
    const auto editor = [&](int row) {
        return grid->itemDelegateForColumn(1)->createEditor(grid->viewport(), QStyleOptionViewItem(),
                                                            grid->model()->index(row - 1, 1));
    };
    std::unique_ptr<QWidget> step(editor(2)), width(editor(3)), force(editor(6));
    EXPECT_EQ(qobject_cast<QLineEdit*>(step.get())->maxLength(), 4);
    EXPECT_EQ(qobject_cast<QLineEdit*>(width.get())->maxLength(), 5);  // 10000 must fit
    auto* cb = qobject_cast<QComboBox*>(force.get());
    ASSERT_NE(cb, nullptr);
    EXPECT_FALSE(cb->isEditable());
    EXPECT_EQ(cb->count(), 5);
    EXPECT_EQ(cb->itemText(4), "pound");
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(0, 0)->icon().isNull());
    EXPECT_EQ(OptionValue(1), "00");
    EXPECT_EQ(OptionValue(8), "++ (build)");

    // Choosing from an open pick list commits at once.
    force.reset();
    grid->edit(grid->model()->index(6, 1));
    auto* open = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(open, nullptr);
    open->setCurrentIndex(open->findText("cm"));
    emit open->activated(open->currentIndex());
    EXPECT_EQ(form->Task().U.edL.txt, "cm");
    EXPECT_EQ(OptionValue(7), "cm");
}

TEST_F(OptionsView, PrecisionShowsInTheNextLoad)
{
    CommitInGrid(1, "000");
    EXPECT_EQ(form->Task().U.Decimals, 3);
    EXPECT_EQ(form->Settings().Decimals, 3);
    AddLoad(0, "1,23456", "1");
    EXPECT_EQ(Row(0)[0], Num("1.235"));
}

// The example of the unit switches: m -> mm, then kN -> N.
TEST_F(OptionsView, UnitSwitchesReexpressTheTask)
{
    BuildUnitExample();
    form->Document().MarkSaved();
    const TImageM* force = form->Views().Scheme->LoadMarker(0);
    const TImageM* moment = form->Views().Scheme->LoadMarker(1);

    CommitInGrid(7, "mm");
    EXPECT_EQ(Row(0), QStringList({"10", "1500", "-"}));
    EXPECT_EQ(Row(1), QStringList({"5000", "1500", "-"}));
    EXPECT_EQ(Row(2), QStringList({Num("0.002"), "1500", "3000"}));
    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({"3000"}));
    EXPECT_EQ(form->Views().Status->Panel(2)->text(), "Расстояния в [mm]");
    EXPECT_EQ(form->Views().Supports->labelOpora->text(), "Координаты промежуточных опор, mm");
    EXPECT_EQ(form->Views().Supports->calccmbL->text(), "6000");

    CommitInGrid(6, "N");
    EXPECT_EQ(Row(0)[0], "10000");
    EXPECT_EQ(Row(1)[0], "5000000");
    EXPECT_EQ(Row(2)[0], "2");
    EXPECT_EQ(form->Views().Status->Panel(1)->text(), "Усилия в [N]");

    // Markers live in internal units; the meaning and the result are unchanged.
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0), force);
    EXPECT_EQ(force->Coord(), 1500);
    EXPECT_DOUBLE_EQ(double(force->Value()), 10.0);
    EXPECT_DOUBLE_EQ(double(moment->Value()), 5.0);
    EXPECT_FALSE(form->TaskModified());
    EXPECT_TRUE(form->Document().State().Analysis.HasSolution());
}

TEST_F(OptionsView, ResetToDefaultsAsksAndReexpressesTheTask)
{
    BuildUnitExample();
    CommitInGrid(7, "mm");
    CommitInGrid(6, "N");
    CommitInGrid(2, "5");
    CommitInGrid(8, "-- (mech)");

    answers.Buttons.push_back(QMessageBox::No);
    form->Views().Options->btDefaultOptions->click();
    EXPECT_EQ(answers.Questions.last(), "Установить параметры программы по умолчанию?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    EXPECT_EQ(form->Settings().StepZShow, 5);

    answers.Buttons.push_back(QMessageBox::Yes);
    const QString console = Console();
    form->Views().Options->btDefaultOptions->click();
    EXPECT_TRUE(HasLineEnding(LinesSince(console), "] - Параметры установлены по умолчанию..."));
    EXPECT_EQ(form->Task().U.edS.txt, "kN");
    EXPECT_EQ(form->Task().U.edL.txt, "m");
    EXPECT_EQ(Row(0), QStringList({"10", Num("1.5"), "-"}));
    EXPECT_EQ(Row(1)[0], "5");
    EXPECT_EQ(Row(2), QStringList({"2", Num("1.5"), "3"}));
    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({"3"}));
    const QStringList grid = {OptionValue(1), OptionValue(2), OptionValue(3), OptionValue(4),
                              OptionValue(5), OptionValue(6), OptionValue(7), OptionValue(8)};
    EXPECT_EQ(grid, QStringList({"00", "100", "800", "80", "true", "kN", "m", "++ (build)"}));
    EXPECT_EQ(form->Document().State().View.MomentSign, -1);
    EXPECT_EQ(form->Views().Status->Panel(1)->text(), "Усилия в [kN]");
}

TEST_F(OptionsView, AxisButtonFlipsOncePerClick)
{
    AddLoad(0, "10", "1");
    form->Document().MarkSaved();
    form->Views().Scheme->btOYAxis->click();
    EXPECT_EQ(form->Task().FSgn, -1);
    EXPECT_TRUE(form->Views().Scheme->btOYAxis->isChecked());
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->property("PictureName").toString(), "F_DOWN");
    form->Views().Scheme->btOYAxis->click();
    EXPECT_EQ(form->Task().FSgn, 1);
    EXPECT_FALSE(form->Views().Scheme->btOYAxis->isChecked());
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->property("PictureName").toString(), "F_UP");
    EXPECT_TRUE(form->TaskModified());
}
