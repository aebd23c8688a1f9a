// What the main window's views show: the task, its last analysis and report,
// and the view switches. The main window owns it; the views only read it.
#pragma once

#include "graphics/epur.h"
#include "model/analysis.h"
#include "report/report.h"

namespace beam {

// The "&Вид" switches and the moment sign convention of the options grid.
struct TViewSwitches {
    bool ShowF = true;         // "Сосредоточенные силы"
    bool ShowM = true;         // "Крутящие моменты"
    bool ShowQ = true;         // "Распределённые нагрузки"
    bool Hatch = true;         // "Штриховку в эпюрах"
    bool ShortReport = false;  // "Коротко/Целиком"
    int MomentSign = mcBuild;  // "Волокна эпюры М": -1 "++ (build)", +1 "-- (mech)"
};

struct TDocument {
    TBeamTask Task;
    BeamAnalysis Analysis;  // the last run for Task
    TReport Report;         // the last report: the pane and every export show it
    bool SectionOK = false;
    TViewSwitches View;

    EpurOptions DrawOptions() const { return EpurOptions{View.MomentSign, View.Hatch}; }
};

}  // namespace beam
