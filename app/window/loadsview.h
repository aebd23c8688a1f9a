// The third tab: γc, the own weight, the load input and the load table.
#pragma once

#include <vector>

#include <QScrollArea>

#include "model/analysis.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QMenu;
class QTreeWidget;

namespace beam {

class TCalculatorCombo;

// The load input as typed: values in the task's force unit, places in its
// length unit.
struct TLoadFields {
    int Kind = 0;
    long double ValueN = 0;
    long double ValueK = 0;
    long double Begin = 0;
    long double End = 0;
    int Case = 0;  // the load case chosen, 0 while the task has none
};

class TLoadsView : public QScrollArea {
    Q_OBJECT
public:
    explicit TLoadsView(QWidget* parent = nullptr);

    // The kind chosen in "Тип", 0 to 3.
    int Kind() const;
    TLoadFields Input() const;
    // The caption of the γc button.
    void ShowGammaC(const QString& text);
    void FocusValue();
    // The four input fields back to "0", the labels and enabled fields of the kind.
    void PrepareInput(const Units& u);
    // The rows and the own-weight switch as the task has them; the selection
    // stays by row where it can.
    void ShowTask(const TBeamTask& task);
    std::vector<int> SelectedRows() const;
    // The selected current row, -1 when none.
    int CurrentRow() const;
    void SelectRow(int row);
    // These rows selected, the current row left where it is.
    void SelectRows(const std::vector<int>& rows);

    QPushButton* btgC;
    QCheckBox* cbWeightSelf;
    QGroupBox* rgTypeNagr;
    QRadioButton* rbNagr[4];
    QLabel* imgNagruzka;
    QLabel* labelValueN;
    QLabel* labelValueK;
    QLabel* labelBegin;
    QLabel* labelEnd;
    TCalculatorCombo* calccmbValueN;
    TCalculatorCombo* calccmbValueK;
    TCalculatorCombo* calccmbBegin;
    TCalculatorCombo* calccmbEnd;
    QPushButton* btSetValue;
    // The load case of a new load, shown while the task has cases.
    QLabel* labelCase;
    QComboBox* cbCase;
    QLabel* PanelNagrHeader;
    QTreeWidget* lvFMQ;
    // The table's pop-up menu; "&Удалить" is its default item.
    QMenu* pMenuNagruzka;

signals:
    void KindClicked();
    void AddClicked();
    void EditRequested();
    void DeleteRequested();
    void ClearRequested();
    void ColumnClicked(int column);
    void SelfWeightClicked(bool on);
    void GammaCClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The case column and the case chooser, while the task has cases.
    void ShowCases(const TBeamTask& task);
    // The columns' widths for their contents and the panel's width.
    void FitColumns();
};

}  // namespace beam
