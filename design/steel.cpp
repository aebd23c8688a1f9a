#include "design/steel.h"

#include <cmath>

#include "design/sortament.h"

namespace beam {

namespace {

struct TRange {
    const char* Text;
    int UpperMM;
    int Ry;
};

struct TGrade {
    const char* Name;
    std::vector<TRange> Ranges;
};

const std::vector<TGrade>& Grades()
{
    static const std::vector<TGrade> grades{
        {"Польз.", {}},
        {"C235", {{"2..20", 20, 230}, {"20..40", 40, 220}}},
        {"C245", {{"2..20", 20, 240}, {"20..30", 30, 230}}},
        {"C255", {{"4..10", 10, 250}, {"10..20", 20, 240}, {"20..40", 40, 230}}},
        {"C275", {{"2..10", 10, 270}, {"10..20", 20, 270}}},
        {"C285", {{"4..10", 10, 280}, {"10..20", 20, 270}}},
        {"C345", {{"2..10", 10, 335}, {"10..20", 20, 315}, {"20..40", 40, 300}}},
        {"C345K", {{"4..10", 10, 335}}},
        {"C375", {{"2..10", 10, 365}, {"10..20", 20, 345}, {"20..40", 40, 325}}},
    };
    return grades;
}

}  // namespace

const std::vector<std::string>& SteelGradeNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const TGrade& g : Grades()) n.emplace_back(g.Name);
        return n;
    }();
    return names;
}

std::string SteelGradeText(int grade)
{
    if (grade == kUserGrade) return kUserGradeText;
    if (grade < 0 || grade >= kGradeCount) return {};
    std::string text = "при:\r\nt, мм -- Ry, МПа:";
    for (const TRange& r : Grades()[static_cast<std::size_t>(grade)].Ranges)
        text += std::string("\r\n") + r.Text + "\t" + std::to_string(r.Ry);
    return text;
}

TUserRy CheckUserRy(long double value)
{
    if (!std::isfinite(value)) return {-1, "Ry должен быть > 10 МПа!"};
    const long double r = std::nearbyint(value);
    if (r < 10) return {-1, "Ry должен быть > 10 МПа!"};
    if (r > 1000) return {-1, "Ry должен быть < 1000 МПа!"};
    return {static_cast<std::int32_t>(r), {}};
}

std::int32_t GetRy(const TSteelChoice& steel, const TS& el)
{
    if (steel.Grade == kUserGrade) return CheckUserRy(steel.UserRy).Ry;
    if (steel.Grade < 0 || steel.Grade >= kGradeCount) {
        try {
            return StrToInt(steel.GradeText);
        } catch (const EConvertError&) {
            return -1;
        }
    }
    const Currency t = steel.Paired ? HalfOf(el.t) : el.t;
    for (const TRange& r : Grades()[static_cast<std::size_t>(steel.Grade)].Ranges)
        if (t.raw <= static_cast<std::int64_t>(r.UpperMM) * Currency::Scale) return r.Ry;
    return -1;
}

}  // namespace beam
