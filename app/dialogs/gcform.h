// The working-condition coefficient γc from the steel code's table; several
// cases chosen with Ctrl multiply.
#pragma once

#include <QList>

#include "app/dialogs/paramform.h"
#include "model/units.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace beam {

class TGCForm : public TParamForm {
    Q_OBJECT
public:
    explicit TGCForm(QWidget* parent = nullptr);

    // Each opening: the tree afresh and the current γc in the field.
    void FormActivate(Currency gC, char decSep);
    // The product of the chosen cases into the field.
    void trvgCClick();
    // "&Принять": closes only with a value in range.
    void btOKClick();
    Currency Value() const { return FValue; }

    TCalculatorCombo* calccmbgC;
    QLabel* lblHintGC;
    QTreeWidget* trvgC;

private:
    QList<QTreeWidgetItem*> FOrder;  // selected nodes in the order chosen
    char FDecSep = '.';
    Currency FValue;
};

}  // namespace beam
