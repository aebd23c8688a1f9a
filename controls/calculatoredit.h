// A one-line, right-aligned number field that evaluates arithmetic as it is
// typed, like a pocket calculator.
#pragma once

#include <QLineEdit>
#include <QString>

namespace beam {

enum class TOperator { opNone, opDivide, opSqrt, opMultiplica, opPorciento, opResta, opInverso, opSuma, opIgual };

class TCalculatorEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCalculatorEdit(QWidget* parent = nullptr);

    // The text as a number: the first "." and the first "," both read as the
    // decimal separator; 0 when the text does not convert.
    long double Value() const;

    // printf-style format of shown results, "%1.6g" by default.
    QString TextFormat() const { return FFormat; }
    void SetTextFormat(const QString& format) { FFormat = format; }

    // The separator typed numbers and results are shown with; the locale's by default.
    QChar DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(QChar separator) { FDecimalSeparator = separator; }

    // Select the whole text when the field is entered by keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool on) { FAutoSelect = on; }

    TOperator LastOperator() const { return FLastOperator; }
    long double Accumulator() const { return FAcumulate; }

    void ClearAll();
    void ClearEntry();

    // `value` in the field's format and separator, as a result is shown.
    QString FormatValue(long double value) const;

    // Text shown when a result does not fit the number range or is undefined.
    static inline const QString ErrorText = QStringLiteral("ERROR.");

protected:
    enum class KeyOutcome { Passed, Applied, Refused };

    // The calculator handling of one key; Passed means the edit's own handling
    // should follow.
    KeyOutcome ProcessKey(QKeyEvent* event);

    // Tells the user how to change the sign; a virtual so tests need no modal box.
    virtual void ShowSignHint();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TypeDigit(QChar k);
    void ApplyOperator(TOperator op);
    void ApplyUnary(TOperator op);
    void ToggleSign();
    void ShowResult(long double value);
    void StartNewNumber();

    long double FAcumulate = 0;
    QString FFormat = QStringLiteral("%1.6g");
    TOperator FLastOperator = TOperator::opNone;
    bool FClearOnNext = false;
    // The shown text is a finished result (of "=" or of a root or reciprocal):
    // the next digit starts a new number.
    bool FResultShown = false;
    // The last operator was "=": a new number typed now starts a new calculation.
    bool FAfterEqual = false;
    bool FAutoSelect = true;
    QChar FDecimalSeparator;
};

// The operator a typed character stands for, opNone when it stands for none.
TOperator OperatorOfChar(QChar k);

}  // namespace beam
