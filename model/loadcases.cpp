#include "model/loadcases.h"

namespace beam {

const char* CaseKindText(TCaseKind k)
{
    switch (k) {
    case TCaseKind::Permanent: return "постоянная";
    case TCaseKind::LongTerm: return "временная длительная";
    case TCaseKind::ShortTerm: return "кратковременная";
    }
    return "";
}

bool CasesInUse(const TLoadCases& c) { return !c.List.empty() || c.OwnWeightGammaF.raw != Currency::Scale; }

bool AnyBySpan(const TLoadCases& c)
{
    for (const TLoadCase& k : c.List)
        if (k.BySpan) return true;
    return false;
}

std::string CheckGammaF(Currency gammaF)
{
    // Below 1 a design load would be smaller than its characteristic value.
    if (gammaF.raw < Currency::Scale) return "коэффициент надёжности по нагрузке γf = " + CurrToStr(gammaF, ',') + " < 1";
    // Far beyond any code's factor: a typing slip, not a load.
    if (gammaF.raw > 10 * Currency::Scale) return "коэффициент надёжности по нагрузке γf = " + CurrToStr(gammaF, ',') + " > 10";
    return {};
}

std::string CheckPsi(Currency psi)
{
    if (psi.raw <= 0 || psi.raw > Currency::Scale)
        return "коэффициент сочетаний ψ = " + CurrToStr(psi, ',') + " вне пределов (0; 1]";
    return {};
}

std::string CheckLoadCase(const TLoadCase& c)
{
    std::string e = CheckGammaF(c.GammaF);
    if (e.empty()) e = CheckPsi(c.Psi);
    return e;
}

long double CaseFactor(const TLoadCase& c, TValueLevel level)
{
    return level == TValueLevel::Design ? c.GammaF.Value() * c.Psi.Value() : 1.0L;
}

long double OwnWeightFactor(const TLoadCases& c, TValueLevel level)
{
    return level == TValueLevel::Design ? c.OwnWeightGammaF.Value() : 1.0L;
}

}  // namespace beam
