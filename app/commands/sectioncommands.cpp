// The section and steel commands: the catalogue list and grid, the steel
// grade and the user's Ry, the paired switch, the selection and the
// utilization window.
#include "app/commands/sectioncommands.h"

#include <QApplication>
#include <QProgressBar>

#include "app/answerer.h"
#include "app/dialogs/utilizationform.h"
#include "app/window/busycursor.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/sectionview.h"
#include "app/window/statusview.h"
#include "app/window/text.h"
#include "design/selection.h"
#include "design/steel.h"
#include "design/userelement.h"
#include "document/catalogueplace.h"
#include "document/taskdocument.h"

namespace beam {

TSectionCommands::TSectionCommands(const TCommandContext& ctx) : C(ctx)
{
    UtilizationForm = new TUtilizationForm(C.Window);
    QObject::connect(UtilizationForm, &TUtilizationForm::ElementChosen, UtilizationForm, [this](int index) {
        C.Views.Section->SelectElementRow(index);
        sgSortamentClick();
    });
}

const TAllSort* TSectionCommands::Catalogue() const
{
    const int i = C.Views.Section->Catalogue();
    if (i < 0 || i >= static_cast<int>(C.Sortaments.size())) return nullptr;
    return &C.Sortaments[static_cast<std::size_t>(i)];
}

void TSectionCommands::LoadCatalogues()
{
    MessageLog log;
    const bool found = LoadSortaments(C.Env.SortamentDir.toStdString(), C.Sortaments, log);
    C.Views.Console->Log(log);
    std::vector<std::string> names;
    for (const TAllSort& s : C.Sortaments) names.push_back(s.Name);
    TDesignChoice design = C.Document.Design();
    design.CataloguesLoaded = !C.Sortaments.empty();
    C.Document.SetDesign(design, TRecompute::None);
    C.Views.Section->ShowCatalogueNames(names);
    if (!found) return;
    if (!C.Sortaments.empty()) {
        C.Views.Section->SelectCatalogue(0);
        cbSortamentChange();
    }
    C.Views.Console->ConS(QStringLiteral("Сортаменты загружены\r\n"));
}

void TSectionCommands::cbSortamentChange()
{
    const TAllSort* sort = Catalogue();
    if (!sort) return;
    C.Views.Section->ShowGrid(SortamentGrid(*sort, C.Document.Task().U.decSep));
    sgSortamentClick();
}

void TSectionCommands::sgSortamentClick() { ChooseElement("выбор сечения"); }

void TSectionCommands::ChooseElement(const std::string& name)
{
    if (C.Sortaments.empty()) return;
    MessageLog log;
    const int catalogue = C.Views.Section->Catalogue();
    const int number = C.Views.Section->ElementRow() + 1;
    std::string error;
    // While the window is built, the one analysis comes at its end.
    try {
        C.Document.Apply({name, false, C.Start.Built ? TRecompute::All : TRecompute::None, [&](TBeamTask& t) {
                              if (!SelectSortamentElement(C.Sortaments, catalogue, number, t.CurrentElement, log))
                                  return;
                              error = PairSection(t);
                          }});
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
    }
    C.Views.Console->Log(log);
    if (!error.empty()) C.Views.Console->Error(Q(error));
}

// The section single or paired as the task says; the message of a refusal.
std::string TSectionCommands::PairSection(TBeamTask& t)
{
    try {
        // A section typed by hand is taken as it was entered.
        if (!IsUserElement(t.CurrentElement)) ApplyPairedSection(t.CurrentElement, t.Paired);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void TSectionCommands::SetPaired(bool on)
{
    std::string error;
    try {
        C.Document.Apply({on ? "включение спаренного сечения" : "отключение спаренного сечения", false, TRecompute::All,
                          [&](TBeamTask& t) {
                              t.Paired = on;
                              error = PairSection(t);
                          }});
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
    }
    if (!error.empty()) C.Views.Console->Error(Q(error));
}

void TSectionCommands::cbX2Click() { SetPaired(C.Document.Task().Paired); }

void TSectionCommands::cbSteelChange()
{
    TDesignChoice design = C.Document.Design();
    design.SteelGrade = C.Views.Section->SteelGrade();
    C.Views.Section->ShowSteel(design.SteelGrade);
    const bool user = design.SteelGrade == kUserGrade;
    if (user) C.Views.Section->FocusUserRy();
    // The user grade waits for its Ry.
    C.Document.SetDesign(design, user || C.Start.Starting ? TRecompute::None : TRecompute::Report);
}

void TSectionCommands::btSetRyClick()
{
    // The typed value becomes the grade's Ry; a refused one yields no Ry.
    TDesignChoice design = C.Document.Design();
    design.UserRy = C.Views.Section->UserRy();
    const TUserRy ry = CheckUserRy(design.UserRy);
    if (!ry.Error.empty()) {
        C.Document.SetDesign(design, TRecompute::None);
        C.Views.Console->Error(Q(ry.Error));
        return;
    }
    C.Document.SetDesign(design, TRecompute::Report);
}

void TSectionCommands::btNeedProfilClick()
{
    const TAllSort* sort = Catalogue();
    if (!sort) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressBar* progress = C.Views.Status->BeginProgress(static_cast<int>(sort->Sort.size()) - 1);
    BeamAnalysis scratch;  // the candidates' runs; the beam's own come with the choice
    const TSteelChoice steel = C.Document.SteelChoice();
    const TSelection sel = SelectSection(C.Document.Task(), *sort, steel, steel.GradeText, scratch,
                                         [progress](int position, int) { progress->setValue(position); });
    C.Views.Console->Log(sel.Console);
    if (sel.GridRow > 0) C.Views.Section->SelectElementRow(sel.GridRow - 1);
    if (sel.Result == TSelection::Outcome::NoneFits) {
        QApplication::restoreOverrideCursor();
        C.Ask(QMessageBox::Warning, Q(sel.Message), QMessageBox::Ok, QMessageBox::Ok);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    C.Views.Status->EndProgress(progress);
    ChooseElement("подбор сечения");
    C.Views.Diagrams->AfterSelection();
    QApplication::restoreOverrideCursor();
    // The utilization window opens on its own command only; shown, it follows the choice.
    if (sel.Result == TSelection::Outcome::Error)
        C.Ask(QMessageBox::Critical, Q(sel.Message), QMessageBox::Ok, QMessageBox::Ok);
}

void TSectionCommands::ShowCurrentElement()
{
    const TS& el = C.Document.Task().CurrentElement;
    for (std::size_t c = 0; c < C.Sortaments.size(); ++c) {
        const int i = IndexInCatalogue(C.Sortaments[c], el);
        if (i < 0) continue;
        if (C.Views.Section->Catalogue() != static_cast<int>(c)) {
            C.Views.Section->SelectCatalogue(static_cast<int>(c));
            C.Views.Section->ShowGrid(SortamentGrid(C.Sortaments[c], C.Document.Task().U.decSep));
        }
        C.Views.Section->SelectElementRow(i);
        break;
    }
}

// ---- Utilization ------------------------------------------------------------------

void TSectionCommands::ShowUtilization()
{
    if (!Catalogue()) return;
    UtilizationForm->show();
    RefreshUtilization();
    UtilizationForm->raise();
}

void TSectionCommands::RefreshUtilization()
{
    if (!UtilizationForm->isVisible()) return;
    const TAllSort* sort = Catalogue();
    if (!sort) return;
    const TUtilization table = [&] {
        BusyCursor busy;
        BeamAnalysis scratch;  // the beam's own results stay as they are
        return UtilizationTable(C.Document.Task(), *sort, C.Document.SteelChoice(), scratch);
    }();
    // The current row is the task's section, not where the grid's cursor stands.
    UtilizationForm->ShowTable(Q(sort->Name), table, IndexInCatalogue(*sort, C.Document.Task().CurrentElement),
                               C.Document.Task().U.decSep);
}

}  // namespace beam
