// What the calculator's views show: the task, its last analysis and report,
// and the view switches. The task document owns it; the views only read it.
#pragma once

#include <memory>

#include "design/verdict.h"
#include "model/analysis.h"
#include "model/envelope.h"
#include "report/report.h"

namespace beam {

// What the diagrams of a task by load cases show: the design level, the
// characteristic one, or the envelope the checks read (two curves, the band
// between them hatched).
enum class TDiagramLevel { Design, Characteristic, Envelope };

// The "&Вид" switches and the moment sign convention of the options grid.
struct TViewSwitches {
    bool ShowF = true;         // "Сосредоточенные силы"
    bool ShowM = true;         // "Крутящие моменты"
    bool ShowQ = true;         // "Распределённые нагрузки"
    bool Hatch = true;         // "Штриховку в эпюрах"
    bool ShortReport = false;  // "Коротко/Целиком"
    int MomentSign = -1;       // "Волокна эпюры М": -1 "++ (build)", +1 "-- (mech)"
    // What the diagrams show; a task without cases has one level.
    TDiagramLevel Level = TDiagramLevel::Design;
};

struct TDocument {
    TBeamTask Task;
    // The last run for Task; of a task by load cases, its design level.
    BeamAnalysis Analysis;
    // The last run by load cases; none for a task without them.
    std::shared_ptr<const TCaseAnalysis> Cases;
    // The verdict on the section from the last analysis: the report, the
    // status mark and the scheme read it.
    TVerdict Verdict;
    TReport Report;          // the last report, written from Verdict: the pane and every export show it
    bool SectionOK = false;  // the last status mark the verdict gave
    TViewSwitches View;
};

// The analysis whose curve the diagrams draw at the level shown.
inline const BeamAnalysis& DrawnAnalysis(const TDocument& doc)
{
    if (doc.Cases && doc.View.Level == TDiagramLevel::Characteristic) return doc.Cases->Characteristic();
    return doc.Analysis;
}

// The envelope the diagrams draw instead of one curve; none at the other levels.
inline const TCaseAnalysis* DrawnEnvelope(const TDocument& doc)
{
    return doc.Cases && doc.View.Level == TDiagramLevel::Envelope ? doc.Cases.get() : nullptr;
}

}  // namespace beam
