#include "app/dialogs/utilizationform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/window/text.h"
#include "model/units.h"

namespace beam {

namespace {

// Sorts by the number it carries rather than by its text.
class NumberItem : public QTableWidgetItem {
public:
    NumberItem(const QString& text, double key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
        return QTableWidgetItem::operator<(other);
    }
};

constexpr double kUnchecked = std::numeric_limits<double>::infinity();  // sorts after every ratio

}  // namespace

TUtilizationForm::TUtilizationForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Коэффициенты использования сечений"));
    setModal(false);
    resize(1000, 480);
    auto* layout = new QVBoxLayout(this);
    labelCatalogue = new QLabel(this);
    layout->addWidget(labelCatalogue);
    sgUtil = new QTableWidget(0, colCount, this);
    sgUtil->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Элемент"), QStringLiteral("q, кг/м"),
                                       QStringLiteral("Ry, МПа"), QStringLiteral("σ / (Ry·γc)"),
                                       QStringLiteral("τ / (Rs·γc)"), QStringLiteral("S / (1,15·Ry·γc)"),
                                       QStringLiteral("f / (L/n)"), QStringLiteral("M / (φb·Wx·Ry·γc)"),
                                       QStringLiteral("Наибольший"), QStringLiteral("Примечание")});
    sgUtil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgUtil->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgUtil->setSelectionMode(QAbstractItemView::SingleSelection);
    sgUtil->verticalHeader()->hide();
    sgUtil->verticalHeader()->setDefaultSectionSize(sgUtil->fontMetrics().height() + 6);
    sgUtil->horizontalHeader()->setStretchLastSection(true);
    sgUtil->setSortingEnabled(true);
    layout->addWidget(sgUtil);
    auto* hint =
        new QLabel(QStringLiteral("Двойной щелчок делает элемент текущим. Значения больше 1 - красным."), this);
    layout->addWidget(hint);
    connect(sgUtil, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const int index = IndexOfRow(row);
        if (index >= 0) emit ElementChosen(index);
    });
}

void TUtilizationForm::ShowTable(const QString& catalogue, const TUtilization& table, int current, char decSep)
{
    labelCatalogue->setText(QStringLiteral("Сортамент: ") + catalogue +
                            (table.Error.empty() ? QString() : QStringLiteral("\n") + Lf(Q(table.Error))));
    sgUtil->setSortingEnabled(false);
    sgUtil->clearContents();
    sgUtil->setRowCount(static_cast<int>(table.Rows.size()));
    const auto fixed = [decSep](long double v, const char* fmt) { return Q(FormatFloat(fmt, v, decSep)); };
    int r = 0;
    for (const TUtilizationRow& row : table.Rows) {
        const bool checked = row.Skipped.empty();
        const bool chosen = row.Index == table.Chosen;
        const auto put = [&](int col, QTableWidgetItem* item) {
            if (chosen) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setBackground(QColor(0xd8, 0xf0, 0xd8));
            }
            if (!checked) item->setForeground(Qt::gray);
            sgUtil->setItem(r, col, item);
        };
        put(colNo, new NumberItem(QString::number(row.Index + 1), row.Index));
        put(colEl, new QTableWidgetItem(Q(row.El)));
        put(colQ, new NumberItem(fixed(row.q, "%1.2f"), static_cast<double>(row.q)));
        put(colRy, new NumberItem(row.Ry >= 0 ? QString::number(row.Ry) : QStringLiteral("-"), row.Ry));
        const std::pair<Column, long double> ratios[] = {
            {colSigma, row.Check.SigmaRatio}, {colTau, row.Check.TauRatio},   {colS, row.Check.S115Ratio},
            {colF, row.Check.DeflRatio},      {colStab, row.Check.StabRatio}, {colMax, row.Check.Governing()}};
        const bool stabChecked = row.Stability.What == TStabilityCheck::Status::Checked;
        for (const auto& [col, v] : ratios) {
            auto* item = checked && (col != colStab || stabChecked)
                ? new NumberItem(fixed(v, "%1.3f"), static_cast<double>(v))
                : new NumberItem(QStringLiteral("-"), kUnchecked);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (checked && v > 1) item->setForeground(Qt::red);
            put(col, item);
        }
        QString note = checked ? QString() : Q(row.Skipped);
        if (chosen)
            note = QStringLiteral("подобран");
        else if (checked && !row.Adequate && row.Check.Governing() <= 1)
            note = QStringLiteral("S > Ry·γc: подбор требует запаса");
        if (row.Index == current) note += note.isEmpty() ? QStringLiteral("текущий") : QStringLiteral(", текущий");
        put(colNote, new QTableWidgetItem(note));
        ++r;
    }
    sgUtil->setSortingEnabled(true);
    sgUtil->sortItems(colNo);
    sgUtil->resizeColumnsToContents();
    if (!FFitted) FitWidth();
    const int chosenRow = RowOfIndex(table.Chosen);
    if (chosenRow >= 0) {
        sgUtil->selectRow(chosenRow);
        sgUtil->scrollToItem(sgUtil->item(chosenRow, colNo));
    }
}

void TUtilizationForm::FitWidth()
{
    FFitted = true;
    // The last column as wide as its own contents, not as what is left.
    QHeaderView* header = sgUtil->horizontalHeader();
    header->setStretchLastSection(false);
    sgUtil->resizeColumnToContents(colNote);
    int need = 2 * sgUtil->frameWidth() + sgUtil->verticalScrollBar()->sizeHint().width() + header->length();
    header->setStretchLastSection(true);
    const QMargins m = layout()->contentsMargins();
    need += m.left() + m.right();
    if (const QScreen* screen = this->screen()) {
        const int frame = frameGeometry().width() - width();
        need = std::min(need, screen->availableGeometry().width() - frame);
    }
    if (width() < need) resize(need, height());
}

void TUtilizationForm::hideEvent(QHideEvent* event)
{
    FFitted = false;  // opened again, it fits its contents again
    QDialog::hideEvent(event);
}

int TUtilizationForm::IndexOfRow(int row) const
{
    const QTableWidgetItem* item = sgUtil->item(row, colNo);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int TUtilizationForm::RowOfIndex(int index) const
{
    if (index < 0) return -1;
    for (int r = 0; r < sgUtil->rowCount(); ++r)
        if (IndexOfRow(r) == index) return r;
    return -1;
}

}  // namespace beam
