#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/dialogs/calcform.h"
#include "app/dialogs/eform.h"
#include "app/dialogs/gcform.h"
#include "app/dialogs/progibform.h"
#include "app/dialogs/userelementform.h"
#include "dialog_fixture.h"

using namespace beam;

namespace {

class Dialogs : public DialogFixture { };

}  // namespace

// ---- γc, L/n, E ------------------------------------------------------------------

TEST_F(Dialogs, GammaMultipliesTheCasesChosen)
{
    QStringList fields;
    OnDialog<TGCForm>([&](TGCForm& f) {
        fields << f.calccmbgC->text();
        Node(f.trvgC, "2. Колонны")->setSelected(true);
        f.trvgCClick();
        fields << f.calccmbgC->text();
        Node(f.trvgC, "а) сплошных балок")->setSelected(true);  // with Ctrl
        f.trvgCClick();
        fields << f.calccmbgC->text();
        f.trvgC->clearSelection();
        Node(f.trvgC, "6. Элементы")->setSelected(true);  // a header alone
        f.trvgCClick();
        fields << f.calccmbgC->text();
        f.btOK->click();
    });
    form->Views().Loads->btgC->click();
    EXPECT_EQ(fields, (QStringList{Num("0.80"), Num("0.95"), Num("1.045"), Num("1.045")}));
    EXPECT_EQ(form->Task().gC.raw, 10450);
    EXPECT_EQ(form->Views().Loads->btgC->text(), "= " + Num("1.05"));
    EXPECT_EQ(form->Views().Status->Panel(7)->text(), "Yc = " + Num("1.05"));
    EXPECT_TRUE(form->TaskModified());
}

TEST_F(Dialogs, DeflectionLimitFromTheTable)
{
    OnDialog<TProgibForm>([&](TProgibForm& f) {
        EXPECT_EQ(f.calccmbProgib->text(), "250");
        f.trvProgibClick(Node(f.trvProgib, "2. Балки"));  // no limit in a header
        EXPECT_EQ(f.calccmbProgib->text(), "250");
        f.trvProgibClick(Node(f.trvProgib, "8К - L/600"));
        f.btOK->click();
    });
    form->Menu.mainMenuProgib->trigger();
    EXPECT_EQ(form->Task().Progib, 600);
    EXPECT_EQ(form->Views().Section->btProgib->text(), "= L / 600 m");
    EXPECT_EQ(form->Views().Status->Panel(5)->text(), "P = L / 600 m");
    EXPECT_TRUE(form->TaskModified());
}

TEST_F(Dialogs, ModulusFromTheMaterials)
{
    OnDialog<TEForm>([&](TEForm& f) {
        EXPECT_EQ(f.lvE->item(8, 0)->text(), "Алмаз");
        f.lvE->setCurrentCell(8, 0);
        EXPECT_EQ(f.calccmbE->text(), "1050000");
        f.btOK->click();
    });
    const double deflection = static_cast<double>(form->Document().State().Analysis.Diagrams().Extremes[epP].Min.Value);
    form->Views().Section->btE->click();
    EXPECT_EQ(form->Task().E, 1050000);
    EXPECT_EQ(form->Views().Section->btE->text(), "= 1050000МПа");
    EXPECT_EQ(form->Views().Status->Panel(4)->text(), "E = 1050000МПа");
    // Recomputed: the deflection scales with 1/E.
    EXPECT_NEAR(static_cast<double>(form->Document().State().Analysis.Diagrams().Extremes[epP].Min.Value), deflection * 206000 / 1050000,
                1e-9 * std::abs(deflection) + 1e-15);
}

