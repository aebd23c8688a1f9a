// Any bytes given to the task file reader must end either in a task that
// the analysis can run and the writer can write back, or in a read error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/files/taskfile.h"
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
        MessageLog log;
        BeamAnalysis analysis;
        analysis.RunExecute(task, log);
        for (int k = 0; k < kEpurCount && analysis.HasSolution(); ++k)
            (void)analysis.Calc(static_cast<TEpurKind>(k), task.L / 2);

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
