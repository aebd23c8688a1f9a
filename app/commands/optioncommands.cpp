// The options grid: the rows from the task and the program's options, a
// committed row checked and applied, and the defaults.
#include "app/commands/optioncommands.h"

#include "app/files/options.h"
#include "app/files/settings.h"
#include "app/window/consoleview.h"
#include "app/window/optionsview.h"
#include "app/window/text.h"
#include "document/taskdocument.h"
#include "graphics/epur.h"
#include "model/taskunits.h"

namespace beam {

namespace {

// The task's units and design parameters as the settings file keeps them.
void TakeTaskSettings(TBeamTask& t, const TSettings& s)
{
    t.U.edS = ForceUnit(s.edS);
    t.U.edL = LengthUnit(s.edL);
    t.U.Decimals = s.Decimals;
    t.FSgn = s.FSgn;
    t.gC = s.gC;
    t.Progib = s.Progib;
    t.E = s.E;
}

}  // namespace

TOptionCommands::TOptionCommands(const TCommandContext& ctx, std::function<TSettings()> current,
                                 std::function<void()> showUnits)
    : C(ctx), FCurrent(std::move(current)), FShowUnits(std::move(showUnits))
{ }

TSettings SettingsOf(const TBeamTask& t, const TProgramOptions& o)
{
    TSettings s;
    s.Decimals = t.U.Decimals;
    s.StepZShow = o.StepZShow;
    s.BMPWidth = o.BMPWidth;
    s.JPGCompQ = o.JPGCompQ;
    s.IsEpColor = o.IsEpColor;
    s.LastData = o.LastData;
    s.LastResult = o.LastResult;
    s.edS = t.U.edS.txt;
    s.edL = t.U.edL.txt;
    s.FSgn = t.FSgn;
    s.gC = t.gC;
    s.Progib = t.Progib;
    s.E = t.E;
    s.IsShowHint = o.IsShowHint;
    return s;
}

void TOptionCommands::TakeSettings(const TSettings& s)
{
    // Taken afresh: the settings are where the task starts, not an edit.
    C.Document.Apply(TEdit{{}, false, TRecompute::None, [&s](TBeamTask& t) { TakeTaskSettings(t, s); }});
    C.Options.StepZShow = s.StepZShow;
    C.Options.BMPWidth = s.BMPWidth;
    C.Options.JPGCompQ = s.JPGCompQ;
    C.Options.IsEpColor = s.IsEpColor;
    C.Options.LastData = s.LastData;
    C.Options.LastResult = s.LastResult;
    C.Options.IsShowHint = s.IsShowHint;
}

void TOptionCommands::FillOptionGrid()
{
    C.Views.Options->ShowOptions(FCurrent(), C.Document.State().View.MomentSign);
    FShowUnits();
}

bool TOptionCommands::UnitDiffersFromTask(int row, const QString& value) const
{
    const TOptionSpec* o = OptionAtRow(row);
    return o && o->Home == TOptionHome::Task && S(value) != GridText(*o, FCurrent());
}

// Throws with the message of a refusal; the option then keeps its value.
bool TOptionCommands::ApplyOption(int row, const QString& value)
{
    const TOptionSpec* option = OptionAtRow(row);
    if (!option) return false;
    TSettings s = FCurrent();
    TakeGridText(*option, s, S(value));
    switch (option->Home) {
    case TOptionHome::Task:
        // Units and the number format are the task's; a change of them is a
        // step that does not mark the task modified. All or nothing: a
        // string that does not convert leaves the task as it was.
        C.Document.Apply(TEdit{{}, false, TRecompute::None, [&s](TBeamTask& t) {
                                   t.U.Decimals = s.Decimals;
                                   if (s.edS != t.U.edS.txt) ChangeForceUnit(t, s.edS);
                                   if (s.edL != t.U.edL.txt) ChangeLengthUnit(t, s.edL);
                               }});
        break;
    case TOptionHome::Program: TakeSettings(s); break;
    case TOptionHome::View: {
        TViewSwitches view = C.Document.State().View;
        view.MomentSign = MomentSignOf(value);
        C.Document.SetView(view, TRecompute::None);
        break;
    }
    case TOptionHome::Window: return false;
    }
    return true;
}

bool TOptionCommands::vleOptionsValidate(int ARow, const QString& KeyName, const QString& KeyValue)
{
    try {
        if (!ApplyOption(ARow, KeyValue)) return false;
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
        return false;
    }
    C.Views.Console->ConS(QStringLiteral("Параметр установлен: ") + KeyName + QStringLiteral(" = ") + KeyValue);
    FShowUnits();
    C.Document.Recompute(TRecompute::All);
    return true;
}

void TOptionCommands::btDefaultOptionsClick()
{
    if (C.Ask(QMessageBox::Question, QStringLiteral("Установить параметры программы по умолчанию?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    TSettings s = FCurrent();
    ResetOptions(s);
    // The task's strings follow the default units, so the task keeps its meaning.
    try {
        C.Document.Apply({{}, false, TRecompute::None, [&s](TBeamTask& t) {
                              ChangeForceUnit(t, s.edS);
                              ChangeLengthUnit(t, s.edL);
                          }});
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
        s.edS = C.Document.Task().U.edS.txt;
        s.edL = C.Document.Task().U.edL.txt;
    }
    TakeSettings(s);
    TViewSwitches view = C.Document.State().View;
    view.MomentSign = DefaultMomentSign();
    C.Document.SetView(view, TRecompute::None);
    FillOptionGrid();
    C.Views.Console->ConS(QStringLiteral("Параметры установлены по умолчанию..."), true);
    C.Document.Recompute(TRecompute::All);
}

void ConnectOptionsView(TOptionCommands& commands, TOptionsView* view, QObject* owner)
{
    QObject::connect(view, &TOptionsView::OptionCommitted, owner,
                     [&commands, view](int row, const QString& value, const QString& old) {
                         // The same unit chosen again still switches a task that a file brought in other units.
                         if (value != old || commands.UnitDiffersFromTask(row, value))
                             commands.vleOptionsValidate(row, view->KeyText(row), value);
                     });
    QObject::connect(view, &TOptionsView::DefaultsClicked, owner, [&commands] { commands.btDefaultOptionsClick(); });
}

}  // namespace beam