// Out of range: the error box names the range and the dialog stays open; in
// range: the value is taken. Cancelling afterwards changes nothing.
TEST_F(Dialogs, RangeChecksKeepTheDialogOpen)
{
    struct Case {
        std::function<QPushButton*(const TMainForm&)> button;
        const char* typed;
        bool accepted;
        QString message;
    };
    const Case cases[] = {
        {[](const TMainForm& f) { return f.Views().Loads->btgC; }, "1.6", false, "Значение в диапазоне: 0.1 < x < 1.5!"},
        {[](const TMainForm& f) { return f.Views().Loads->btgC; }, "1.5", true, ""},
        {[](const TMainForm& f) { return f.Views().Section->btProgib; }, "9.4", false,
         "Значение в диапазоне: 10 < x < 10000!"},
        {[](const TMainForm& f) { return f.Views().Section->btProgib; }, "10000", true, ""},
        {[](const TMainForm& f) { return f.Views().Section->btE; }, "0", false,
         "Значение в диапазоне: 1 < x < 10000000МПа"},
        {[](const TMainForm& f) { return f.Views().Section->btE; }, "10000000", true, ""},
    };
    for (const Case& c : cases) {
        answers.Questions.clear();
        form->Document().MarkSaved();
        const TBeamTask before = form->Task();
        bool stayedOpen = false;
        OnDialog<TParamForm>([&](TParamForm& f) {
            f.findChild<TCalculatorCombo*>()->setText(c.typed);
            f.btOK->click();
            stayedOpen = f.result() != QDialog::Accepted;
            if (stayedOpen) f.reject();
        });
        c.button(*form)->click();
        EXPECT_EQ(stayedOpen, !c.accepted) << c.typed;
        EXPECT_EQ(answers.Questions, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.typed;
        EXPECT_EQ(form->TaskModified(), c.accepted) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(form->Task().gC, before.gC);
            EXPECT_EQ(form->Task().Progib, before.Progib);
            EXPECT_EQ(form->Task().E, before.E);
        }
    }
    EXPECT_EQ(form->Task().gC.raw, 15000);
    EXPECT_EQ(form->Task().Progib, 10000);
    EXPECT_EQ(form->Task().E, 10000000);
}

// ---- User-defined section ---------------------------------------------------------

namespace {

void Type(TUserElementForm& f, const std::array<const char*, 5>& v)
{
    TCalculatorCombo* fields[] = {f.calccmbQ, f.calccmbTst, f.calccmbJx, f.calccmbWx, f.calccmbSx};
    for (int i = 0; i < 5; ++i) fields[i]->setText(v[static_cast<std::size_t>(i)]);
}

}  // namespace

TEST_F(Dialogs, UserElementReplacesTheSectionUntilACatalogueElementIsChosen)
{
    OnDialog<TUserElementForm>([](TUserElementForm& f) {
        Type(f, {"1", "1", "1", "1", "1"});
        f.btOk->click();
    });
    form->Views().Section->btUserElement->click();
    const TS& el = form->Task().CurrentElement;
    EXPECT_EQ(el.Sort, "--");
    EXPECT_EQ(el.El, "Элемент пользователя");
    for (const Currency v : {el.q, el.Jx, el.Wx, el.Sx, el.t}) EXPECT_EQ(v.raw, 10000);
    EXPECT_TRUE(Report().contains("Сортамент: --\nЭлемент: Элемент пользователя")) << Report().toStdString();

    // The paired switch leaves the user's values alone.
    form->Views().Section->cbX2->click();
    EXPECT_TRUE(form->Task().Paired);
    EXPECT_EQ(form->Task().CurrentElement, el);

    form->Views().Section->sgSortament->setCurrentCell(0, 1);
    form->Section().sgSortamentClick();
    EXPECT_EQ(form->Task().CurrentElement.Sort, "Тестовый");
    EXPECT_EQ(form->Task().CurrentElement.El, "I20 x 2");
}

