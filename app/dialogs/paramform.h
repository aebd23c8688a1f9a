// What the small dialogs of the program share: the 7 px border, the buttons
// "&Принять", "&Отменить" and "Помо&щь", Esc to cancel, F1 for the dialog's
// help topic, and a refusal shown in an error box while the dialog stays open.
#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QString>

class QBoxLayout;
class QPushButton;

namespace beam {

class TCalculatorCombo;

class TParamForm : public QDialog {
    Q_OBJECT
public:
    TParamForm(const QString& caption, const QString& helpTopic, QWidget* parent);

    // Opens a help topic ("" for the contents).
    std::function<void(const QString& topic)> OnHelp;
    // Shows a refusal in an error box captioned with the program title.
    std::function<void(const QString& text)> OnRefuse;

    QString HelpTopic() const { return FHelpTopic; }
    void btHelpClick();

    QPushButton* btOK;
    QPushButton* btCancel;
    QPushButton* btHelp;

protected:
    // The row of buttons; `okHint` empty leaves "&Принять" without a hint.
    QBoxLayout* ButtonRow(const QString& okHint);
    void Refuse(const QString& text);
    static TCalculatorCombo* NewField(const QString& hint, QWidget* parent);

private:
    QString FHelpTopic;
};

}  // namespace beam

class QTreeWidget;

namespace beam {

// A code table as a read-only tree, fully expanded, indent 19 px.
void FillCodeTree(QTreeWidget* tree, const std::string& text);
QTreeWidget* NewCodeTree(QWidget* parent);

}  // namespace beam
