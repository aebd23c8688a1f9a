#include "app/window/allepurform.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/window/document.h"
#include "controls/collapsepanel.h"
#include "controls/paintboxm.h"
#include "graphics/epur.h"
#include "graphics/painter_canvas.h"
#include "graphics/scheme_pictures.h"

namespace beam {

namespace {

// Which panels each arrangement opens, in the order P, U, M, Q, N, K, S.
constexpr bool kOpen[4][kEpurCount] = {
    {true, true, false, false, false, false, false},
    {false, false, true, true, false, false, false},
    {false, false, false, false, true, true, true},
    {true, true, true, true, true, true, true},
};

}  // namespace

TAllEpurForm::TAllEpurForm(const TDocument& doc, const SchemePictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), FDoc(doc), FPictures(pictures)
{
    setWindowTitle(QStringLiteral("Все эпюры (ESC - закрыть)"));
    auto* box = new QVBoxLayout(this);
    // The panels are sized by the window, not the window by the panels.
    box->setSizeConstraint(QLayout::SetNoConstraint);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    rgEpur = new QGroupBox(QStringLiteral("Показывать эпюры"), this);
    auto* items = new QHBoxLayout(rgEpur);
    items->setContentsMargins(6, 0, 6, 0);
    FGroup = new QButtonGroup(this);
    const QString captions[4] = {QStringLiteral("P, U"), QStringLiteral("M, Q"), QStringLiteral("Напряжений"),
                                 QStringLiteral("Все")};
    for (int i = 0; i < 4; ++i) {
        rbEpur[i] = new QRadioButton(captions[i], rgEpur);
        FGroup->addButton(rbEpur[i], i);
        items->addWidget(rbEpur[i], 1);
    }
    rbEpur[arAll]->setChecked(true);
    connect(FGroup, &QButtonGroup::idClicked, this, &TAllEpurForm::rgEpurClick);
    // The title and a row of whole radio buttons, whatever the font.
    rgEpur->setFixedHeight(rgEpur->sizeHint().height());
    box->addWidget(rgEpur);

    const QString titles[kEpurCount] = {QStringLiteral("Прогиб"),
                                        QStringLiteral("Угол поворота сечения"),
                                        QStringLiteral("Моменты"),
                                        QStringLiteral("Поперечные силы"),
                                        QStringLiteral("Нормальное напряжение"),
                                        QStringLiteral("Касательное напряжение"),
                                        QStringLiteral("Результирующее напряжение")};
    const int heights[kEpurCount] = {89, 81, 79, 72, 88, 80, 97};
    for (int k = 0; k < kEpurCount; ++k) {
        const auto kind = static_cast<TEpurKind>(k);
        TCollapsePanel* panel = cpEpur[k] = new TCollapsePanel(this);
        panel->SetHeaderCaption(titles[k]);
        panel->SetHeaderColorStyle(TCollapsePanel::hsCustom);
        panel->SetHeaderColor(Qt::black);
        panel->setFixedHeight(heights[k]);
        auto* body = new QVBoxLayout(panel->Body());
        body->setContentsMargins(0, 0, 0, 0);
        pbEpur[k] = new TPaintBoxM(panel->Body());
        pbEpur[k]->setObjectName(QString::fromLatin1(EpurBoxName(kind)));
        body->addWidget(pbEpur[k]);
        connect(pbEpur[k], &TPaintBoxM::OnPaint, this, [this, kind](QPainter* painter) {
            TPaintBoxM* pb = pbEpur[kind];
            painter->fillRect(pb->rect(), Qt::white);
            PainterCanvas canvas(*painter);
            DoPaintEpur(canvas, Rect{0, 0, pb->width(), pb->height()}, EpurBoxName(kind), false,
                        DrawInput(FDoc, FPictures.ZeroPoint));
        });
        connect(panel, &TCollapsePanel::OnCollapse, this, [this](TCollapsePanel*, bool c) { cpCollapse(c); });
        box->addWidget(panel);
    }
    box->addStretch(1);
    stBar = new QStatusBar(this);
    stBar->setFixedHeight(21);
    stBar->setSizeGripEnabled(false);
    box->addWidget(stBar);

    // Never so low that a panel would lose part of its header.
    setMinimumSize(352, std::max(200, stBar->height() + rgEpur->height() + kEpurCount * cpEpur[0]->CollapsedHeight()));
    resize(352, 639);
}

int TAllEpurForm::ItemIndex() const { return FGroup->checkedId(); }

void TAllEpurForm::RepaintEpur()
{
    for (TPaintBoxM* pb : pbEpur) pb->update();
}

void TAllEpurForm::FormResize()
{
    if (FCollapsed >= kEpurCount) return;
    // A collapsed panel keeps its header.
    const int header = cpEpur[0]->CollapsedHeight();
    const int h = (height() - stBar->height() - rgEpur->height() - header * FCollapsed) / (kEpurCount - FCollapsed);
    for (TCollapsePanel* panel : cpEpur)
        if (!panel->Collapsed()) panel->setFixedHeight(std::max(h, 0));
}

void TAllEpurForm::cpCollapse(bool collapsed)
{
    FCollapsed += collapsed ? 1 : -1;
    FormResize();
    // A hand-made arrangement matches no item.
    ClearSelection();
}

void TAllEpurForm::ClearSelection()
{
    QAbstractButton* checked = FGroup->checkedButton();
    if (!checked) return;
    FGroup->setExclusive(false);
    checked->setChecked(false);
    FGroup->setExclusive(true);
}

void TAllEpurForm::rgEpurClick(int item)
{
    if (item < 0 || item >= 4) return;
    for (int k = 0; k < kEpurCount; ++k) cpEpur[k]->SetCollapsed(!kOpen[item][k]);
    rbEpur[item]->setChecked(true);
}

void TAllEpurForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TAllEpurForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAllEpurForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit Closed();
}

void TAllEpurForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FShown) return;
    FShown = true;
    // Centred on the main window the first time.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = frameGeometry();
        move(owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

}  // namespace beam