TEST_F(Dialogs, UserElementRefusals)
{
    struct Case {
        std::array<const char*, 5> values;
        bool clearFirst;
        QString message;
    };
    const Case cases[] = {
        {{"1", "0", "1", "-1", "1"}, false, "Ошибка! Значение не может быть = 0"},
        {{"1", "1", "-1", "1", "1"}, false, "Ошибка! Значение не может быть < 0"},
        {{"1", "1", "1", "1", "0.00004"}, false, "Ошибка! Значение не может быть = 0"},  // 0 at four decimals
        {{"1", "1", "1", "1", "1"}, true, "Ошибка! Значение не может быть = 0"},
    };
    for (const Case& c : cases) {
        const TS before = form->Task().CurrentElement;
        bool accepted = true;
        OnDialog<TUserElementForm>([&](TUserElementForm& f) {
            Type(f, c.values);
            if (c.clearFirst) f.btClearAll->click();
            f.btOk->click();
            accepted = f.result() == QDialog::Accepted;
            if (!accepted) f.reject();
        });
        form->Views().Section->btUserElement->click();
        EXPECT_EQ(accepted, c.message.isEmpty()) << c.values[2];
        if (!accepted) {
            EXPECT_TRUE(LastConsoleLine().endsWith(c.message)) << LastConsoleLine().toStdString();
            EXPECT_EQ(form->Task().CurrentElement, before);
        }
    }
}

// ---- Unit converter ---------------------------------------------------------------

TEST_F(Dialogs, ConverterCases)
{
    struct Case {
        int mode, power;
        const char *f1, *l1, *f2, *l2, *value;
        int precision;
        QString result, summary;
    };
    const Case cases[] = {
        {0, 1, "kN", "mm", "N", "mm", "10", 3, "10000", "10 kN\n = \n10000 N"},
        {1, 2, "N", "m", "N", "mm", "1", 3, "1000000", "1 m^2\n = \n1000000 mm^2"},
        {2, 1, "kN", "m", "N", "mm", "5", 3, "5", "5 kN/m\n = \n5 N/mm"},
        {1, 1, "N", "inch", "N", "mm", "1", 0, "25.4", "1 inch\n = \n25 mm"},
    };
    for (const Case& c : cases) {
        QString result, summary;
        OnDialog<TCalcForm>([&](TCalcForm& f) {
            f.cbMode->setCurrentIndex(c.mode);
            f.cbPower->setCurrentIndex(c.power - 1);
            f.cbF1->setCurrentText(c.f1);
            f.cbL1->setCurrentText(c.l1);
            f.cbF2->setCurrentText(c.f2);
            f.cbL2->setCurrentText(c.l2);
            f.TrackBar->setValue(c.precision);
            f.calccmbValue->setText(c.value);
            result = f.lbeResult->text();
            summary = f.StaticText->text();
        });
        form->Menu.mainMenuConvert->trigger();
        EXPECT_EQ(result, Num(c.result.toLatin1()));
        EXPECT_EQ(summary, QString(c.summary).replace("25.4", Num("25.4")));
    }
}

TEST_F(Dialogs, ConverterReopensInForceModeKeepingTheRest)
{
    OnDialog<TCalcForm>([](TCalcForm& f) {
        f.cbMode->setCurrentIndex(1);
        EXPECT_FALSE(f.cbF1->isEnabled());
        EXPECT_TRUE(f.cbL1->isEnabled());
        f.cbL1->setCurrentText("m");
        f.TrackBar->setValue(6);
        f.calccmbValue->setText("2");
    });
    form->Menu.mainMenuConvert->trigger();
    OnDialog<TCalcForm>([this](TCalcForm& f) {
        EXPECT_EQ(f.cbMode->currentIndex(), 0);
        EXPECT_TRUE(f.cbF1->isEnabled());
        EXPECT_FALSE(f.cbL1->isEnabled());
        EXPECT_FALSE(f.cbPower->isEnabled());
        EXPECT_EQ(f.cbL1->currentText(), "m");
        EXPECT_EQ(f.TrackBar->value(), 6);
        EXPECT_EQ(f.calccmbValue->text(), "2");
        EXPECT_EQ(f.StaticText->text(), "2 N\n = \n2 N");
        f.StaticTextClick();
        EXPECT_EQ(QApplication::clipboard()->text(), f.StaticText->text());
        EXPECT_TRUE(LastConsoleLine().endsWith("] - Результат скопирован в буфер обмена."));
    });
    form->Menu.mainMenuConvert->trigger();
}

// ---- Console and report menus ---------------------------------------------------

