// The unit converter's arithmetic: a value from one unit of force, length,
// force per length or force times length to another, the length raised to a
// power from 1 to 4.
#pragma once

#include <string>
#include <vector>

namespace beam {

enum class TConvertMode { Force, Length, ForcePerLength, ForceTimesLength };

struct TConvertInput {
    TConvertMode Mode = TConvertMode::Force;
    int Power = 1;  // 1 to 4
    std::string F1 = "N", L1 = "mm", F2 = "N", L2 = "mm";
    long double Value = 0;
    int Precision = 3;  // decimals of the summary, 0 to 18
    char DecSep = '.';
};

struct TConvertResult {
    long double Result = 0;
    std::string ResultText;  // general format, up to 15 significant digits
    std::string Summary;     // value and unit, " = ", result and unit on three lines (CR LF)
    std::string Error;       // empty unless a factor or the value failed (then taken as 0)
};

TConvertResult ConvertUnits(const TConvertInput& in);

// The unit names the lists offer, as the option grid names them.
const std::vector<std::string>& ForceUnitNames();
const std::vector<std::string>& LengthUnitNames();

}  // namespace beam
