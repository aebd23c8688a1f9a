// One section of a catalogue, and the beam's current section.
#pragma once

#include <string>
#include <vector>

#include "model/units.h"

namespace beam {

struct TS {
    std::string Sort;  // catalogue name; filled when the element becomes current
    std::string El;    // element name as the catalogue line holds it
    Currency q;        // kg/m
    Currency Jx;       // cm4
    Currency Wx;       // cm3
    Currency Sx;       // cm3
    Currency t;        // web thickness, mm
    // The values are those of two profiles side by side (the paired switch).
    // Kept apart from the name, which may itself end in " x 2".
    bool Doubled = false;
    friend bool operator==(const TS&, const TS&) = default;
};

using TSort = std::vector<TS>;

struct TAllSort {
    std::string Name;
    TSort Sort;
};

using aTAllSort = std::vector<TAllSort>;

}  // namespace beam