TEST_F(Dialogs, ConsoleAndReportMenus)
{
    const QList<QAction*> cons = form->Views().Console->Menu->actions();
    ASSERT_EQ(cons.size(), 3);
    EXPECT_EQ(cons[0]->text(), "&Выделить всё");
    EXPECT_EQ(cons[1]->text(), "&Копировать");
    EXPECT_EQ(cons[2]->text(), "&Очистить");
    cons[0]->trigger();
    cons[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Console());
    cons[2]->trigger();
    EXPECT_EQ(Console().count('\n'), 0);
    EXPECT_TRUE(Console().endsWith("] - Консоль очищена..."));

    const QList<QAction*> result = form->Views().Diagrams->ReportMenu->actions();
    ASSERT_EQ(result.size(), 2);
    result[0]->trigger();
    result[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Report());
    EXPECT_FALSE(Report().isEmpty());
}

// The long part of a hint goes to the last status panel, which draws the
// hint picture before it.
TEST_F(Dialogs, HintsInTheStatusBar)
{
    EXPECT_EQ(form->Views().Section->btE->toolTip(), "Модуль упругости E, МПа");
    EXPECT_EQ(form->Views().Section->btE->statusTip(), "Модуль упругости материала E, МПа");
    QStatusTipEvent tip(form->Views().Section->btE->statusTip());
    QApplication::sendEvent(form.get(), &tip);
    QLabel* panel = form->Views().Status->Panel(8);
    EXPECT_EQ(panel->text(), "Модуль упругости материала E, МПа");
    panel->resize(300, 21);
    const QImage shown = panel->grab().toImage();
    const QImage icon = form->Views().Scheme->btHintShow->icon().pixmap(16, 16).toImage();
    const QRect r = panel->contentsRect();
    const QPoint at(r.left() + 2, r.top() + (r.height() - 16) / 2);
    int opaque = 0, same = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            if (icon.pixelColor(x, y).alpha() != 255) continue;
            ++opaque;
            same += shown.pixelColor(at + QPoint(x, y)) == icon.pixelColor(x, y);
        }
    ASSERT_GT(opaque, 20);
    EXPECT_GT(same, opaque * 9 / 10);  // the picture of the hint button
}

// At the designed size a hint longer than the room the value panels leave
// hides them and is shown whole, and no hint brings them back; a wider
// window gives the room to the hint line. The controls of a dialog, which has no status bar, show their
// hints there too, as the window's own controls do when the pointer enters.
TEST_F(Dialogs, HintLineTakesTheRoomAndEveryControlsHint)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->width(), 873);
    TStatusView& status = *form->Views().Status;
    QLabel* panel = status.Panel(8);
    const auto enter = [](QWidget* w) {
        QEnterEvent in(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(w, &in);
        QApplication::processEvents();
    };
    const auto leave = [](QWidget* w) {
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(w, &out);
        QApplication::processEvents();
    };
    const QString e = "Модуль упругости материала E, МПа";
    ASSERT_GT(status.HintWidth(e), panel->width()) << "too short to need the room";
    enter(form->Views().Section->btE);
    EXPECT_EQ(panel->text(), e);
    EXPECT_FALSE(status.ValuesShown());
    EXPECT_GE(panel->contentsRect().width(), status.HintWidth(e)) << "shown whole";
    leave(form->Views().Section->btE);
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_TRUE(status.ValuesShown());

    // A wider window leaves the hint line room enough beside the values.
    form->resize(1400, 700);
    QApplication::processEvents();
    enter(form->Views().Section->btE);
    EXPECT_EQ(panel->text(), e);
    EXPECT_TRUE(status.ValuesShown());
    EXPECT_GE(panel->contentsRect().width(), status.HintWidth(e));
    leave(form->Views().Section->btE);

    for (QWidget* w : std::initializer_list<QWidget*>{form->Dialogs().EForm->lvE, form->Dialogs().CalcForm->cbMode}) {
        SCOPED_TRACE(w->statusTip().toStdString());
        ASSERT_FALSE(w->statusTip().isEmpty());
        enter(w);
        EXPECT_EQ(panel->text(), w->statusTip());
        leave(w);
        EXPECT_TRUE(panel->text().isEmpty());
    }
}
