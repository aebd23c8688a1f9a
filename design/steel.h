// Steel grades and the design resistance Ry by grade and web thickness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/section.h"

namespace beam {

inline constexpr std::uint8_t kUserGrade = 0;
inline constexpr std::uint8_t kDefaultGrade = 1;  // C235
inline constexpr int kGradeCount = 9;
inline constexpr const char* kUserGradeText = "Произвольное значение\r\nрасчётного сопротивления";

// Texts of the grade list in order; index 0 is the user value.
const std::vector<std::string>& SteelGradeNames();

// The grade's text shown beside the list: the user-value text for grade 0,
// "при:\r\nt, мм -- Ry, МПа:" and one "\r\n<range>\t<Ry>" per range otherwise.
// Empty for an index outside the list.
std::string SteelGradeText(int grade);

// What GetRy reads besides the element: the grade index, the paired switch,
// the number in the user Ry field and, for an index outside the list, the
// text of the grade list.
struct TSteelChoice {
    int Grade = kDefaultGrade;
    bool Paired = false;
    long double UserRy = 0;
    std::string GradeText;
};

// Ry in MPa for the element, -1 when the grade is not rolled in its web
// thickness or the user value is refused. Never throws.
std::int32_t GetRy(const TSteelChoice& steel, const TS& el);

// The user value rounded to an integer (halves to even), or the refusal text
// "Ry должен быть > 10 МПа!" / "Ry должен быть < 1000 МПа!".
struct TUserRy {
    std::int32_t Ry = -1;
    std::string Error;
};
TUserRy CheckUserRy(long double value);

}  // namespace beam
