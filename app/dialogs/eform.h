// The modulus of elasticity from a list of materials or typed.
#pragma once

#include <cstdint>

#include "app/dialogs/paramform.h"

class QTableWidget;

namespace beam {

class TEForm : public TParamForm {
    Q_OBJECT
public:
    explicit TEForm(QWidget* parent = nullptr);

    void FormActivate(std::int32_t e);
    // The chosen material's value into the field.
    void lvESelect(int row);
    void btOKClick();
    std::int32_t Value() const { return FValue; }

    TCalculatorCombo* calccmbE;
    QTableWidget* lvE;

private:
    std::int32_t FValue = 206000;
};

}  // namespace beam
