// Batch mode: the catalogues, the section selection, the check and the report.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/batch/batchoptions.h"
#include "app/batch/jsonwriter.h"
#include "design/selection.h"
#include "design/steel.h"
#include "report/report.h"

namespace beam {

// The folder of the catalogues: --sortaments DIR, or "Sortament" beside the executable.
std::string BatchSortamentFolder(const BatchOptions& opts);

// The grade of --steel (a name of the grade list) with --ry for "Польз.";
// false with `error` set when the grade is unknown or the user value refused.
bool BatchSteelChoice(const BatchOptions& opts, TSteelChoice& steel, std::string& error);

struct BatchSelected {
    bool ran = false;
    int index = -1;  // of the chosen element in its catalogue, -1 when none fits
    std::string El;
    TUtilization trail;  // every element of the catalogue checked, for --json
};

// Loads the catalogues, runs the selection over the chosen one and makes the
// chosen element (or, when none fits, the last) the current section, then
// recomputes. Tells which element was chosen or why none was. Returns the exit
// status so far: 0, 1 when nothing fits or the selection failed, 2 for an
// unknown catalogue.
int RunBatchSelection(const BatchOptions& opts, const TSteelChoice& steel, TBeamTask& task, BeamAnalysis& analysis,
                      MessageLog& log, BatchSelected& selected, std::ostream& out, std::ostream& err);

// The report of the batch run, written from `verdict` (judged here when none is given).
TReport BatchReport(const BatchOptions& opts, const TSteelChoice& steel, const TBeamTask& task,
                    const BeamAnalysis& analysis, const TCaseAnalysis* cases = nullptr,
                    const TVerdict* verdict = nullptr);

// The plain text of the report (catalogues loaded from the batch folder count
// as the "catalogues are loaded" state), CR LF line ends.
void WriteBatchReport(std::ostream& out, const BatchOptions& opts, const TSteelChoice& steel, const TBeamTask& task,
                      const BeamAnalysis& analysis, const TCaseAnalysis* cases = nullptr,
                      const TVerdict* verdict = nullptr);

// "check": {Ry, sigma, tau, S, f, nAct, sectionOK} of the verdict on the current section and
// "stability", both null without a solution.
void WriteCheckJson(JsonWriter& j, const TVerdict& verdict, const TBeamTask& task);
// "selected": {El, index} or null.
void WriteSelectedJson(JsonWriter& j, const BatchSelected& selected);

}  // namespace beam
