// Load cases: each load of the task belongs to one; a case says how its
// loads enter the two load levels (design: value * gammaF * psi; the
// characteristic level takes them at face value) and whether a live load is
// placed span by span.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/units.h"

namespace beam {

enum class TCaseKind { Permanent = 0, LongTerm = 1, ShortTerm = 2 };
constexpr int kCaseKindCount = 3;
// "постоянная", "временная длительная", "кратковременная".
const char* CaseKindText(TCaseKind k);

struct TLoadCase {
    std::string Name;
    TCaseKind Kind = TCaseKind::Permanent;
    Currency GammaF = Currency::FromRaw(Currency::Scale);  // load factor, >= 1
    Currency Psi = Currency::FromRaw(Currency::Scale);     // combination factor, 0 < psi <= 1
    bool BySpan = false;  // a live load whose spans are loaded one by one as they do most harm
    friend bool operator==(const TLoadCase&, const TLoadCase&) = default;
};

struct TLoadCases {
    // Empty: every load in one implicit permanent case with gammaF = psi = 1.
    std::vector<TLoadCase> List;
    // The own weight is a permanent case of its own, psi = 1.
    Currency OwnWeightGammaF = Currency::FromRaw(Currency::Scale);
    friend bool operator==(const TLoadCases&, const TLoadCases&) = default;
};

// False for a task that has no cases and an own weight at face value: its
// results are those of the plain analysis, to the last bit.
bool CasesInUse(const TLoadCases& c);
bool AnyBySpan(const TLoadCases& c);

// Why a case's values are refused, empty when they are fine.
std::string CheckGammaF(Currency gammaF);
std::string CheckPsi(Currency psi);
std::string CheckLoadCase(const TLoadCase& c);

enum class TValueLevel { Design, Characteristic };
// What a load of the case is multiplied by at the level.
long double CaseFactor(const TLoadCase& c, TValueLevel level);
long double OwnWeightFactor(const TLoadCases& c, TValueLevel level);

}  // namespace beam
