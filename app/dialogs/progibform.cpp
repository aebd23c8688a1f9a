#include "app/dialogs/progibform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "design/designparams.h"

namespace beam {

TProgibForm::TProgibForm(QWidget* parent)
    : TParamForm(QStringLiteral("Выбор расчетного значения прогиба балки (CНиП 2.01.07-85* Таблица 19)"),
                 QStringLiteral("deflection_and_elastic_modulus"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(305, 305);
    resize(560, 460);
    calccmbProgib = NewField(QStringLiteral("Относительный прогиб балки"), this);
    trvProgib = NewCodeTree(this);
    trvProgib->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(trvProgib, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { trvProgibClick(item); });
    connect(btOK, &QPushButton::clicked, this, &TProgibForm::btOKClick);

    auto* field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("1 /"), this));
    field->addWidget(calccmbProgib, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addLayout(field);
    top->addWidget(trvProgib, 1);
    top->addLayout(ButtonRow(QStringLiteral("Принять значения и закрыть окно")));
}

void TProgibForm::FormActivate(std::int32_t progib)
{
    FValue = progib;
    FillCodeTree(trvProgib, ProgibTreeText());
    calccmbProgib->setText(QString::number(progib));
    calccmbProgib->setFocus();
}

void TProgibForm::trvProgibClick(QTreeWidgetItem* item)
{
    if (!item) return;
    if (const auto n = ProgibOfNode(S(item->text(0)))) calccmbProgib->setText(Q(*n));
}

void TProgibForm::btOKClick()
{
    const TParamCheck c = CheckProgib(calccmbProgib->Value());
    if (!c.Ok) {
        Refuse(QString::fromUtf8(kRangePrefix) + Q(c.Range));
        return;
    }
    FValue = static_cast<std::int32_t>(c.Value);
    accept();
}

}  // namespace beam
