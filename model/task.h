// The beam task as the user describes it: one value in display strings, the
// single source the analysis, the task file and the report read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/loadcases.h"
#include "model/restraint.h"
#include "model/section.h"
#include "model/units.h"

namespace beam {

enum class TNagrType { ntF = 0, ntM = 1, ntQ = 2, ntQtr = 3 };

// Item order of the fixing lists.
enum class TEndFixing { efClamped = 0, efPinned = 1, efFree = 2 };

const char* FixingText(TEndFixing f);
// A list index that selects no item counts as a free end.
TEndFixing FixingOf(int itemIndex);
int RestraintWeight(TEndFixing f);

// One row of the load table: picture index = load kind, caption = value text,
// sub-items = begin and end coordinate texts ("-" or "--" as end of F and M).
struct LoadRow {
    int ImageIndex = 0;
    std::string Caption;
    std::vector<std::string> SubItems;
    int Case = 0;  // index into TBeamTask::Cases.List; unused while that is empty
    friend bool operator==(const LoadRow&, const LoadRow&) = default;
};

struct TaskNames {
    std::string Project;
    std::string Object;
    std::string Structure;
    friend bool operator==(const TaskNames&, const TaskNames&) = default;
};

struct TBeamTask {
    TaskNames Names;         // the three name fields as typed
    TaskNames AppliedNames;  // the copies the report uses
    std::int32_t L = 6000;   // mm
    int LeftFix = 1;         // item index of the left fixing list, -1 none
    int RightFix = 1;
    std::vector<std::string> Supports;  // coordinate display strings, sorted as text
    std::vector<std::string> Hinges;
    std::vector<LoadRow> Loads;
    bool SelfWeight = false;
    bool Paired = false;  // the paired-section switch
    std::int32_t FSgn = 1;
    std::int32_t E = 206000;  // MPa
    std::int32_t Progib = 250;
    Currency gC = Currency::FromRaw(8000);
    Units U;
    TS CurrentElement;
    TLateralRestraint Restraint{};
    TLoadCases Cases;  // none: every load and the own weight at face value

    friend bool operator==(const TBeamTask&, const TBeamTask&) = default;
};

// Inserts a display string into a list kept sorted as text.
void InsertSorted(std::vector<std::string>& list, const std::string& item);
// Adds a support or hinge at mm as the list shows it.
void AddSupport(TBeamTask& task, std::int32_t mm);
void AddHinge(TBeamTask& task, std::int32_t mm);
// Appends a load row as the load input makes it: values in display units,
// coordinates in mm; valueK and snapK are used by distributed loads only.
void AddLoad(TBeamTask& task, TNagrType kind, long double valueN, long double valueK, std::int32_t snapN,
             std::int32_t snapK);

}  // namespace beam
