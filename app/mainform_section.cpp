// The section, steel and report side of the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QTextEdit>

#include "app/mainform.h"
#include "controls/paintboxm.h"

namespace beam {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

void TMainForm::FillSteelList()
{
    for (const char* grade : {"Польз.", "C235", "C245", "C255", "C275", "C285", "C345", "C345K", "C375"})
        cbSteel->addItem(QString::fromUtf8(grade));
}

void TMainForm::LoadCatalogues() {}

void TMainForm::cbSortamentChange() {}

void TMainForm::sgSortamentClick() {}

void TMainForm::cbSteelChange() { FSteelGrade = cbSteel->currentIndex(); }

void TMainForm::btSetRyClick() {}

void TMainForm::cbX2Click()
{
    FTask.Paired = cbX2->isChecked();
    RunExecuteOutResult();
}

void TMainForm::btNeedProfilClick() {}

void TMainForm::OutResult()
{
    const Units& u = FTask.U;
    reResult->setUpdatesEnabled(false);
    reResult->clear();
    Res(QStringLiteral("Расчёт выполнен: ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
            QStringLiteral("\r\n"),
        true, Qt::blue);
    Res(QStringLiteral("Проект:     \t") + Q(FTask.AppliedNames.Project), true);
    Res(QStringLiteral("Объект:     \t") + Q(FTask.AppliedNames.Object), true);
    Res(QStringLiteral("Конструкция:\t") + Q(FTask.AppliedNames.Structure), true);
    if (!FAnalysis.HasSolution()) {
        Res(QStringLiteral("\r\nСтатический расчёт балки не выполнен.\r\nВозможно, не хватает опор!"), true, Qt::red);
    } else {
        Res(QStringLiteral("\r\nОпорные реакции:"), true);
        for (const TLROpora& r : FAnalysis.Solution.EndReactions) {
            if (!IsZero(r.Mvalue))
                Res(QStringLiteral("M[%1] = %2 %3*%4").arg(r.x).arg(Q(u.MomentToStr(r.Mvalue)), Q(u.edS.txt), Q(u.edL.txt)));
            if (!IsZero(r.QValue))
                Res(QStringLiteral("R[%1] = %2 %3").arg(r.x).arg(Q(u.ForceToStr(r.QValue)), Q(u.edS.txt)));
        }
        for (const TFM& r : FAnalysis.Solution.SupportReactions)
            Res(QStringLiteral("R[%1] = %2").arg(r.x).arg(Q(u.ForceToStr(r.Value))));
    }
    Res(QStringLiteral("\r\nКонец расчёта..."), true);
    reResult->setUpdatesEnabled(true);
    pbBeam->update();
}

}  // namespace beam
