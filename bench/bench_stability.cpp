// The overall stability check: per report of the typical beam it should add
// at most a few milliseconds, and the selection over a whole catalogue with
// it should stay interactive. Each is timed beside the same work without it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "bench/typical_beams.h"
#include "design/selection.h"
#include "design/sortament.h"
#include "design/stability.h"

using namespace beam;

namespace {

aTAllSort Catalogues()
{
    aTAllSort all;
    MessageLog log;
    if (!LoadSortaments(BEAM_SORTAMENT_DIR, all, log) || all.size() < 2) throw std::runtime_error("no catalogues");
    return all;
}

// The typical beam (three spans, a hinge, mixed loads) on 26Б2.
void BM_StabilityCheckTypical(benchmark::State& state)
{
    TBeamTask task = bench::Typical();
    const aTAllSort all = Catalogues();
    task.CurrentElement = all.at(1).Sort.at(12);
    BeamAnalysis a;
    MessageLog log;
    a.RunExecute(task, log);
    if (!a.HasSolution() || !task.CurrentElement.Weak.Has()) throw std::logic_error("benchmark beam not checkable");
    for (auto _ : state) {
        const TStabilityCheck c = CheckStability(StabilityInputOf(a, task.Restraint, 240, task.gC));
        benchmark::DoNotOptimize(c.Ratio);
    }
}

// 32 spans of 6 m held at their third points, a uniform load and the own
// weight on 26Б2: 96 parts of one whole-beam eigenproblem.
void BM_StabilityCheck32Spans(benchmark::State& state)
{
    TBeamTask task = bench::BaseTask(32 * 6000);
    const aTAllSort all = Catalogues();
    task.CurrentElement = all.at(1).Sort.at(12);
    task.Restraint.Kind = TRestraintKind::AtPoints;
    for (int i = 0; i < 32; ++i) {
        if (i > 0) AddSupport(task, 6000 * i);
        task.Restraint.Points.push_back(6000 * i + 2000);
        task.Restraint.Points.push_back(6000 * i + 4000);
    }
    AddLoad(task, TNagrType::ntQ, -10, -10, 0, task.L);
    BeamAnalysis a;
    MessageLog log;
    a.RunExecute(task, log);
    if (!a.HasSolution() || !task.CurrentElement.Weak.Has()) throw std::logic_error("benchmark beam not checkable");
    for (auto _ : state) {
        const TStabilityCheck c = CheckStability(StabilityInputOf(a, task.Restraint, 240, task.gC));
        benchmark::DoNotOptimize(c.Ratio);
    }
}

// The selection over the largest catalogue (37 elements of series Б) for a
// load that takes it far down the list, with and without the check.
void Select(benchmark::State& state, TRestraintKind kind)
{
    const aTAllSort all = Catalogues();
    const TAllSort& catalogue = *std::max_element(
        all.begin(), all.end(), [](const TAllSort& a, const TAllSort& b) { return a.Sort.size() < b.Sort.size(); });
    TBeamTask t;
    t.L = 12000;
    t.SelfWeight = true;
    AddSupport(t, 6000);
    AddLoad(t, TNagrType::ntQ, -40, -40, 0, 12000);
    t.Restraint.Kind = kind;
    TSteelChoice steel;
    steel.Grade = 1;
    BeamAnalysis a;
    for (auto _ : state) {
        const TSelection s = SelectSection(t, catalogue, steel, "C245", a);
        benchmark::DoNotOptimize(s.GridRow);
    }
}
void BM_SelectionWithStability(benchmark::State& s) { Select(s, TRestraintKind::AtSupports); }
void BM_SelectionWithoutStability(benchmark::State& s) { Select(s, TRestraintKind::Continuous); }

}  // namespace

BENCHMARK(BM_StabilityCheckTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StabilityCheck32Spans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionWithStability)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionWithoutStability)->Unit(benchmark::kMillisecond);
