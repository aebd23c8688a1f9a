// The secondary windows of the main window: the design-parameter dialogs,
// the user-defined section, the unit converter, the tip of the day, About
// and the help window.
#include "app/commands/dialogcommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>

#include "app/answerer.h"
#include "app/datadirs.h"
#include "app/dialogs/aboutform.h"
#include "app/dialogs/calcform.h"
#include "app/dialogs/casesform.h"
#include "app/dialogs/eform.h"
#include "app/dialogs/gcform.h"
#include "app/dialogs/helpform.h"
#include "app/dialogs/hintform.h"
#include "app/dialogs/progibform.h"
#include "app/dialogs/restraintform.h"
#include "app/dialogs/userelementform.h"
#include "app/handover.h"
#include "app/window/consoleview.h"
#include "app/window/text.h"
#include "design/userelement.h"
#include "document/taskdocument.h"
#include "model/caseedit.h"

namespace beam {

TDialogCommands::TDialogCommands(const TCommandContext& ctx) : C(ctx)
{
    QWidget* w = C.Window;
    const auto help = [this](const QString& topic) { CallHelp(topic); };
    const auto refuse = [this](QWidget* dialog) {
        return [this, dialog](const QString& text) {
            C.Answerer.Ask(dialog, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
        };
    };
    GCForm = new TGCForm(w);
    ProgibForm = new TProgibForm(w);
    EForm = new TEForm(w);
    UserElementForm = new TUserElementForm(w);
    RestraintForm = new TRestraintForm(w);
    for (TParamForm* f :
         std::initializer_list<TParamForm*>{GCForm, ProgibForm, EForm, UserElementForm, RestraintForm}) {
        f->OnHelp = help;
        f->OnRefuse = refuse(f);
    }
    CasesForm = new TCasesForm(w);
    CasesForm->OnHelp = help;
    // A refused value is a warning: the dialog stays with everything as typed.
    CasesForm->OnRefuse = [this](const QString& text) {
        C.Answerer.Ask(CasesForm, QMessageBox::Warning, Lf(text), QMessageBox::Ok, QMessageBox::Ok);
    };
    CasesForm->OnAsk = [this](const QString& text) {
        return C.Answerer.Ask(CasesForm, QMessageBox::Question, Lf(text), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
    };
    UserElementForm->OnError = [this](const std::string& text) { C.Views.Console->ConS(Q(text), true, Qt::red); };
    CalcForm = new TCalcForm(C.Document.Task().U.decSep, w);
    CalcForm->OnHelp = help;
    CalcForm->OnConsole = [this](const QString& text, bool error) {
        if (error) {
            C.Views.Console->Error(text);
        } else {
            C.Views.Console->ConS(text);
        }
    };
    HintForm = new THintForm(w);
    HintForm->OnHelp = help;
    HintForm->OnError = [this](const QString& text) { C.Views.Console->ConS(text, true, Qt::red); };
    AboutForm = new TAboutForm(C.Answerer, w);
}

void TDialogCommands::Edit(const TEdit& edit)
{
    try {
        C.Document.Apply(edit);
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
    }
}

void TDialogCommands::btgCClick()
{
    GCForm->FormActivate(C.Document.Task().gC, C.Document.Task().U.decSep);
    if (C.Answerer.Exec(*GCForm) != QDialog::Accepted) return;
    const auto gC = GCForm->Value();
    Edit({"изменение коэффициента условий работы", true, TRecompute::All, [gC](TBeamTask& t) { t.gC = gC; }});
}

void TDialogCommands::btProgibClick()
{
    ProgibForm->FormActivate(C.Document.Task().Progib);
    if (C.Answerer.Exec(*ProgibForm) != QDialog::Accepted) return;
    const auto progib = ProgibForm->Value();
    // The limit changes no result, only the verdict.
    Edit({"изменение предельного прогиба", true, TRecompute::Report, [progib](TBeamTask& t) { t.Progib = progib; }});
}

void TDialogCommands::mainMenuRestraintClick()
{
    RestraintForm->FormActivate(C.Document.Task().Restraint, C.Document.Task().U, C.Document.Task().L);
    if (C.Answerer.Exec(*RestraintForm) != QDialog::Accepted) return;
    const auto restraint = RestraintForm->Value();
    Edit({"изменение закрепления сжатого пояса", true, TRecompute::All,
          [restraint](TBeamTask& t) { t.Restraint = restraint; }});
}

void TDialogCommands::mainMenuCasesClick()
{
    const TBeamTask& task = C.Document.Task();
    std::vector<int> inUse;
    for (std::size_t k = 0; k < task.Cases.List.size(); ++k) inUse.push_back(LoadsInCase(task, static_cast<int>(k)));
    CasesForm->FormActivate(task.Cases, inUse, task.U.decSep);
    if (C.Answerer.Exec(*CasesForm) != QDialog::Accepted) return;
    const TLoadCases cases = CasesForm->Value();
    const std::vector<int> from = CasesForm->From();
    Edit({"изменение нагружений", true, TRecompute::All,
          [&cases, &from](TBeamTask& t) { ReplaceCases(t, cases, from); }});
}

void TDialogCommands::btEClick()
{
    EForm->FormActivate(C.Document.Task().E);
    if (C.Answerer.Exec(*EForm) != QDialog::Accepted) return;
    const auto e = EForm->Value();
    Edit({"изменение модуля упругости", true, TRecompute::All, [e](TBeamTask& t) { t.E = e; }});
}

void TDialogCommands::btUserElementClick()
{
    if (C.Answerer.Exec(*UserElementForm) != QDialog::Accepted) return;
    const auto values = UserElementForm->Values();
    Edit({"выбор сечения", false, TRecompute::All,
          [&values](TBeamTask& t) { t.CurrentElement = MakeUserElement(values); }});
}

void TDialogCommands::tbCalcEdIzmClick()
{
    CalcForm->FormActivate();
    C.Answerer.Exec(*CalcForm);
}

void TDialogCommands::mainMenuShowHintClick()
{
    HintForm->FormActivate(TipsPath());
    C.Answerer.Exec(*HintForm);
    C.Options.IsShowHint = HintForm->ShowNextTime();
}

void TDialogCommands::AboutExecute()
{
    AboutForm->FormActivate();
    C.Answerer.Exec(*AboutForm);
}

QString TDialogCommands::HelpDir() const { return FindDataPath(C.Env.ProgramDir, QStringLiteral("help")); }

QString TDialogCommands::TipsPath() const
{
    // The executable's name with ".hnt", in lower case: the name the user
    // started, not that of the window program it hands over to.
    QString base = QFileInfo(C.Env.HelpPath).completeBaseName();
    if (base == QLatin1String(kWindowProgram)) base = QStringLiteral("beam");
    return FindDataPath(C.Env.ProgramDir,
                        (base.isEmpty() ? QStringLiteral("beam") : base.toLower()) + QStringLiteral(".hnt"));
}

void TDialogCommands::CallHelp(const QString& topic)
{
    if (!HelpForm) HelpForm = new THelpForm(HelpDir(), C.Window);
    HelpForm->ShowTopic(topic);
    // Asked from a modal dialog, the help must be that dialog's to be usable.
    HelpForm->Present(QApplication::activeModalWidget());
}

}  // namespace beam
