// The task's load cases: name, kind, γf, ψ and "по пролётам" of each, and the
// own weight's γf. A refused value keeps the dialog open with everything as
// typed and the focus on the field.
#pragma once

#include <functional>
#include <vector>

#include "app/dialogs/paramform.h"
#include "model/task.h"

class QTableWidget;

namespace beam {

class TCasesForm : public TParamForm {
    Q_OBJECT
public:
    enum Column { colName, colKind, colGammaF, colPsi, colBySpan, colCount };

    explicit TCasesForm(QWidget* parent = nullptr);

    // The cases of the task into the table; inUse[k] is how many loads case k has.
    void FormActivate(const TLoadCases& cases, const std::vector<int>& inUse, char decSep);
    // "&Принять": closes only when CheckCaseList passes the table.
    void btOKClick();
    // A new row with a name not yet used, at face value.
    void btAddClick();
    // Removes the current row; a case that has loads goes only when OnAsk agrees.
    void btDeleteClick();

    // The table as cases; each new case's index in the list given to FormActivate, -1 for one added.
    TLoadCases Value() const;
    const std::vector<int>& From() const { return FFrom; }

    // A question with Yes and No (No the default); true for Yes.
    std::function<bool(const QString& text)> OnAsk;

    QTableWidget* sgCases;
    TCalculatorCombo* calccmbOwnGammaF;
    QPushButton* btAdd;
    QPushButton* btDelete;

    // The field of a cell, for the tests and the focus after a refusal.
    QWidget* Cell(int row, Column column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddRow(const TLoadCase& c, int from, int loads);
    // Each column as wide as its fields; the dialog widened to show them all.
    void FitColumns();

    char FDecSep = ',';
    std::vector<int> FFrom;   // per row: its index in the list shown first, -1 for a new one
    std::vector<int> FLoads;  // per row: the loads it holds, with those of removed rows moved to it
};

}  // namespace beam
