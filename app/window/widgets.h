// Small builders shared by the views of the main window.
#pragma once

#include <QList>
#include <QString>

class QColor;
class QMenu;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QToolButton;
class QWidget;

namespace beam {

class TCalculatorCombo;
class TCollapsePanel;

QPushButton* Button(const QString& caption, const QString& hint, QWidget* parent);
TCalculatorCombo* Field(const QString& hint, QWidget* parent);
QToolButton* ToolButton(const char* picture, const QString& hint, QWidget* parent);
// A collapsible panel that sizes itself to its body.
TCollapsePanel* NewPanel(const QString& caption);
// A tab page: the panels stacked in a scroll area.
void StackPanels(QScrollArea* tab, const QList<TCollapsePanel*>& panels);
// The panel's background a shade darker than the window's, as the headers
// and splitters of the main window are drawn.
void DarkenBackground(QWidget* w);
// "&Выделить всё" and "&Копировать" (plain text) of a rich-text pane, shown
// on its context menu.
QMenu* PaneMenu(QTextEdit* pane);
// Appends one paragraph in the given weight and colour (invalid: window text).
void AppendStyled(QTextEdit* edit, const QString& text, bool bold, const QColor& color);

}  // namespace beam
