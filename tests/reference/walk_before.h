// The evaluation walk of the diagrams in its earlier, several-pass form; not
// used by the programs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/diagrams.h"

namespace beam::before {

struct TPointValues {
    std::vector<TSwchPoint>& Points;
    std::vector<TBaseValues>& Values;
};

using TBaseAt = std::function<TBaseValues(std::int32_t)>;
using TBaseWalk = std::function<void(std::int32_t, std::size_t& hint, TBaseValues& out)>;

void AddSamplesAndZeros(TPointValues pv, const std::vector<std::int32_t>& samples, const TStiffness& s,
                        const TBaseWalk& walk, const TBaseAt& at);

bool ExtremesOf(TPointValues pv, const TStiffness& s, std::int32_t FSgn, std::int32_t L,
                const std::vector<std::int32_t>& supports, TDiagramSet& out);

}  // namespace beam::before
