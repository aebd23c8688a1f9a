// The catalogues shipped in Sortament/, read once per test program; the
// including target defines BEAM_SORTAMENT_DIR.
#pragma once

#include "design/sortament.h"

namespace beam {

inline const aTAllSort& ShippedCatalogues()
{
    static const aTAllSort all = [] {
        aTAllSort a;
        MessageLog log;
        LoadSortaments(BEAM_SORTAMENT_DIR, a, log);
        return a;
    }();
    return all;
}

}  // namespace beam
