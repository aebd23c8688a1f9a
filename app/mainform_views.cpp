// The caption and the "Правка" menu after a change, and the view switches
// of the "Вид" menu into the document.
#include <QAction>

#include "app/mainform.h"
#include "app/window/diagramsview.h"
#include "app/window/schemeview.h"
#include "app/window/text.h"
#include "app/window/zoom.h"
#include "model/textfile.h"

namespace beam {

void TMainForm::SetCaption()
{
    setWindowTitle(QStringLiteral("%1 - %2 \"%3\"")
                       .arg(QString::fromUtf8(kProgramTitle), QString::fromUtf8(kDataVersion), FDocument.FileName()));
}

void TMainForm::RefreshEditMenu()
{
    if (!Menu.mainMenuUndo) return;
    const TTaskHistory& h = FDocument.History();
    Menu.mainMenuUndo->setEnabled(h.CanUndo());
    Menu.mainMenuUndo->setText(h.CanUndo() ? QStringLiteral("Отменить: ") + Q(h.UndoText())
                                           : QStringLiteral("Отменить"));
    Menu.mainMenuRedo->setEnabled(h.CanRedo());
    Menu.mainMenuRedo->setText(h.CanRedo() ? QStringLiteral("Повторить: ") + Q(h.RedoText())
                                           : QStringLiteral("Повторить"));
    // The levels differ only for a task by load cases.
    const bool cases = FDocument.State().Cases != nullptr;
    for (QAction* a : {Menu.mainMenuLevelDesign, Menu.mainMenuLevelCharacteristic, Menu.mainMenuLevelEnvelope})
        a->setEnabled(cases);
}

// ---- View switches ----------------------------------------------------------------------------

void TMainForm::ViewSwitchesFromMenu()
{
    TViewSwitches v = FDocument.State().View;
    v.ShowF = Menu.mainMenuFShow->isChecked();
    v.ShowM = Menu.mainMenuMShow->isChecked();
    v.ShowQ = Menu.mainMenuQShow->isChecked();
    v.Hatch = Menu.mainMenuHatchShow->isChecked();
    v.ShortReport = Menu.mainMenuReportShortLong->isChecked();
    v.Level = Menu.mainMenuLevelEnvelope->isChecked()   ? TDiagramLevel::Envelope
        : Menu.mainMenuLevelCharacteristic->isChecked() ? TDiagramLevel::Characteristic
                                                        : TDiagramLevel::Design;
    FDocument.SetView(v, TRecompute::None);
}

void TMainForm::NViewClick(QAction* item)
{
    ViewSwitchesFromMenu();
    if (item == Menu.mainMenuHintShow) {
        FViews.Scheme->SetHintShown(item->isChecked());
        return;
    }
    if (item == Menu.mainMenuReportShortLong) {
        FViews.Diagrams->ShowReportPage();
        FDocument.Recompute(TRecompute::Report);
    }
    FZoom->LayoutPaintBoxes();
}

}  // namespace beam
