// The load-editing dialog: the kind is shown, not changed; values and
// coordinates are checked before the dialog may close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "model/analysis.h"
#include "model/taskedit.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace beam {

class TCalculatorCombo;

class TEditFMQForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditFMQForm(QWidget* parent = nullptr);

    // The task whose length and units the check reads, and where a refusal goes.
    void SetTask(const TBeamTask* task) { FTask = task; }
    std::function<void(const std::string&)> OnError;

    int Kind() const;
    void SetKind(int kind);
    // The task's load cases to choose from, `current` chosen; none hides the chooser.
    void SetCases(const std::vector<std::string>& names, int current);
    // The case chosen; -1 while there are none.
    int CaseIndex() const;

    // The row `row` of the task set with SetTask: its kind, values, places
    // and case, as the row shows them.
    void ShowLoad(int row);
    // What the fields hold, read as the check reads them.
    TLoadEdit Typed() const;

    // Labels and enabled fields by kind; the value field gets the focus.
    void FormActivate();
    // "&Принять": closes accepted only when the load passes the check.
    void btOKClick();
    // Closed as cancelled if open: the window comes back from the tray.
    void Dismiss()
    {
        if (isVisible()) reject();
    }

    QComboBox* cbFMQSelect;
    QLabel* labelCase;
    QComboBox* cbCase;
    QLabel* labelValueN;
    QLabel* labelValueK;
    QLabel* labelBegin;
    QLabel* labelEnd;
    TCalculatorCombo* calccmbValueN;
    TCalculatorCombo* calccmbValueK;
    TCalculatorCombo* calccmbBegin;
    TCalculatorCombo* calccmbEnd;
    QPushButton* btOK;
    QPushButton* btCancel;
    QPushButton* btHelp;

signals:
    void HelpRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TBeamTask* FTask = nullptr;
};

}  // namespace beam
