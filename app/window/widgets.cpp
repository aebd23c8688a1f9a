#include "app/window/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "controls/collapsepanel.h"
#include "graphics/pictures.h"

namespace beam {

QPushButton* Button(const QString& caption, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    if (!hint.isEmpty()) SetHint(b, hint);
    return b;
}

TCalculatorCombo* Field(const QString& hint, QWidget* parent)
{
    auto* f = new TCalculatorCombo(parent);
    SetupProgramField(*f);
    if (!hint.isEmpty()) SetHint(f, hint);
    return f;
}

QToolButton* ToolButton(const char* picture, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setIcon(QIcon(Picture(QString::fromLatin1(picture))));
    b->setFixedSize(26, 26);
    SetHint(b, hint);
    return b;
}

TCollapsePanel* NewPanel(const QString& caption)
{
    auto* panel = new TCollapsePanel;
    panel->SetHeaderCaption(caption);
    panel->SetAutoSize(true);
    return panel;
}

void StackPanels(QScrollArea* tab, const QList<TCollapsePanel*>& panels)
{
    tab->setWidgetResizable(true);
    tab->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(3);
    for (TCollapsePanel* p : panels) box->addWidget(p);
    box->addStretch(1);
    tab->setWidget(inner);
}

void AppendStyled(QTextEdit* edit, const QString& text, bool bold, const QColor& color)
{
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::End);
    if (!edit->document()->isEmpty()) c.insertBlock();
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(color.isValid() ? color : edit->palette().color(QPalette::WindowText));
    c.setBlockCharFormat(f);
    c.insertText(Lf(text), f);
}

void DarkenBackground(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Darker(pal.color(QPalette::Window), 30));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QMenu* PaneMenu(QTextEdit* pane)
{
    auto* menu = new QMenu(pane);
    menu->addAction(QStringLiteral("&Выделить всё"), pane, &QTextEdit::selectAll);
    menu->addAction(QStringLiteral("&Копировать"), pane, [pane] {
        auto* data = new QMimeData;
        data->setText(pane->textCursor().selection().toPlainText());
        QApplication::clipboard()->setMimeData(data);
    });
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pane, &QWidget::customContextMenuRequested, menu,
                     [pane, menu](const QPoint& pos) { menu->popup(pane->viewport()->mapToGlobal(pos)); });
    return menu;
}

}  // namespace beam
