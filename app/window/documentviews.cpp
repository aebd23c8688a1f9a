#include "app/window/documentviews.h"

#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "app/window/statusview.h"
#include "app/window/supportsview.h"
#include "app/window/text.h"
#include "document/taskdocument.h"
#include "model/equilibrium.h"
#include "model/textfile.h"

namespace beam {

namespace {

// The tip of the OK mark: what is left of the equilibrium; none without an analysis.
QString EquilibriumTip(const TDocument& doc)
{
    const auto e = EquilibriumResiduals(doc.Analysis);
    return e ? Q(EquilibriumText(*e, doc.Task.U)) : QString();
}

}  // namespace

TDocumentViews::TDocumentViews(TTaskDocument& doc, const TViews& views, TFollowHooks hooks, QObject* parent)
    : QObject(parent), FDoc(doc), FViews(views), FHooks(std::move(hooks))
{ }

void TDocumentViews::Follow() { connect(&FDoc, &TTaskDocument::Changed, this, &TDocumentViews::Changed); }

void TDocumentViews::Changed(const TChange& change)
{
    const TBeamTask& t = FDoc.Task();
    if (change.TaskChanged) {
        ShowTask();
        if (change.Replaced)
            // The button tells whether the names shown reached the report.
            FViews.Options->SetApplyEnabled(t.Names != t.AppliedNames);
        if (change.Restored) {
            // A step taken back or again: also the units and number format of
            // the grid and the section of the catalogue grid. An opened file
            // leaves both as they were shown.
            FHooks.ShowOptions();  // with ShowUnits
            FHooks.ShowCurrentElement();
        } else if (change.Replaced || !(t.U == FShown.U) || t.L != FShown.L || t.E != FShown.E ||
                   t.Progib != FShown.Progib || t.gC != FShown.gC) {
            ShowUnits();
        }
        if (change.Replaced || t.FSgn != FShown.FSgn) FViews.Scheme->RefreshLoadPictures();
        FShown = t;
    }
    if (change.Done == TRecompute::All) FViews.Console->Log(FDoc.AnalysisLog());
    if (change.Done != TRecompute::None) ShowReport();
    if (change.Done == TRecompute::All) FHooks.LayoutPictures();
    FHooks.AfterChange();
    if (change.TaskChanged || change.Done != TRecompute::None) FHooks.RefreshUtilization();
    if (change.Done == TRecompute::All) emit Recomputed();
}

void TDocumentViews::ShowTask()
{
    const TBeamTask& t = FDoc.Task();
    FViews.Options->ShowNames(t.Names);
    FViews.Supports->ShowTask(t);
    FViews.Loads->ShowTask(t);
    FViews.Section->ShowPaired(t.Paired);
    FViews.Scheme->ShowMarkers();
}

void TDocumentViews::ShowUnits()
{
    const TBeamTask& t = FDoc.Task();
    const Units& u = t.U;
    TStatusView& status = *FViews.Status;
    status.SetText(1, QStringLiteral("Усилия в [%1]").arg(Q(u.edS.txt)));
    status.SetText(2, QStringLiteral("Расстояния в [%1]").arg(Q(u.edL.txt)));
    status.SetText(3, QStringLiteral("L = %1 %2").arg(Q(u.MMToStr(t.L)), Q(u.edL.txt)));
    FViews.Supports->ShowUnits(t);
    const QString e = QStringLiteral("= %1МПа").arg(t.E);
    FViews.Section->ShowModulus(e);
    status.SetText(4, QStringLiteral("E ") + e);
    const QString p = QStringLiteral("= L / %1 %2").arg(t.Progib).arg(Q(u.edL.txt));
    FViews.Section->ShowDeflectionLimit(p);
    status.SetText(5, QStringLiteral("P ") + p);
    const QString gc = QStringLiteral("= ") + Q(FormatFloat("%1.2f", t.gC.Value(), u.decSep));
    FViews.Loads->ShowGammaC(gc);
    status.SetText(7, QStringLiteral("Yc ") + gc);
    FViews.Loads->PrepareInput(u);
}

void TDocumentViews::ShowReport()
{
    const TDocument& doc = FDoc.State();
    FViews.Diagrams->ShowReport();
    FViews.Status->SetText(6, Q(doc.Report.StatusRy));
    FViews.Status->SetOK(doc.SectionOK);
    FViews.Scheme->Repaint();
    FViews.Status->SetOKTip(EquilibriumTip(doc));
}

}  // namespace beam
