// The section, steel and report side of the main window: the catalogue
// list and grid, the steel grade, the paired switch, the selection and the
// report pane.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "app/mainform.h"
#include "controls/calculatorcombo.h"
#include "controls/paintboxm.h"
#include "design/selection.h"
#include "design/sortament.h"
#include "design/steel.h"
#include "report/report.h"

namespace beam {

namespace {

QString Lf(QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

void TMainForm::FillSteelList()
{
    for (const std::string& grade : SteelGradeNames()) cbSteel->addItem(Q(grade));
}

TSteelChoice TMainForm::SteelChoice() const
{
    return TSteelChoice{FSteelGrade, FTask.Paired, calccmbRy->Value(), cbSteel->currentText().toStdString()};
}

void TMainForm::LoadCatalogues()
{
    MessageLog log;
    const bool found = LoadSortaments(FEnv.SortamentDir.toStdString(), FSortaments, log);
    ConsLog(log);
    cbSortament->clear();
    for (const TAllSort& s : FSortaments) cbSortament->addItem(Q(s.Name));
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
    const auto grid = SortamentGrid(FSortaments[static_cast<std::size_t>(i)], FTask.U.decSep);
    const int rows = static_cast<int>(grid.size()) - 1;
    sgSortament->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 7; ++c)
            sgSortament->setItem(r, c, new QTableWidgetItem(Q(grid[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)])));
    // Every column as wide as its widest text, header included.
    sgSortament->resizeColumnsToContents();
    if (rows > 0) sgSortament->setCurrentCell(0, 0);
    sgSortamentClick();
}

void TMainForm::sgSortamentClick()
{
    if (FSortaments.empty()) return;
    MessageLog log;
    const bool changed = SelectSortamentElement(FSortaments, cbSortament->currentIndex(), sgSortament->currentRow() + 1,
                                                FTask.CurrentElement, log);
    ConsLog(log);
    if (changed) cbX2Click();
}

void TMainForm::cbX2Click()
{
    FTask.Paired = cbX2->isChecked();
    try {
        ApplyPairedSection(FTask.CurrentElement, FTask.Paired);
    } catch (const std::exception& e) {
        ConsError(e);
    }
    RunExecuteOutResult();
}

void TMainForm::cbSteelChange()
{
    FSteelGrade = cbSteel->currentIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{calccmbRy, labelRy, btSetRy}) w->setEnabled(FSteelGrade == 0);
    if (FSteelGrade == kUserGrade) {
        calccmbRy->setFocus();
        stSteelTStenka->setText(Lf(Q(kUserGradeText)));
        return;
    }
    stSteelTStenka->setText(Lf(Q(SteelGradeText(FSteelGrade))).replace(u'\t', QStringLiteral("    ")));
    if (!FStarting) OutResult();
}

void TMainForm::btSetRyClick()
{
    const TUserRy ry = CheckUserRy(calccmbRy->Value());
    if (!ry.Error.empty()) {
        ConS(QStringLiteral("Ошибка! ") + Q(ry.Error), true, Qt::red);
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
    const TSelection sel = SelectSection(FTask, sort, SteelChoice(), cbSteel->currentText().toStdString(), FAnalysis,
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
    sgSortamentClick();
    trbrEpurScaleY->setEnabled(false);
    PageControlEpur->setCurrentIndex(PageControlEpur->count() - 1);
    QApplication::restoreOverrideCursor();
    if (sel.Result == TSelection::Outcome::Error)
        FAnswerer.Ask(this, QMessageBox::Critical, Lf(Q(sel.Message)), QMessageBox::Ok, QMessageBox::Ok);
}

void TMainForm::OutResult()
{
    const TReportInput in{FTask,
                          FAnalysis,
                          SteelChoice(),
                          !FSortaments.empty(),
                          mainMenuReportShortLong->isChecked(),
                          QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString()};
    const TReport report = ::beam::OutResult(in);
    // One update bracket: the pane is not redrawn paragraph by paragraph.
    reResult->setUpdatesEnabled(false);
    reResult->clear();
    for (const Paragraph& p : report.Paragraphs) {
        const QColor color = p.Color == TextColor::Blue ? QColor(Qt::blue)
                             : p.Color == TextColor::Red ? QColor(Qt::red)
                                                         : QColor();
        Res(Q(p.Text), p.Style == FontStyle::Bold, color);
    }
    reResult->setUpdatesEnabled(true);
    SetPanelText(6, Q(report.StatusRy));
    if (report.SectionOK) SetStatusOK(*report.SectionOK);
    pbBeam->update();
}

}  // namespace beam
