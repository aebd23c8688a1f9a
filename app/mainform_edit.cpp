// The editing commands, the options and the view switches: each reads its
// input, checks it and hands the document one edit; the document's change
// notification shows the result.
#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "app/editfmqform.h"
#include "app/files/options.h"
#include "app/mainform.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/supportsview.h"
#include "controls/calculatorcombo.h"
#include "model/taskedit.h"
#include "model/taskunits.h"
#include "model/validation.h"

namespace beam {

namespace {

// The load dialog accepted with the values it was opened with: the end value
// counts for a trapezoid only, the end for a distributed load only.
bool SameLoadValues(const TLoadEdit& a, const TLoadEdit& b, int kind)
{
    const bool distributed = kind >= static_cast<int>(TNagrType::ntQ);
    const bool trapezoid = kind == static_cast<int>(TNagrType::ntQtr);
    return a.ValueN == b.ValueN && a.Begin == b.Begin && (!trapezoid || a.ValueK == b.ValueK) &&
        (!distributed || a.End == b.End);
}

}  // namespace

// ---- Length and fixings -----------------------------------------------------------

void TMainForm::NewExecute()
{
    const Units& u = FDoc.Task.U;
    QString value = Q(u.MMToStr(FDoc.Task.L));
    const QString prompt = QStringLiteral("Введите длину балки L, %1\r\n\r\nБудут удалены все нагрузки,\r\n"
                                          "промежуточные опоры и шарниры!")
                               .arg(Q(u.edL.txt));
    if (!FAnswerer.InputQuery(this, QStringLiteral("Новая задача"), Lf(prompt), value)) return;
    std::int32_t mm = 0;
    try {
        mm = TypedToMM(u, S(value));
    } catch (const std::exception& e) {
        ConsError(e);
        return;
    }
    const std::string limit = u.CheckBeamLength(mm);
    if (!limit.empty()) {
        ConsoleView->Error(Q(limit));
        return;
    }
    ConS(
        QStringLiteral("Длина балки установлена равной %1 %2. Очищены таблицы нагрузок, координат промежуточных опор и "
                       "шарниров.")
            .arg(Q(u.MMToStr(mm)), Q(u.edL.txt)),
        true);
    TBeamTask task = FDoc.Task;
    NewTask(task, mm);
    FDocument.Reset(task, QStringLiteral("none"));
    btZoomAllClick();
}

void TMainForm::btChangeLClick()
{
    try {
        const Units& u = FDoc.Task.U;
        const std::int32_t a = TypedToMM(u, SupportsView->Length());
        const std::string limit = u.CheckBeamLength(a);
        if (!limit.empty()) {
            ConsoleView->Error(Q(limit));
            return;
        }
        const TCutCount cut = CountBeyond(FDoc.Task, a);
        if (cut.Total() > 0) {
            const QString text =
                QStringLiteral(
                    "Будет произведено изменение длины балки\r\nс %1 %2 до %3 %4\r\nпутём усечения её правой "
                    "части.\r\n\r\n%5 нагрузок, %6 промежуточных опор\r\nи %7 шарниров\r\nне попадает на "
                    "новую балку!\r\n\r\nУдалить эти нагрузки, опоры и шарниры?")
                    .arg(Q(u.MMToStr(FDoc.Task.L)), Q(u.edL.txt), Q(u.MMToStr(a)), Q(u.edL.txt))
                    .arg(cut.Loads)
                    .arg(cut.Supports)
                    .arg(cut.Hinges);
            if (Ask(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) !=
                QMessageBox::Ok)
                return;
        }
        Edit({"изменение длины балки", true, TRecompute::All, [a](TBeamTask& t) { CutToLength(t, a); }});
    } catch (const std::exception& e) {
        ConsError(e);
    }
}

void TMainForm::cbOporaChange()
{
    const int left = SupportsView->LeftFixing();
    const int right = SupportsView->RightFixing();
    Edit({"изменение закрепления концов", true, TRecompute::All,
          [left, right](TBeamTask& t) { SetFixings(t, left, right); }});
}

// ---- Supports and hinges --------------------------------------------------------------

void TMainForm::btSetNewOporaOrSharnirClick(bool isOpora)
{
    SupportsView->SelectCoordinate(isOpora);
    MessageLog log;
    const std::int32_t typed = TypedToMM(FDoc.Task.U, SupportsView->Coordinate(isOpora));
    const std::int32_t x = CheckOporaOrSharnir(FDoc.Task, typed, isOpora, log);
    ConsLog(log);
    if (x >= 0)
        Edit({isOpora ? "добавление опоры" : "добавление шарнира", true, TRecompute::All,
              [isOpora, x](TBeamTask& t) { AddPoint(t, isOpora, x); }});
    SupportsView->FocusCoordinate(isOpora);
}

void TMainForm::lbOporaOrSharnirDblClick(bool isOpora)
{
    const int row = SupportsView->CurrentRow(isOpora);
    if (row < 0) return;
    const Units& u = FDoc.Task.U;
    const QString old = SupportsView->CurrentText(isOpora);
    QString value = old;
    if (!FAnswerer.InputQuery(this, QStringLiteral("Привязка опоры/шарнира"),
                              Lf(QStringLiteral("Введите новую привязку промежуточной опоры/шарнира\r\nот начала "
                                                "балки, ")) +
                                  Q(u.edL.txt),
                              value) ||
        value == old)
        return;
    std::int32_t mm = 0;
    try {
        mm = TypedToMM(u, S(value));
    } catch (const std::exception& e) {
        Ask(QMessageBox::Critical, Q(e.what()), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    MessageLog log;
    const std::int32_t x = CheckOporaOrSharnir(FDoc.Task, mm, isOpora, log);
    ConsLog(log);
    if (x < 0) return;
    int newRow = row;
    Edit({isOpora ? "перемещение опоры" : "перемещение шарнира", false, TRecompute::All,
          [&newRow, isOpora, row, x](TBeamTask& t) { newRow = MovePoint(t, isOpora, row, x); }});
    SupportsView->SelectRow(isOpora, newRow);
}

void TMainForm::DeleteOporaOrSharnir(bool isOpora)
{
    const int row = SupportsView->CurrentRow(isOpora);
    if (row < 0) return;
    Edit({isOpora ? "удаление опоры" : "удаление шарнира", false, TRecompute::All,
          [isOpora, row](TBeamTask& t) { RemovePoint(t, isOpora, row); }});
}

void TMainForm::ClearAllOporaOrSharnir(bool isOpora)
{
    if (PointList(FDoc.Task, isOpora).empty()) return;
    const QString question = isOpora ? QStringLiteral("Удалить все промежуточные опоры?")
                                     : QStringLiteral("Удалить все промежуточные шарниры?");
    if (Ask(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // One point cleared is named as one removed.
    Edit({{}, false, TRecompute::All, [isOpora](TBeamTask& t) { ClearPoints(t, isOpora); }});
}

// ---- Loads ------------------------------------------------------------------------------

void TMainForm::rgTypeNagrClick() { LoadsView->PrepareInput(FDoc.Task.U); }

void TMainForm::btSetValueNagrClick()
{
    const Units& u = FDoc.Task.U;
    const TLoadFields in = LoadsView->Input();
    const auto kind = static_cast<TNagrType>(in.Kind);
    const long double fieldN = in.ValueN;
    const long double fieldK = in.ValueK;
    const std::int32_t snapN = TypedToMM(u, in.Begin);
    const std::int32_t snapK = TypedToMM(u, in.End);
    const std::string reason = CheckNagr(FDoc.Task.L, kind, u.ForceToKN(fieldN), u.ForceToKN(fieldK), snapN, snapK);
    if (!reason.empty()) {
        ConsoleView->Error(Q(reason));
        return;
    }
    Edit({"добавление нагрузки", true, TRecompute::All,
          [=](TBeamTask& t) { AddLoad(t, kind, fieldN, fieldK, snapN, snapK); }});
    LoadsView->FocusValue();
}

void TMainForm::lvFMQDblClick()
{
    const int row = LoadsView->CurrentRow();
    if (row < 0) return;
    const LoadRow& r = FDoc.Task.Loads[static_cast<std::size_t>(row)];
    const Units& u = FDoc.Task.U;
    const int kind = r.ImageIndex;
    EditFMQForm->SetKind(kind);
    if (kind == 3) {
        const auto [a, b] = r.Caption.Pair().value_or(std::pair<long double, long double>{0, 0});
        EditFMQForm->calccmbValueN->setText(Q(FormatGeneral(a, u.decSep)));
        EditFMQForm->calccmbValueK->setText(Q(FormatGeneral(b, u.decSep)));
    } else {
        EditFMQForm->calccmbValueN->setText(Q(r.Caption.Text()));
        EditFMQForm->calccmbValueK->setText(QStringLiteral("0"));
    }
    EditFMQForm->calccmbBegin->setText(Q(r.SubItems.size() > 0 ? r.SubItems[0].Text() : std::string("0")));
    EditFMQForm->calccmbEnd->setText(Q(r.SubItems.size() > 1 ? r.SubItems[1].Text() : std::string("0")));
    const auto typed = [this] {
        return TLoadEdit{EditFMQForm->calccmbValueN->Value(), EditFMQForm->calccmbValueK->Value(),
                         EditFMQForm->calccmbBegin->Value(), EditFMQForm->calccmbEnd->Value()};
    };
    const TLoadEdit shown = typed();
    EditFMQForm->setResult(QDialog::Rejected);
    if (FAnswerer.Exec(*EditFMQForm) != QDialog::Accepted) return;
    const TLoadEdit edit = typed();
    // Accepted as shown: the row keeps its texts, no step, no mark.
    if (SameLoadValues(shown, edit, kind)) return;
    // Named after the difference: a place alone is a move.
    Edit({{}, true, TRecompute::All, [row, edit](TBeamTask& t) { EditLoad(t, row, edit); }});
}

void TMainForm::pMenuNagruzkaDeleteClick()
{
    const std::vector<int> rows = LoadsView->SelectedRows();
    if (rows.empty()) return;
    int select = -1;
    Edit({{}, false, TRecompute::All, [&select, &rows](TBeamTask& t) { select = RemoveLoads(t, rows); }});
    LoadsView->SelectRow(select);
}

void TMainForm::pMenuNagruzkaClearAllClick()
{
    if (FDoc.Task.Loads.empty()) return;
    if (Ask(QMessageBox::Question, QStringLiteral("Удалить все нагрузки с балки?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No) != QMessageBox::Yes)
        return;
    Edit({{}, false, TRecompute::All, [](TBeamTask& t) { ClearLoads(t); }});
}

void TMainForm::lvFMQColumnClick(int column)
{
    const std::vector<int> selected = LoadsView->SelectedRows();
    std::vector<int> order;
    // No recomputation: the order changes no result.
    Edit({"сортировка нагрузок", false, TRecompute::None,
          [&order, column](TBeamTask& t) { order = SortLoads(t, column); }});
    // The selection follows its rows.
    std::vector<int> rows;
    for (std::size_t row = 0; row < order.size(); ++row)
        if (std::find(selected.begin(), selected.end(), order[row]) != selected.end())
            rows.push_back(static_cast<int>(row));
    LoadsView->SelectRows(rows);
}

void TMainForm::cbWeightSelfClick(bool on)
{
    Edit({on ? "включение собственного веса" : "отключение собственного веса", false, TRecompute::All,
          [on](TBeamTask& t) { SetSelfWeight(t, on); }});
}

// ---- Names and the load axis ---------------------------------------------------------------

void TMainForm::lbeBeamInfoChange()
{
    const TaskNames names = OptionsView->Names();
    // Typing is one step however many keys it takes; the report waits for the button.
    Edit({"изменение названий", true, TRecompute::None, [&names](TBeamTask& t) { SetNames(t, names); }});
    OptionsView->SetApplyEnabled(true);
}

void TMainForm::ApplyBeamNotes()
{
    const TaskNames names = OptionsView->Names();
    Edit({"изменение названий", true, TRecompute::Report, [&names](TBeamTask& t) {
              SetNames(t, names);
              ApplyNames(t);
          }});
    OptionsView->SetApplyEnabled(false);
}

void TMainForm::btOYAxisClick()
{
    Edit({"переворот оси Oy", true, TRecompute::All, [](TBeamTask& t) { FlipAxis(t); }});
}

// ---- Options ------------------------------------------------------------------------------

void TMainForm::FillOptionGrid()
{
    OptionsView->ShowOptions(Settings(), FDoc.View.MomentSign);
    RedrawEdIzm();
}

// A task file may have brought other units than the unit cells show; choosing
// the shown unit again must still switch the task to it.
bool TMainForm::UnitDiffersFromTask(int row, const QString& value) const
{
    const TOptionSpec* o = OptionAtRow(row);
    return o && o->Home == TOptionHome::Task && S(value) != GridText(*o, Settings());
}

void TMainForm::vleOptionsEnter() { DiagramsView->ShowWarning(true); }

void TMainForm::vleOptionsExit() { DiagramsView->ShowWarning(false); }

// Throws with the message of a refusal; the option then keeps its value.
bool TMainForm::ApplyOption(int row, const QString& value)
{
    const TOptionSpec* option = OptionAtRow(row);
    if (!option) return false;
    TSettings s = Settings();
    TakeGridText(*option, s, S(value));
    switch (option->Home) {
    case TOptionHome::Task:
        // Units and the number format are the task's; a change of them is a
        // step that does not mark the task modified. All or nothing: a
        // string that does not convert leaves the task as it was.
        FDocument.Apply(TEdit{{}, false, TRecompute::None, [&s](TBeamTask& t) {
                                  t.U.Decimals = s.Decimals;
                                  if (s.edS != t.U.edS.txt) ChangeForceUnit(t, s.edS);
                                  if (s.edL != t.U.edL.txt) ChangeLengthUnit(t, s.edL);
                              }});
        break;
    case TOptionHome::Program: TakeSettings(s); break;
    case TOptionHome::View: {
        TViewSwitches view = FDoc.View;
        view.MomentSign = MomentSignOf(value);
        FDocument.SetView(view, TRecompute::None);
        break;
    }
    case TOptionHome::Window: return false;
    }
    return true;
}

bool TMainForm::vleOptionsValidate(int ARow, const QString& KeyName, const QString& KeyValue)
{
    try {
        if (!ApplyOption(ARow, KeyValue)) return false;
    } catch (const std::exception& e) {
        ConsError(e);
        return false;
    }
    ConS(QStringLiteral("Параметр установлен: ") + KeyName + QStringLiteral(" = ") + KeyValue);
    RedrawEdIzm();
    RunExecuteOutResult();
    return true;
}

void TMainForm::btDefaultOptionsClick()
{
    if (Ask(QMessageBox::Question, QStringLiteral("Установить параметры программы по умолчанию?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    TSettings s = Settings();
    ResetOptions(s);
    // The task's strings follow the default units, so the task keeps its meaning.
    Edit({{}, false, TRecompute::None, [&s](TBeamTask& t) {
              ChangeForceUnit(t, s.edS);
              ChangeLengthUnit(t, s.edL);
          }});
    TakeSettings(s);
    TViewSwitches view = FDoc.View;
    view.MomentSign = DefaultMomentSign();
    FDocument.SetView(view, TRecompute::None);
    FillOptionGrid();
    ConS(QStringLiteral("Параметры установлены по умолчанию..."), true);
    RunExecuteOutResult();
}

// ---- View switches ----------------------------------------------------------------------------

void TMainForm::ViewSwitchesFromMenu()
{
    TViewSwitches v = FDoc.View;
    v.ShowF = mainMenuFShow->isChecked();
    v.ShowM = mainMenuMShow->isChecked();
    v.ShowQ = mainMenuQShow->isChecked();
    v.Hatch = mainMenuHatchShow->isChecked();
    v.ShortReport = mainMenuReportShortLong->isChecked();
    FDocument.SetView(v, TRecompute::None);
}

bool TMainForm::ShowHintValues() const { return mainMenuHintShow->isChecked(); }

void TMainForm::NViewClick(QAction* item)
{
    ViewSwitchesFromMenu();
    if (item == mainMenuHintShow) {
        SchemeView->btHintShow->setChecked(item->isChecked());
        return;
    }
    if (item == mainMenuReportShortLong) {
        DiagramsView->ShowReportPage();
        OutResult();
    }
    LayoutPaintBoxes();
}

void TMainForm::btHintShowClick() { mainMenuHintShow->setChecked(SchemeView->btHintShow->isChecked()); }

}  // namespace beam
