// The section and steel commands: the catalogue list and grid, the steel
// grade and the user's Ry, the paired switch and the selection.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>

#include "app/mainform.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/sectionview.h"
#include "controls/calculatorcombo.h"
#include "design/selection.h"
#include "design/steel.h"

namespace beam {

TSteelChoice TMainForm::SteelChoice() const
{
    const auto& names = SteelGradeNames();
    const std::string grade = FSteelGrade >= 0 && FSteelGrade < static_cast<int>(names.size())
        ? names[static_cast<std::size_t>(FSteelGrade)]
        : "";
    return TSteelChoice{FSteelGrade, FDoc.Task.Paired, FUserRy, grade};
}

void TMainForm::LoadCatalogues()
{
    MessageLog log;
    const bool found = LoadSortaments(FEnv.SortamentDir.toStdString(), FSortaments, log);
    ConsLog(log);
    std::vector<std::string> names;
    for (const TAllSort& s : FSortaments) names.push_back(s.Name);
    SectionView->ShowCatalogueNames(names);
    if (!found) return;
    if (!FSortaments.empty()) {
        cbSortament->setCurrentIndex(0);
        cbSortamentChange();
    }
    ConS(QStringLiteral("Сортаменты загружены\r\n"));
}

void TMainForm::cbSortamentChange()
{
    const int i = cbSortament->currentIndex();
    if (i < 0 || i >= static_cast<int>(FSortaments.size())) return;
    SectionView->ShowGrid(SortamentGrid(FSortaments[static_cast<std::size_t>(i)], FDoc.Task.U.decSep));
    sgSortamentClick();
}

void TMainForm::sgSortamentClick()
{
    if (FSortaments.empty()) return;
    MessageLog log;
    const bool changed = SelectSortamentElement(FSortaments, cbSortament->currentIndex(), sgSortament->currentRow() + 1,
                                                FDoc.Task.CurrentElement, log);
    ConsLog(log);
    if (changed) cbX2Click();
}

void TMainForm::cbX2Click()
{
    try {
        ApplyPairedSection(FDoc.Task.CurrentElement, FDoc.Task.Paired);
    } catch (const std::exception& e) {
        ConsError(e);
    }
    RunExecuteOutResult();
}

void TMainForm::cbSteelChange()
{
    FSteelGrade = cbSteel->currentIndex();
    SectionView->ShowSteel(FSteelGrade);
    if (FSteelGrade == kUserGrade) {
        calccmbRy->setFocus();
        return;
    }
    if (!FStarting) OutResult();
}

void TMainForm::btSetRyClick()
{
    // The typed value becomes the grade's Ry; a refused one yields no Ry.
    FUserRy = calccmbRy->Value();
    const TUserRy ry = CheckUserRy(FUserRy);
    if (!ry.Error.empty()) {
        ConsoleView->Error(Q(ry.Error));
        return;
    }
    OutResult();
}

void TMainForm::btNeedProfilClick()
{
    const int catalogue = cbSortament->currentIndex();
    if (FSortaments.empty() || catalogue < 0 || catalogue >= static_cast<int>(FSortaments.size())) return;
    const TAllSort& sort = FSortaments[static_cast<std::size_t>(catalogue)];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* progress = new QProgressBar;
    progress->setRange(0, std::max(0, static_cast<int>(sort.Sort.size()) - 1));
    progress->setTextVisible(false);
    progress->setContentsMargins(5, 5, 5, 5);
    statusBar()->addWidget(progress, 1);
    stBarPanel[8]->hide();
    const TSelection sel = SelectSection(FDoc.Task, sort, SteelChoice(), SteelChoice().GradeText, FDoc.Analysis,
                                         [progress](int position, int) { progress->setValue(position); });
    ConsLog(sel.Console);
    if (sel.GridRow > 0) sgSortament->setCurrentCell(sel.GridRow - 1, 0);
    if (sel.Result == TSelection::Outcome::NoneFits) {
        QApplication::restoreOverrideCursor();
        FAnswerer.Ask(this, QMessageBox::Warning, Lf(Q(sel.Message)), QMessageBox::Ok, QMessageBox::Ok);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    statusBar()->removeWidget(progress);
    delete progress;
    stBarPanel[8]->show();
    FNextEditName = QStringLiteral("подбор сечения");
    sgSortamentClick();
    FNextEditName.clear();
    trbrEpurScaleY->setEnabled(false);
    DiagramsView->ShowReportPage();
    QApplication::restoreOverrideCursor();
    if (sel.Result == TSelection::Outcome::Error)
        FAnswerer.Ask(this, QMessageBox::Critical, Lf(Q(sel.Message)), QMessageBox::Ok, QMessageBox::Ok);
    else
        ShowUtilization();
}

}  // namespace beam
