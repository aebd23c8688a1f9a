// The beam task as the user describes it: one value in display strings, the
// single source the analysis, the task file and the report read.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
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

// A number as the task shows it, read once when its text is made: the text
// stays (the files keep it, and it carries the precision it was shown or
// typed with); everything else takes the values. Either separator reads.
class TNumText {
public:
    TNumText() = default;
    TNumText(std::string text);
    TNumText(const char* text) : TNumText(std::string(text)) { }

    const std::string& Text() const { return FText; }
    // As a coordinate reads: four decimals, halves to even.
    const std::optional<Currency>& Coord() const { return FCoord; }
    // As a load value reads.
    const std::optional<long double>& Value() const { return FValue; }
    // As a trapezoid's "begin : end" reads.
    const std::optional<std::pair<long double, long double>>& Pair() const { return FPair; }

    // The values follow from the text, so the text alone decides.
    friend bool operator==(const TNumText& a, const TNumText& b) { return a.FText == b.FText; }
    friend std::strong_ordering operator<=>(const TNumText& a, const TNumText& b) { return a.FText <=> b.FText; }

private:
    std::string FText;
    std::optional<Currency> FCoord;
    std::optional<long double> FValue;
    std::optional<std::pair<long double, long double>> FPair;
};

// A coordinate in mm in the units u; EConvertError (naming the text as the
// separator of u spells it) when it is not a number, ERangeError beyond 32 bits.
std::int32_t CoordMM(const Units& u, const TNumText& t);
// A load value in display units; EConvertError when it is not a number.
long double LoadValue(const Units& u, const TNumText& t);

std::ostream& operator<<(std::ostream& out, const TNumText& t);  // the text

std::vector<std::string> TextsOf(const std::vector<TNumText>& list);
std::vector<TNumText> NumTextsOf(const std::vector<std::string>& list);

// One row of the load table: picture index = load kind, caption = value text,
// sub-items = begin and end coordinate texts ("-" or "--" as end of F and M).
struct LoadRow {
    int ImageIndex = 0;
    TNumText Caption;
    std::vector<TNumText> SubItems;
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
    std::vector<TNumText> Supports;  // coordinates as shown, sorted as text
    std::vector<TNumText> Hinges;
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

// Inserts a display string into a list kept sorted as text; returns its row.
int InsertSorted(std::vector<TNumText>& list, TNumText item);
// Adds a support or hinge at mm as the list shows it.
void AddSupport(TBeamTask& task, std::int32_t mm);
void AddHinge(TBeamTask& task, std::int32_t mm);
// Appends a load row as the load input makes it: values in display units,
// coordinates in mm; valueK and snapK are used by distributed loads only.
void AddLoad(TBeamTask& task, TNagrType kind, long double valueN, long double valueK, std::int32_t snapN,
             std::int32_t snapK);

}  // namespace beam
