// The task read once into typed values in internal units (mm, kN, kN·m,
// kN/m): what the analysis, the scheme, the markers and the report use
// instead of parsing the display strings again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/messages.h"
#include "model/task.h"

namespace beam {

struct TFM {
    std::int32_t x = 0;
    long double Value = 0;
    friend bool operator==(const TFM&, const TFM&) = default;
};

struct TQ {
    std::int32_t xn = 0;
    std::int32_t xk = 0;
    long double ValueN = 0;
    long double ValueK = 0;
    long double c = 0;  // slope, kN/m per metre
    friend bool operator==(const TQ&, const TQ&) = default;
};

// One load of the table, typed. ValueK and SnapK belong to distributed loads.
struct TLoadItem {
    TNagrType Nagr = TNagrType::ntF;
    long double ValueN = 0;
    long double ValueK = 0;
    std::int32_t SnapN = 0;
    std::int32_t SnapK = 0;
    std::size_t Row = 0;  // the row of the load table it was read from
    friend bool operator==(const TLoadItem&, const TLoadItem&) = default;
};

// The loads of the table in table order; rows of an unknown kind are skipped.
// Throws with the reason when a row cannot be read.
std::vector<TLoadItem> ReadLoads(const TBeamTask& task);

// Everything the analysis takes from the task apart from the section.
struct TBeamInput {
    std::int32_t L = 0;
    TEndFixing LeftFix = TEndFixing::efPinned;
    TEndFixing RightFix = TEndFixing::efPinned;
    std::int32_t FSgn = 1;
    std::int32_t E = 206000;
    bool SelfWeight = false;
    long double SelfWeightFactor = 1;  // the own weight's load factor at the level run
    std::vector<std::int32_t> SupportCoords;  // ascending
    std::vector<std::int32_t> HingeCoords;    // ascending
    std::vector<TLoadItem> Loads;             // table order
    // The same loads grouped as the sums need them; no own weight here.
    std::vector<TFM> ForceLoads;
    std::vector<TFM> MomentLoads;
    std::vector<TQ> DistLoads;
};

// Reads the task once. On failure writes the console line and returns nothing.
std::optional<TBeamInput> ReadBeamInput(const TBeamTask& task, MessageLog& log);

// The beam's own weight over its whole length, always downward.
TQ OwnWeight(std::int32_t L, const TS& section, std::int32_t FSgn);

}  // namespace beam
