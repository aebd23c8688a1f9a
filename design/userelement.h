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
    // Optional, for the overall stability check: depth h (mm), flange width
    // b (mm), flange thickness tf (mm), Iy (cm4) and the torsion constant It
    // (cm4). 0 is "not given"; only all five together make weak-axis data.
    long double h = 0;
    long double b = 0;
    long double tf = 0;
    long double Iy = 0;
    long double It = 0;
};

// Empty when the values may be accepted; otherwise the refusal: a value that
// is 0 once rounded to four decimals ("= 0") before a negative one ("< 0"),
// or a value too large to store; the optional values are refused when one is
// negative or too large, when some are given and others not, or when h is
// not above 2·tf.
std::string CheckUserSection(const TUserSection& s);

// The optional values as fixed-point weak-axis data (R and z0 0). Check first:
// throws ERangeError for a value that does not fit.
TWeakAxis WeakAxisOf(const TUserSection& s);

// The user element: catalogue "--", name "Элемент пользователя", the values
// in fixed point as entered (never paired). Check first: throws ERangeError
// for a value that does not fit.
TS MakeUserElement(const TUserSection& s);

bool IsUserElement(const TS& el);

}  // namespace beam
