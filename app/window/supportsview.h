// The second tab: the beam length, the end fixings, the supports and hinges.
#pragma once

#include <QScrollArea>

#include "model/analysis.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace beam {

class TCalculatorCombo;

class TSupportsView : public QScrollArea {
    Q_OBJECT
public:
    explicit TSupportsView(QWidget* parent = nullptr);

    // The fixings and the two lists as the task has them; the current rows
    // stay where they can.
    void ShowTask(const TBeamTask& task);
    // The unit in the list captions and the length field.
    void ShowUnits(const TBeamTask& task);

    QListWidget* List(bool isOpora) const { return isOpora ? lbOpora : lbSharnir; }
    TCalculatorCombo* Field(bool isOpora) const { return isOpora ? calccmbOpora : calccmbSharnir; }

    TCalculatorCombo* calccmbL;
    QPushButton* btChangeL;
    QComboBox* cbOporaLeft;
    QComboBox* cbOporaRight;
    QLabel* labelOpora;
    TCalculatorCombo* calccmbOpora;
    QPushButton* btSetOpora;
    QListWidget* lbOpora;
    QLabel* labelSharnir;
    TCalculatorCombo* calccmbSharnir;
    QPushButton* btSetSharnir;
    QListWidget* lbSharnir;

signals:
    void ChangeLengthClicked();
    void FixingChanged();
    void AddClicked(bool isOpora);
    void EditRequested(bool isOpora);
    void DeleteRequested(bool isOpora);
    void ClearRequested(bool isOpora);
};

}  // namespace beam
