// The unit converter: a value between units of force, length, force per
// length and force times length, the length raised to a power from 1 to 4.
// It changes nothing in the task.
#pragma once

#include <functional>

#include <QDialog>

#include "model/unitconvert.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace beam {

class TCalculatorCombo;

class TCalcForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalcForm(char decSep, QWidget* parent = nullptr);

    // Each opening: the value field focused and the mode back to "Сила".
    void FormActivate();
    void cbModeChange();
    void Calc();
    // Copies the summary to the clipboard and tells the console.
    void StaticTextClick();
    TConvertInput Input() const;

    std::function<void(const QString& topic)> OnHelp;
    // A console line; `error` for a bold red "Ошибка! " line.
    std::function<void(const QString& text, bool error)> OnConsole;

    QComboBox* cbMode;
    QComboBox* cbPower;
    QLabel* labelPower;
    QSlider* TrackBar;
    TCalculatorCombo* calccmbValue;
    QComboBox* cbF1;
    QComboBox* cbL1;
    QComboBox* cbF2;
    QComboBox* cbL2;
    QLabel* LabelEqualSymbol;
    QLineEdit* lbeResult;
    QLabel* StaticText;
    QPushButton* btOK;
    QPushButton* btHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    char FDecSep;
};

}  // namespace beam
