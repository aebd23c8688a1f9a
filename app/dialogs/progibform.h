// The deflection limit L/n from the loads code's table.
#pragma once

#include <cstdint>

#include "app/dialogs/paramform.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace beam {

class TProgibForm : public TParamForm {
    Q_OBJECT
public:
    explicit TProgibForm(QWidget* parent = nullptr);

    void FormActivate(std::int32_t progib);
    // n of a node with "L/" into the field.
    void trvProgibClick(QTreeWidgetItem* item);
    void btOKClick();
    std::int32_t Value() const { return FValue; }

    TCalculatorCombo* calccmbProgib;
    QTreeWidget* trvProgib;

private:
    std::int32_t FValue = 250;
};

}  // namespace beam
