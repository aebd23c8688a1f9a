// Random beams for invariants over many tasks: spans, end fixings, point and
// distributed loads, the lateral restraint and, on request, load cases with
// a live load placed span by span. Every value round-trips through a task file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/task.h"

namespace beam {

struct TRandomTaskShape {
    bool Cases = false;  // a permanent and a live case, each load in one of them
};

inline TBeamTask RandomDesignTask(std::mt19937& rng, const TS& section, TRandomTaskShape shape = {})
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    TBeamTask t;
    t.U.decSep = '.';
    t.L = 100 * uni(30, 150);
    // Stable fixings only: a free end needs a clamp or a support elsewhere.
    const int fixing = uni(0, 3);
    t.LeftFix = fixing == 0 ? 1 : fixing == 1 ? 0 : fixing == 2 ? 0 : 1;
    t.RightFix = fixing == 0 ? 1 : fixing == 1 ? 1 : fixing == 2 ? 2 : 2;
    std::vector<std::int32_t> supports;
    const int count = fixing == 3 ? uni(1, 2) : uni(0, 2);
    for (int i = 0; i < count; ++i) {
        const std::int32_t x = 100 * uni(5, t.L / 100 - 5);
        if (std::none_of(supports.begin(), supports.end(), [x](std::int32_t s) { return std::abs(s - x) < 1000; }))
            supports.push_back(x);
    }
    for (const std::int32_t x : supports) AddSupport(t, x);
    t.SelfWeight = uni(0, 1) == 1;
    t.CurrentElement = section;
    t.gC = Currency::FromValue(uni(0, 2) == 0 ? 1.0L : uni(0, 1) ? 0.9L : 0.8L);
    t.Progib = uni(0, 1) ? 250 : 200;
    const int restraint = uni(0, 5);
    t.Restraint.Kind = restraint == 0 ? TRestraintKind::Continuous
        : restraint == 1              ? TRestraintKind::AtPoints
                                      : TRestraintKind::AtSupports;
    if (t.Restraint.Kind == TRestraintKind::AtPoints) t.Restraint.Points = {100 * uni(5, t.L / 100 - 5)};
    t.Restraint.Level = static_cast<TLoadLevel>(uni(0, 2));

    std::vector<std::int32_t> bounds{0};
    std::sort(supports.begin(), supports.end());
    bounds.insert(bounds.end(), supports.begin(), supports.end());
    bounds.push_back(t.L);
    for (int i = uni(1, 4); i > 0; --i) {
        if (uni(0, 1)) {
            AddLoad(t, TNagrType::ntF, -uni(5, 120), 0, 100 * uni(1, t.L / 100 - 1), 0);
        } else {
            // Over one span or over the whole beam; trapezoids now and then.
            const int span = uni(-1, static_cast<int>(bounds.size()) - 2);
            const std::int32_t a = span < 0 ? 0 : bounds[static_cast<std::size_t>(span)];
            const std::int32_t b = span < 0 ? t.L : bounds[static_cast<std::size_t>(span) + 1];
            const int qn = uni(2, 40);
            if (uni(0, 3))
                AddLoad(t, TNagrType::ntQ, -qn, 0, a, b);
            else
                AddLoad(t, TNagrType::ntQtr, -qn, -uni(2, 40), a, b);
        }
    }
    if (shape.Cases) {
        const bool bySpan = uni(0, 2) > 0 && bounds.size() > 2;
        t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Currency::FromValue(1.1L), Currency::FromValue(1), false},
                        {"Полезная", TCaseKind::LongTerm, Currency::FromValue(1.2L),
                         Currency::FromValue(uni(0, 1) ? 1.0L : 0.95L), bySpan}};
        t.Cases.OwnWeightGammaF = Currency::FromValue(uni(0, 1) ? 1.05L : 1.1L);
        for (LoadRow& row : t.Loads) row.Case = uni(0, 1);
    }
    return t;
}

}  // namespace beam
