#include "model/taskresults.h"

namespace beam {

TTaskRun AnalyseTask(const TBeamTask& task, MessageLog& log)
{
    TTaskRun run;
    if (AnalysedByCases(task)) {
        auto cases = std::make_shared<TCaseAnalysis>();
        cases->Run(task, task.CurrentElement, log);
        // The diagrams and the reactions show the design level.
        run.Analysis = cases->Design();
        run.Cases = std::move(cases);
    } else {
        run.Analysis.RunExecute(task, log);
    }
    return run;
}

}  // namespace beam
