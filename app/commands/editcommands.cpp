// The editing commands: the length and fixings, supports and hinges, loads,
// the names and the load axis. Each reads its view's typed input, checks it
// and hands the document one edit; the document's change notification shows
// the result.
#include "app/commands/editcommands.h"

#include <algorithm>

#include "app/answerer.h"
#include "app/editfmqform.h"
#include "app/window/consoleview.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/supportsview.h"
#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "document/taskdocument.h"
#include "model/taskedit.h"
#include "model/taskunits.h"
#include "model/validation.h"

namespace beam {

TEditCommands::TEditCommands(const TCommandContext& ctx) : C(ctx)
{
    EditFMQForm = new TEditFMQForm(C.Window);
    EditFMQForm->SetTask(&C.Document.Task());  // the document's task stays at this address
    // The dialog's text already begins with "Ошибка! ".
    EditFMQForm->OnError = [this](const std::string& text) { C.Views.Console->ConS(Q(text), true, Qt::red); };
}

const TBeamTask& TEditCommands::Task() const { return C.Document.Task(); }

bool TEditCommands::Edit(const TEdit& edit)
{
    try {
        return C.Document.Apply(edit);
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
        return false;
    }
}

void ConnectEditViews(TEditCommands& commands, const TViews& views, QObject* owner)
{
    TEditCommands* e = &commands;
    QObject::connect(views.Options, &TOptionsView::NamesEdited, owner, [e] { e->lbeBeamInfoChange(); });
    QObject::connect(views.Options, &TOptionsView::ApplyClicked, owner, [e] { e->ApplyBeamNotes(); });

    TSupportsView* supports = views.Supports;
    QObject::connect(supports, &TSupportsView::ChangeLengthClicked, owner, [e] { e->btChangeLClick(); });
    QObject::connect(supports, &TSupportsView::FixingChanged, owner, [e] { e->cbOporaChange(); });
    QObject::connect(supports, &TSupportsView::AddClicked, owner,
                     [e](bool isOpora) { e->btSetNewOporaOrSharnirClick(isOpora); });
    QObject::connect(supports, &TSupportsView::EditRequested, owner,
                     [e](bool isOpora) { e->lbOporaOrSharnirDblClick(isOpora); });
    QObject::connect(supports, &TSupportsView::DeleteRequested, owner,
                     [e](bool isOpora) { e->DeleteOporaOrSharnir(isOpora); });
    QObject::connect(supports, &TSupportsView::ClearRequested, owner,
                     [e](bool isOpora) { e->ClearAllOporaOrSharnir(isOpora); });

    TLoadsView* loads = views.Loads;
    QObject::connect(loads, &TLoadsView::KindClicked, owner, [e] { e->rgTypeNagrClick(); });
    QObject::connect(loads, &TLoadsView::AddClicked, owner, [e] { e->btSetValueNagrClick(); });
    QObject::connect(loads, &TLoadsView::EditRequested, owner, [e] { e->lvFMQDblClick(); });
    QObject::connect(loads, &TLoadsView::DeleteRequested, owner, [e] { e->pMenuNagruzkaDeleteClick(); });
    QObject::connect(loads, &TLoadsView::ClearRequested, owner, [e] { e->pMenuNagruzkaClearAllClick(); });
    QObject::connect(loads, &TLoadsView::ColumnClicked, owner, [e](int column) { e->lvFMQColumnClick(column); });
    QObject::connect(loads, &TLoadsView::SelfWeightClicked, owner, [e](bool on) { e->cbWeightSelfClick(on); });

    // The button shows the axis direction again after the flip, whatever the click did to it.
    QObject::connect(views.Scheme, &TSchemeView::AxisClicked, owner, [e] { e->btOYAxisClick(); });
}

// ---- Length and fixings -----------------------------------------------------------

void TEditCommands::btChangeLClick()
{
    try {
        const Units& u = Task().U;
        const std::int32_t a = TypedToMM(u, C.Views.Supports->Length());
        const std::string limit = u.CheckBeamLength(a);
        if (!limit.empty()) {
            C.Views.Console->Error(Q(limit));
            return;
        }
        const TCutCount cut = CountBeyond(Task(), a);
        if (cut.Total() > 0) {
            const QString text =
                QStringLiteral(
                    "Будет произведено изменение длины балки\r\nс %1 %2 до %3 %4\r\nпутём усечения её правой "
                    "части.\r\n\r\n%5 нагрузок, %6 промежуточных опор\r\nи %7 шарниров\r\nне попадает на "
                    "новую балку!\r\n\r\nУдалить эти нагрузки, опоры и шарниры?")
                    .arg(Q(u.MMToStr(Task().L)), Q(u.edL.txt), Q(u.MMToStr(a)), Q(u.edL.txt))
                    .arg(cut.Loads)
                    .arg(cut.Supports)
                    .arg(cut.Hinges);
            if (C.Ask(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) !=
                QMessageBox::Ok)
                return;
        }
        Edit({"изменение длины балки", true, TRecompute::All, [a](TBeamTask& t) { CutToLength(t, a); }});
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
    }
}

void TEditCommands::cbOporaChange()
{
    const int left = C.Views.Supports->LeftFixing();
    const int right = C.Views.Supports->RightFixing();
    Edit({"изменение закрепления концов", true, TRecompute::All,
          [left, right](TBeamTask& t) { SetFixings(t, left, right); }});
}

// ---- Supports and hinges --------------------------------------------------------------

void TEditCommands::btSetNewOporaOrSharnirClick(bool isOpora)
{
    C.Views.Supports->SelectCoordinate(isOpora);
    MessageLog log;
    const std::int32_t typed = TypedToMM(Task().U, C.Views.Supports->Coordinate(isOpora));
    const std::int32_t x = CheckOporaOrSharnir(Task(), typed, isOpora, log);
    C.Views.Console->Log(log);
    if (x >= 0)
        Edit({isOpora ? "добавление опоры" : "добавление шарнира", true, TRecompute::All,
              [isOpora, x](TBeamTask& t) { AddPoint(t, isOpora, x); }});
    C.Views.Supports->FocusCoordinate(isOpora);
}

void TEditCommands::lbOporaOrSharnirDblClick(bool isOpora)
{
    const int row = C.Views.Supports->CurrentRow(isOpora);
    if (row < 0) return;
    const Units& u = Task().U;
    const QString old = C.Views.Supports->CurrentText(isOpora);
    QString value = old;
    if (!C.Answerer.InputQuery(C.Window, QStringLiteral("Привязка опоры/шарнира"),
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
        C.Ask(QMessageBox::Critical, Q(e.what()), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    MessageLog log;
    const std::int32_t x = CheckOporaOrSharnir(Task(), mm, isOpora, log);
    C.Views.Console->Log(log);
    if (x < 0) return;
    int newRow = row;
    Edit({isOpora ? "перемещение опоры" : "перемещение шарнира", false, TRecompute::All,
          [&newRow, isOpora, row, x](TBeamTask& t) { newRow = MovePoint(t, isOpora, row, x); }});
    C.Views.Supports->SelectRow(isOpora, newRow);
}

void TEditCommands::DeleteOporaOrSharnir(bool isOpora)
{
    const int row = C.Views.Supports->CurrentRow(isOpora);
    if (row < 0) return;
    Edit({isOpora ? "удаление опоры" : "удаление шарнира", false, TRecompute::All,
          [isOpora, row](TBeamTask& t) { RemovePoint(t, isOpora, row); }});
}

void TEditCommands::ClearAllOporaOrSharnir(bool isOpora)
{
    if (PointList(Task(), isOpora).empty()) return;
    const QString question = isOpora ? QStringLiteral("Удалить все промежуточные опоры?")
                                     : QStringLiteral("Удалить все промежуточные шарниры?");
    if (C.Ask(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // One point cleared is named as one removed.
    Edit({{}, false, TRecompute::All, [isOpora](TBeamTask& t) { ClearPoints(t, isOpora); }});
}

// ---- Loads ------------------------------------------------------------------------------

void TEditCommands::rgTypeNagrClick() { C.Views.Loads->PrepareInput(Task().U); }

void TEditCommands::btSetValueNagrClick()
{
    const Units& u = Task().U;
    const TLoadFields in = C.Views.Loads->Input();
    const auto kind = static_cast<TNagrType>(in.Kind);
    const long double fieldN = in.ValueN;
    const long double fieldK = in.ValueK;
    const std::int32_t snapN = TypedToMM(u, in.Begin);
    const std::int32_t snapK = TypedToMM(u, in.End);
    const std::string reason = CheckNagr(Task().L, kind, u.ForceToKN(fieldN), u.ForceToKN(fieldK), snapN, snapK);
    if (!reason.empty()) {
        C.Views.Console->Error(Q(reason));
        return;
    }
    const int loadCase = Task().Cases.List.empty() ? 0 : in.Case;
    Edit({"добавление нагрузки", true, TRecompute::All, [=](TBeamTask& t) {
              AddLoad(t, kind, fieldN, fieldK, snapN, snapK);
              t.Loads.back().Case = loadCase;
          }});
    C.Views.Loads->FocusValue();
}

void TEditCommands::lvFMQDblClick()
{
    const int row = C.Views.Loads->CurrentRow();
    if (row < 0) return;
    EditFMQForm->ShowLoad(row);
    EditFMQForm->setResult(QDialog::Rejected);
    if (C.Answerer.Exec(*EditFMQForm) != QDialog::Accepted) return;
    const TLoadEdit edit = EditFMQForm->Typed();
    // Accepted even as shown, the row is written afresh in the general format
    // ("--" in the end column of a force or moment): where that changes its
    // text, it is a step like any edit. Named after the difference.
    Edit({{}, true, TRecompute::All, [row, edit](TBeamTask& t) { EditLoad(t, row, edit); }});
}

void TEditCommands::pMenuNagruzkaDeleteClick()
{
    const std::vector<int> rows = C.Views.Loads->SelectedRows();
    if (rows.empty()) return;
    int select = -1;
    Edit({{}, false, TRecompute::All, [&select, &rows](TBeamTask& t) { select = RemoveLoads(t, rows); }});
    C.Views.Loads->SelectRow(select);
}

void TEditCommands::pMenuNagruzkaClearAllClick()
{
    if (Task().Loads.empty()) return;
    if (C.Ask(QMessageBox::Question, QStringLiteral("Удалить все нагрузки с балки?"),
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    Edit({{}, false, TRecompute::All, [](TBeamTask& t) { ClearLoads(t); }});
}

void TEditCommands::lvFMQColumnClick(int column)
{
    const std::vector<int> selected = C.Views.Loads->SelectedRows();
    std::vector<int> order;
    // No recomputation: the order changes no result.
    Edit({"сортировка нагрузок", false, TRecompute::None,
          [&order, column](TBeamTask& t) { order = SortLoads(t, column); }});
    // The selection follows its rows.
    std::vector<int> rows;
    for (std::size_t row = 0; row < order.size(); ++row)
        if (std::find(selected.begin(), selected.end(), order[row]) != selected.end())
            rows.push_back(static_cast<int>(row));
    C.Views.Loads->SelectRows(rows);
}

void TEditCommands::cbWeightSelfClick(bool on)
{
    Edit({on ? "включение собственного веса" : "отключение собственного веса", false, TRecompute::All,
          [on](TBeamTask& t) { SetSelfWeight(t, on); }});
}

// ---- Names and the load axis ---------------------------------------------------------------

void TEditCommands::lbeBeamInfoChange()
{
    const TaskNames names = C.Views.Options->Names();
    // Typing is one step however many keys it takes; the report waits for the button.
    Edit({"изменение названий", true, TRecompute::None, [&names](TBeamTask& t) { SetNames(t, names); }});
    C.Views.Options->SetApplyEnabled(true);
}

void TEditCommands::ApplyBeamNotes()
{
    const TaskNames names = C.Views.Options->Names();
    Edit({"изменение названий", true, TRecompute::Report, [&names](TBeamTask& t) {
              SetNames(t, names);
              ApplyNames(t);
          }});
    C.Views.Options->SetApplyEnabled(false);
}

void TEditCommands::btOYAxisClick()
{
    Edit({"переворот оси Oy", true, TRecompute::All, [](TBeamTask& t) { FlipAxis(t); }});
}

}  // namespace beam
