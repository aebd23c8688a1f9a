// The analysis runs after every edit and every drop of a dragged element:
// a typical beam should take well under 100 us, a large one under 20 ms.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/typical_beams.h"
#include "model/analysis.h"

using namespace beam;
using beam::bench::Large;
using beam::bench::Typical;

namespace {

void RunAnalysis(benchmark::State& state, const TBeamTask& task)
{
    BeamAnalysis a;
    MessageLog log;
    a.RunExecute(task, log);
    if (!a.Solution().AnalysisOK) throw std::logic_error("benchmark beam has no solution");
    for (auto _ : state) {
        log.clear();
        a.RunExecute(task, log);
        benchmark::DoNotOptimize(a.Diagrams().Extremes);
    }
    state.counters["points"] = static_cast<double>(a.Diagrams().SwchPoints.size());
}

void BM_AnalysisTypical(benchmark::State& state) { RunAnalysis(state, Typical()); }
void BM_AnalysisLarge(benchmark::State& state) { RunAnalysis(state, Large()); }

}  // namespace

BENCHMARK(BM_AnalysisTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisLarge)->Unit(benchmark::kMillisecond);
