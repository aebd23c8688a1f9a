// Any bytes given to the task file reader must end either in a task that
// the analysis can run and the writer can write back, or in a read error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/files/taskfile.h"
#include "model/envelope.h"
#include "model/limits.h"
#include "model/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace beam;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (char sep : {',', '.'}) {
        TBeamTask task;
        task.U.decSep = sep;
        try {
            TaskFromLines(SplitLines(DecodeCp1251(bytes)), task);
        } catch (const std::exception&) {
            continue;
        }
        // Only what the program itself could have written is taken.
        if (task.L < kMinBeamLength || task.L > kMaxBeamLength || task.E < kMinE || task.E > kMaxE ||
            task.Progib < kMinProgib || task.Progib > kMaxProgib || task.gC.raw < kMinGCRaw ||
            task.gC.raw > kMaxGCRaw || (task.FSgn != 1 && task.FSgn != -1) || task.LeftFix < 0 || task.LeftFix > 2 ||
            task.RightFix < 0 || task.RightFix > 2 ||
            task.Supports.size() + task.Hinges.size() > static_cast<std::size_t>(kMaxSupportsAndHinges) ||
            task.Loads.size() > static_cast<std::size_t>(kMaxLoads))
            std::abort();
        for (const auto* list : {&task.Supports, &task.Hinges})
            for (const TNumText& item : *list) {
                const std::int32_t x = CoordMM(task.U, item);
                if (x <= 0 || x >= task.L) std::abort();
            }

        MessageLog log;
        BeamAnalysis analysis;
        analysis.RunExecute(task, log);
        for (int k = 0; k < kEpurCount && analysis.HasSolution(); ++k) {
            (void)analysis.Calc(static_cast<TEpurKind>(k), task.L / 2);
            // Every result stands on the beam.
            const TExtreme& e = analysis.Diagrams().Extremes[static_cast<std::size_t>(k)];
            if (e.Max.x < 0 || e.Max.x > task.L || e.Min.x < 0 || e.Min.x > task.L) std::abort();
        }

        // A task by load cases: its levels and envelope stand on the beam too.
        if (CasesInUse(task.Cases)) {
            TCaseAnalysis cases;
            cases.Run(task, task.CurrentElement, log);
            for (int k = 0; k < kEpurCount && cases.HasSolution(); ++k) {
                const TExtreme& e = cases.Checked().Extremes[static_cast<std::size_t>(k)];
                if (e.Max.x < 0 || e.Max.x > task.L || e.Min.x < 0 || e.Min.x > task.L) std::abort();
            }
        }

        // What was read must survive a write and a second read unchanged.
        const std::vector<std::string> written = TaskToLines(task);
        TBeamTask again = task;
        try {
            TaskFromLines(SplitLines(DecodeCp1251(EncodeCp1251(JoinCrLf(written)))), again);
        } catch (const std::exception&) {
            std::abort();
        }
        if (EncodeCp1251(JoinCrLf(TaskToLines(again))) != EncodeCp1251(JoinCrLf(written))) std::abort();
    }
    return 0;
}
