#include "app/dialogs/casesform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "model/caseedit.h"

namespace beam {

namespace {

Currency FieldValue(QWidget* w) { return Currency::FromValue(static_cast<TCalculatorCombo*>(w)->Value()); }

}  // namespace

TCasesForm::TCasesForm(QWidget* parent) : TParamForm(QStringLiteral("Нагружения"), QStringLiteral("load_cases"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    sgCases = new QTableWidget(0, colCount, this);
    sgCases->setHorizontalHeaderLabels({QStringLiteral("Название"), QStringLiteral("Вид"), QStringLiteral("γf"),
                                        QStringLiteral("ψ"), QStringLiteral("По пролётам")});
    sgCases->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    sgCases->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    sgCases->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgCases->setSelectionMode(QAbstractItemView::SingleSelection);
    SetHint(sgCases,
            QStringLiteral("Нагружения|Нагрузки каждого нагружения умножаются на его γf и ψ в расчётных "
                           "значениях; \"по пролётам\" - временная нагрузка, загружающая пролёты по отдельности"));
    calccmbOwnGammaF = NewField(QStringLiteral("Коэффициент надёжности по нагрузке собственного веса"), this);
    btAdd = new QPushButton(QStringLiteral("&Добавить"), this);
    btAdd->setAutoDefault(false);
    SetHint(btAdd, QStringLiteral("Добавить нагружение"));
    btDelete = new QPushButton(QStringLiteral("&Удалить"), this);
    btDelete->setAutoDefault(false);
    SetHint(btDelete, QStringLiteral("Удалить выбранное нагружение"));
    connect(btAdd, &QPushButton::clicked, this, &TCasesForm::btAddClick);
    connect(btDelete, &QPushButton::clicked, this, &TCasesForm::btDeleteClick);
    connect(btOK, &QPushButton::clicked, this, &TCasesForm::btOKClick);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(btAdd);
    rowButtons->addWidget(btDelete);
    rowButtons->addStretch(1);
    auto* own = new QHBoxLayout;
    auto* ownLabel = new QLabel(QStringLiteral("Собственный вес (постоянная), γf:"), this);
    ownLabel->setBuddy(calccmbOwnGammaF);
    own->addWidget(ownLabel);
    own->addWidget(calccmbOwnGammaF);
    own->addStretch(1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addWidget(sgCases, 1);
    top->addLayout(rowButtons);
    top->addLayout(own);
    top->addLayout(ButtonRow(QStringLiteral("Принять значения и закрыть окно")));
    resize(620, 320);
}

QWidget* TCasesForm::Cell(int row, Column column) const { return sgCases->cellWidget(row, column); }

void TCasesForm::AddRow(const TLoadCase& c, int from, int loads)
{
    const int row = sgCases->rowCount();
    sgCases->insertRow(row);
    auto* name = new QLineEdit(Q(c.Name));
    auto* kind = new QComboBox;
    for (int k = 0; k < kCaseKindCount; ++k) kind->addItem(QString::fromUtf8(CaseKindText(static_cast<TCaseKind>(k))));
    kind->setCurrentIndex(static_cast<int>(c.Kind));
    auto* gammaF = NewField(QStringLiteral("Коэффициент надёжности по нагрузке γf (не меньше 1)"), nullptr);
    gammaF->setText(Q(CurrToStr(c.GammaF, FDecSep)));
    auto* psi = NewField(QStringLiteral("Коэффициент сочетаний ψ (больше 0, не больше 1)"), nullptr);
    psi->setText(Q(CurrToStr(c.Psi, FDecSep)));
    auto* bySpan = new QCheckBox;
    bySpan->setChecked(c.BySpan);
    SetHint(bySpan,
            QStringLiteral("По пролётам|Временная нагрузка: пролёты загружаются по отдельности, "
                           "проверки берут огибающую"));
    QWidget* cells[colCount] = {name, kind, gammaF, psi, bySpan};
    for (int col = 0; col < colCount; ++col) {
        sgCases->setCellWidget(row, col, cells[col]);
        // A click into a field makes its row the current one (for "Удалить").
        cells[col]->installEventFilter(this);
        cells[col]->setProperty("caseRow", row);
    }
    FFrom.push_back(from);
    FLoads.push_back(loads);
}

void TCasesForm::FormActivate(const TLoadCases& cases, const std::vector<int>& inUse, char decSep)
{
    FDecSep = decSep;
    sgCases->setRowCount(0);
    FFrom.clear();
    FLoads.clear();
    for (std::size_t k = 0; k < cases.List.size(); ++k)
        AddRow(cases.List[k], static_cast<int>(k), k < inUse.size() ? inUse[k] : 0);
    calccmbOwnGammaF->setText(Q(CurrToStr(cases.OwnWeightGammaF, decSep)));
    if (sgCases->rowCount() > 0) sgCases->setCurrentCell(0, colName);
    FitColumns();
    sgCases->setFocus();
}

void TCasesForm::FitColumns()
{
    // The fields' own widths, the longest kind ("кратковременная") included,
    // and room for a name; never narrower than the dialog already is.
    constexpr int kNameLeast = 160;
    int need = kNameLeast + 2 * sgCases->frameWidth() + sgCases->verticalHeader()->sizeHint().width() +
        sgCases->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < colCount; ++col) {
        if (col == colName) continue;
        sgCases->resizeColumnToContents(col);
        need += sgCases->horizontalHeader()->sectionSize(col);
    }
    const QMargins m = layout()->contentsMargins();
    need += m.left() + m.right();
    if (width() < need) resize(need, height());
}

void TCasesForm::btAddClick()
{
    const TLoadCases now = Value();
    QString name;
    for (int n = static_cast<int>(now.List.size()) + 1;; ++n) {
        name = QStringLiteral("Нагружение %1").arg(n);
        bool used = false;
        for (const TLoadCase& c : now.List) used = used || Q(c.Name) == name;
        if (!used) break;
    }
    TLoadCase c;
    c.Name = S(name);
    AddRow(c, -1, 0);
    const int row = sgCases->rowCount() - 1;
    sgCases->setCurrentCell(row, colName);
    if (auto* edit = qobject_cast<QLineEdit*>(Cell(row, colName))) {
        edit->setFocus();
        edit->selectAll();
    }
}

void TCasesForm::btDeleteClick()
{
    const int row = sgCases->currentRow();
    if (row < 0 || row >= sgCases->rowCount()) return;
    const std::size_t r = static_cast<std::size_t>(row);
    const QString name = qobject_cast<QLineEdit*>(Cell(row, colName))->text();
    // Where its loads go: the first case left, or none (then at face value).
    const int heir = row == 0 ? (sgCases->rowCount() > 1 ? 1 : -1) : 0;
    if (FLoads[r] > 0) {
        const QString fate = heir < 0 ? QStringLiteral("Все нагрузки станут постоянными с γf = 1, ψ = 1.")
                                      : QStringLiteral("Эти нагрузки перейдут в нагружение \"%1\".")
                                            .arg(qobject_cast<QLineEdit*>(Cell(heir, colName))->text());
        const QString question = QStringLiteral("Нагружение \"%1\" задано у нагрузок: %2.\r\nУдалить его? %3")
                                     .arg(name)
                                     .arg(FLoads[r])
                                     .arg(fate);
        if (!OnAsk || !OnAsk(question)) return;
        if (heir >= 0) FLoads[static_cast<std::size_t>(heir)] += FLoads[r];
    }
    sgCases->removeRow(row);
    FFrom.erase(FFrom.begin() + row);
    FLoads.erase(FLoads.begin() + row);
    for (int i = 0; i < sgCases->rowCount(); ++i)
        for (int col = 0; col < colCount; ++col) Cell(i, static_cast<Column>(col))->setProperty("caseRow", i);
    if (sgCases->rowCount() > 0) sgCases->setCurrentCell(std::min(row, sgCases->rowCount() - 1), colName);
}

TLoadCases TCasesForm::Value() const
{
    TLoadCases cases;
    for (int row = 0; row < sgCases->rowCount(); ++row) {
        TLoadCase c;
        c.Name = S(qobject_cast<QLineEdit*>(Cell(row, colName))->text().trimmed());
        c.Kind = static_cast<TCaseKind>(std::max(0, qobject_cast<QComboBox*>(Cell(row, colKind))->currentIndex()));
        c.GammaF = FieldValue(Cell(row, colGammaF));
        c.Psi = FieldValue(Cell(row, colPsi));
        c.BySpan = qobject_cast<QCheckBox*>(Cell(row, colBySpan))->isChecked();
        cases.List.push_back(std::move(c));
    }
    cases.OwnWeightGammaF = Currency::FromValue(calccmbOwnGammaF->Value());
    return cases;
}

void TCasesForm::btOKClick()
{
    const TCaseListError e = CheckCaseList(Value());
    if (e.Text.empty()) {
        accept();
        return;
    }
    Refuse(Q(e.Text));
    QWidget* field = calccmbOwnGammaF;
    if (e.Row >= 0) {
        const Column col = e.What == TCaseListError::Field::Name ? colName
            : e.What == TCaseListError::Field::GammaF            ? colGammaF
                                                                 : colPsi;
        field = Cell(e.Row, col);
        sgCases->setCurrentCell(e.Row, col);
    }
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

bool TCasesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const QVariant row = watched->property("caseRow");
        if (row.isValid())
            sgCases->setCurrentCell(row.toInt(), sgCases->currentColumn() < 0 ? 0 : sgCases->currentColumn());
    }
    return TParamForm::eventFilter(watched, event);
}

}  // namespace beam
