// The task analysed as its loads ask: by load cases when it has cases in
// use, else plainly. The results carry their levels, so that a check knows
// whether it reads one run or the design and characteristic levels and the
// envelope of live loads by span.
#pragma once

#include <memory>

#include "model/envelope.h"

namespace beam {

// A view of one analysis of the task: a plain run or a run by load cases.
class TTaskResults {
public:
    TTaskResults() = default;
    explicit TTaskResults(const BeamAnalysis& plain) : plain_(&plain) { }
    explicit TTaskResults(const TCaseAnalysis& cases) : cases_(&cases) { }

    // The run by load cases; null for a plain run.
    const TCaseAnalysis* Cases() const { return cases_; }
    // Every load at once: the plain run, or the design level with every span loaded.
    const BeamAnalysis& Design() const { return cases_ ? cases_->Design() : *plain_; }
    // A task by cases is solved only when both of its levels are.
    bool HasSolution() const { return cases_ ? cases_->HasSolution() : plain_ && plain_->HasSolution(); }
    // The extremes the strength and stiffness checks read.
    const TDiagramSet& Checked() const { return cases_ ? cases_->Checked() : plain_->Diagrams(); }

private:
    const BeamAnalysis* plain_ = nullptr;
    const TCaseAnalysis* cases_ = nullptr;
};

// The task is analysed by its load cases.
inline bool AnalysedByCases(const TBeamTask& task) { return CasesInUse(task.Cases); }

// One analysis of the task, owning its runs.
struct TTaskRun {
    BeamAnalysis Analysis;                       // the plain run, or the design level of the cases
    std::shared_ptr<const TCaseAnalysis> Cases;  // none for a task analysed plainly
    TTaskResults Results() const { return Cases ? TTaskResults(*Cases) : TTaskResults(Analysis); }
};

// Analyses `task` with its current section, plainly or by its load cases;
// the messages go to `log`.
TTaskRun AnalyseTask(const TBeamTask& task, MessageLog& log);

}  // namespace beam
