#include "model/caseedit.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace beam {

int LoadsInCase(const TBeamTask& task, int k)
{
    int n = 0;
    for (const LoadRow& r : task.Loads) n += r.Case == k ? 1 : 0;
    return n;
}

TCaseListError CheckCaseList(const TLoadCases& cases)
{
    using F = TCaseListError::Field;
    std::set<std::string> names;
    for (std::size_t i = 0; i < cases.List.size(); ++i) {
        const TLoadCase& c = cases.List[i];
        const int row = static_cast<int>(i);
        const std::string which = "Нагружение " + std::to_string(i + 1);
        // The file keeps one name a line, and the load table tells cases apart by name.
        if (c.Name.find_first_not_of(" \t") == std::string::npos) return {which + ": не задано название", row, F::Name};
        if (!names.insert(c.Name).second) return {which + ": название \"" + c.Name + "\" уже есть", row, F::Name};
        if (std::string e = CheckGammaF(c.GammaF); !e.empty())
            return {which + " \"" + c.Name + "\": " + e, row, F::GammaF};
        if (std::string e = CheckPsi(c.Psi); !e.empty()) return {which + " \"" + c.Name + "\": " + e, row, F::Psi};
    }
    if (std::string e = CheckGammaF(cases.OwnWeightGammaF); !e.empty()) return {"Собственный вес: " + e, -1, F::GammaF};
    return {};
}

void ReplaceCases(TBeamTask& task, const TLoadCases& cases, const std::vector<int>& from)
{
    if (const TCaseListError e = CheckCaseList(cases); !e.Text.empty()) throw std::invalid_argument(e.Text);
    if (from.size() != cases.List.size()) throw std::invalid_argument("нагружения: список не согласован");
    const int old = static_cast<int>(task.Cases.List.size());
    // Without cases every load sits in case 0, which becomes the first one given.
    std::vector<int> to(static_cast<std::size_t>(std::max(old, 1)), 0);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i] < -1 || from[i] >= old) throw std::invalid_argument("нагружения: список не согласован");
        if (from[i] >= 0) to[static_cast<std::size_t>(from[i])] = static_cast<int>(i);
    }
    task.Cases = cases;
    for (LoadRow& r : task.Loads)
        r.Case = r.Case >= 0 && static_cast<std::size_t>(r.Case) < to.size() ? to[static_cast<std::size_t>(r.Case)] : 0;
}

}  // namespace beam
