#include "app/dialogs/eform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "design/designparams.h"

namespace beam {

TEForm::TEForm(QWidget* parent)
    : TParamForm(QStringLiteral("Выбор значения модуля упругости материала E, МПа"),
                 QStringLiteral("deflection_and_elastic_modulus"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    calccmbE = NewField(QStringLiteral("Модуль упругости материала"), this);
    const auto& materials = Materials();
    lvE = new QTableWidget(static_cast<int>(materials.size()), 2, this);
    lvE->setHorizontalHeaderLabels({QStringLiteral("Материал"), QStringLiteral("Значение")});
    lvE->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lvE->verticalHeader()->hide();
    lvE->setShowGrid(true);
    lvE->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvE->setSelectionMode(QAbstractItemView::SingleSelection);
    lvE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvE->horizontalHeader()->setStretchLastSection(true);
    lvE->setColumnWidth(0, 130);
    SetHint(lvE, QStringLiteral("Список материалов и соответствующих им значений модуля упругости"));
    for (int r = 0; r < lvE->rowCount(); ++r) {
        auto* value = new QTableWidgetItem(QString::number(materials[static_cast<std::size_t>(r)].E));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lvE->setItem(r, 0, new QTableWidgetItem);
        lvE->setItem(r, 1, value);
        lvE->setRowHeight(r, 20);
    }
    lvE->setFixedSize(260, lvE->horizontalHeader()->sizeHint().height() + 20 * lvE->rowCount() + 4);
    connect(lvE, &QTableWidget::currentCellChanged, this, [this](int row) { lvESelect(row); });
    connect(lvE, &QTableWidget::cellClicked, this, [this](int row) { lvESelect(row); });
    connect(btOK, &QPushButton::clicked, this, &TEForm::btOKClick);

    auto* field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("Е, МПа"), this));
    field->addWidget(calccmbE, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addLayout(field);
    top->addWidget(lvE);
    top->addLayout(ButtonRow(QString()));
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void TEForm::FormActivate(std::int32_t e)
{
    FValue = e;
    const auto& materials = Materials();
    for (int r = 0; r < lvE->rowCount(); ++r) lvE->item(r, 0)->setText(Q(materials[static_cast<std::size_t>(r)].Name));
    calccmbE->setText(QString::number(e));
    calccmbE->setFocus();
}

void TEForm::lvESelect(int row)
{
    if (row < 0 || row >= lvE->rowCount()) return;
    calccmbE->setText(lvE->item(row, 1)->text());
}

void TEForm::btOKClick()
{
    const TParamCheck c = CheckE(calccmbE->Value());
    if (!c.Ok) {
        Refuse(QString::fromUtf8(kRangePrefix) + Q(c.Range));
        return;
    }
    FValue = static_cast<std::int32_t>(c.Value);
    accept();
}

}  // namespace beam
