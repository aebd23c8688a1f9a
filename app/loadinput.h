// What the load input fields show for a load kind: the same rules for the
// main window's input panel and the load-editing dialog.
#pragma once

#include <string>

#include "model/analysis.h"

namespace beam {

struct TLoadInputLabels {
    std::string ValueN;
    std::string ValueK = "--";
    std::string Begin;
    std::string End = "--";
    bool ValueKEnabled = false;
    bool EndEnabled = false;
};

// `momentJoin` joins force and length unit of a moment: "*" in the main
// window, "·" in the dialog.
TLoadInputLabels LoadInputLabels(TNagrType kind, const Units& u, const std::string& momentJoin = "*");

// The picture of a load kind in the table and the input panel.
const char* LoadKindPicture(int kind);

// Texts of the kinds in the dialog's kind list.
const char* LoadKindText(int kind);

}  // namespace beam
