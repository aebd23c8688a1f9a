// The analysis runs after every edit and every drop of a dragged element.
// Each beam is timed with today's evaluation and, beside it, with the frozen
// evaluation that walked every load at every point.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/reference/reference_analysis.h"
#include "bench/typical_beams.h"
#include "model/analysis.h"

using namespace beam;

namespace {

template <class Analysis> void RunAnalysis(benchmark::State& state, const TBeamTask& task)
{
    Analysis a;
    MessageLog log;
    a.RunExecute(task, log);
    if (!a.HasSolution()) throw std::logic_error("benchmark beam has no solution");
    for (auto _ : state) {
        log.clear();
        a.RunExecute(task, log);
        benchmark::ClobberMemory();
    }
}

const TBeamTask& TypicalBeam()
{
    static const TBeamTask t = bench::Typical();
    return t;
}
const TBeamTask& LargeBeam()
{
    static const TBeamTask t = bench::Large();
    return t;
}
const TBeamTask& ThousandLoads()
{
    static const TBeamTask t = bench::ThousandLoads();
    return t;
}

void BM_AnalysisTypical(benchmark::State& s) { RunAnalysis<BeamAnalysis>(s, TypicalBeam()); }
void BM_AnalysisTypical_Before(benchmark::State& s) { RunAnalysis<reference::ReferenceAnalysis>(s, TypicalBeam()); }
void BM_AnalysisLarge(benchmark::State& s) { RunAnalysis<BeamAnalysis>(s, LargeBeam()); }
void BM_AnalysisLarge_Before(benchmark::State& s) { RunAnalysis<reference::ReferenceAnalysis>(s, LargeBeam()); }
void BM_Analysis1000Loads(benchmark::State& s) { RunAnalysis<BeamAnalysis>(s, ThousandLoads()); }
void BM_Analysis1000Loads_Before(benchmark::State& s) { RunAnalysis<reference::ReferenceAnalysis>(s, ThousandLoads()); }

}  // namespace

BENCHMARK(BM_AnalysisTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisTypical_Before)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisLarge_Before)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis1000Loads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis1000Loads_Before)->Unit(benchmark::kMillisecond);
