// The design parameters chosen from the code tables: the working-condition
// coefficient, the deflection limit L/n and the modulus of elasticity. The
// tables, the picks from them and the accepted ranges, free of widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/units.h"

namespace beam {

// One node of a code-table tree: its depth (0 for a top item) and its text.
struct TTreeNode {
    int Depth = 0;
    std::string Text;
    friend bool operator==(const TTreeNode&, const TTreeNode&) = default;
};

// A table as the program keeps it: lines joined by CR LF, each leading "#"
// one level deeper.
std::vector<TTreeNode> ParseTreeText(std::string_view text);

// The tables of the three dialogs.
const std::string& GCTreeText();
const std::string& ProgibTreeText();

struct TMaterial {
    std::string Name;
    std::int32_t E = 0;  // MPa
};
const std::vector<TMaterial>& Materials();

// The product of the coefficients of the chosen nodes (those with " = "), each
// step rounded to four decimals, in its shortest decimal form; "Ошибка! " when
// a coefficient does not read; nullopt when no node carries a coefficient.
std::optional<std::string> GCProduct(const std::vector<std::string>& nodes, char decSep);

// n of a node with "L/" (its last three characters); "Ошибка! " when they are
// not an integer; nullopt for a node without "L/".
std::optional<std::string> ProgibOfNode(std::string_view node);

// The range checks of the dialogs: the value to store, or the range text the
// refusal names after "Значение в диапазоне: ".
struct TParamCheck {
    bool Ok = false;
    long double Value = 0;  // gC rounded to four decimals; n and E rounded to integers
    std::string Range;
};
TParamCheck CheckGC(long double value);
TParamCheck CheckProgib(long double value);
TParamCheck CheckE(long double value);

inline constexpr const char* kRangePrefix = "Значение в диапазоне: ";

}  // namespace beam
