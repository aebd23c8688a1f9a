// Small builders shared by the views of the main window.
#pragma once

#include <QList>
#include <QString>

class QColor;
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
// Appends one paragraph in the given weight and colour (invalid: window text).
void AppendStyled(QTextEdit* edit, const QString& text, bool bold, const QColor& color);

}  // namespace beam
