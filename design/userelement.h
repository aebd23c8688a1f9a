// A section given by its five properties instead of a catalogue element.
#pragma once

#include <array>
#include <string>

#include "model/section.h"

namespace beam {

inline constexpr const char* kUserSort = "--";
inline constexpr const char* kUserElementName = "Элемент пользователя";

// The properties as typed: mass of a metre (kg), web thickness (mm), Jx (cm4),
// Wx (cm3), Sx (cm3).
struct TUserSection {
    long double q = 0;
    long double t = 0;
    long double Jx = 0;
    long double Wx = 0;
    long double Sx = 0;
};

// Empty when the values may be accepted; otherwise the refusal: a value that
// is 0 once rounded to four decimals ("= 0") before a negative one ("< 0"),
// or a value too large to store.
std::string CheckUserSection(const TUserSection& s);

// The user element: catalogue "--", name "Элемент пользователя", the values
// in fixed point as entered (never paired). Check first: throws ERangeError
// for a value that does not fit.
TS MakeUserElement(const TUserSection& s);

bool IsUserElement(const TS& el);

}  // namespace beam
