#include "app/dialogs/gcform.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "design/designparams.h"

namespace beam {

TGCForm::TGCForm(QWidget* parent)
    : TParamForm(QStringLiteral("Выбор коэффициента условий работы (СНиП II-23-81* Таблица 6*)"), QStringLiteral("gt"),
                 parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(305, 305);
    resize(560, 460);
    calccmbgC = NewField(QStringLiteral("Коэффициент условий работы"), this);
    lblHintGC =
        new QLabel(QStringLiteral("*Для выбора нескольких позиций при выделении элементов зажмите клавишу CTRL"), this);
    lblHintGC->setWordWrap(true);
    trvgC = NewCodeTree(this);
    trvgC->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(trvgC, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> now = trvgC->selectedItems();
        FOrder.removeIf([&now](QTreeWidgetItem* i) { return !now.contains(i); });
        for (QTreeWidgetItem* i : now)
            if (!FOrder.contains(i)) FOrder << i;
    });
    connect(trvgC, &QTreeWidget::itemClicked, this, &TGCForm::trvgCClick);
    connect(btOK, &QPushButton::clicked, this, &TGCForm::btOKClick);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addWidget(calccmbgC);
    top->addWidget(lblHintGC);
    top->addWidget(trvgC, 1);
    top->addLayout(ButtonRow(QStringLiteral("Принять значения и закрыть окно")));
}

void TGCForm::FormActivate(Currency gC, char decSep)
{
    FDecSep = decSep;
    FValue = gC;
    FOrder.clear();
    FillCodeTree(trvgC, GCTreeText());
    calccmbgC->setText(Q(FormatFloat("%1.2f", gC.Value(), decSep)));
    calccmbgC->setFocus();
}

void TGCForm::trvgCClick()
{
    if (FOrder.isEmpty()) return;
    std::vector<std::string> texts;
    for (const QTreeWidgetItem* i : FOrder) texts.push_back(S(i->text(0)));
    if (const auto p = GCProduct(texts, FDecSep)) calccmbgC->setText(Q(*p));
}

void TGCForm::btOKClick()
{
    const TParamCheck c = CheckGC(calccmbgC->Value());
    if (!c.Ok) {
        Refuse(QString::fromUtf8(kRangePrefix) + Q(c.Range));
        return;
    }
    FValue = Currency::FromValue(c.Value);
    accept();
}

}  // namespace beam
