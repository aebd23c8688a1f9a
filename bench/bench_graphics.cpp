// Repainting the scheme and the seven diagrams happens after every edit and
// while an element is dragged: a typical beam at 1000 px should take < 20 ms.
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <stdexcept>

#include "graphics/epur.h"
#include "graphics/painter_canvas.h"
#include "graphics/scheme.h"

using namespace beam;

namespace {

// The typical beam of the analysis benchmark: 3 spans, 1 hinge, 10 loads.
TBeamTask Typical()
{
    TBeamTask t;
    t.L = 15000;
    t.U.decSep = ',';
    t.SelfWeight = true;
    t.CurrentElement = {"Двутавры", "30", Currency::FromValue(36.5L), Currency::FromValue(7080),
                        Currency::FromValue(472), Currency::FromValue(268), Currency::FromValue(6.5L)};
    t.LeftFix = 0;
    t.RightFix = 1;
    AddSupport(t, 5000);
    AddSupport(t, 10000);
    AddHinge(t, 6250);
    AddLoad(t, TNagrType::ntF, -20, 0, 2500, 0);
    AddLoad(t, TNagrType::ntF, -15, 0, 7500, 0);
    AddLoad(t, TNagrType::ntF, -10, 0, 12500, 0);
    AddLoad(t, TNagrType::ntM, 8, 0, 4000, 0);
    AddLoad(t, TNagrType::ntM, -5, 0, 11000, 0);
    AddLoad(t, TNagrType::ntQ, -10, -10, 0, 15000);
    AddLoad(t, TNagrType::ntQ, -4, -4, 5000, 10000);
    AddLoad(t, TNagrType::ntQtr, -2, -6, 0, 5000);
    AddLoad(t, TNagrType::ntQtr, -6, 0, 10000, 15000);
    AddLoad(t, TNagrType::ntQtr, 0, -3, 3000, 9000);
    return t;
}

struct Scene {
    TBeamTask task = Typical();
    BeamAnalysis a;
    SchemePictures pics = LoadSchemePictures();
    Scene()
    {
        MessageLog log;
        a.RunExecute(task, log);
        if (!a.Solution.AnalysisOK) throw std::logic_error("benchmark beam has no solution");
    }
};

constexpr int kWidth = 1000;

void BM_RepaintAllQImage(benchmark::State& state)
{
    const Scene scene;
    QImage scheme = WhiteImage(kWidth, SchemeHeight(scene.a));
    std::vector<QImage> epurs(kEpurCount, WhiteImage(kWidth, kWidth / 3));
    const Rect rs{0, 0, kWidth, scheme.height()}, re{0, 0, kWidth, kWidth / 3};
    for (auto _ : state) {
        scheme.fill(Qt::white);
        {
            QPainter p(&scheme);
            p.setFont(ExportFont());
            PainterCanvas c(p);
            PaintScheme(c, rs, SchemeInput{scene.task, scene.a, false, scene.pics}, false);
        }
        for (int k = 0; k < kEpurCount; ++k) {
            epurs[k].fill(Qt::white);
            QPainter p(&epurs[k]);
            p.setFont(ExportFont());
            PainterCanvas c(p);
            DoPaintEpur(c, re, EpurBoxName(static_cast<TEpurKind>(k)), true,
                        EpurInput{scene.task, scene.a, scene.pics.ZeroPoint, {}});
        }
        benchmark::DoNotOptimize(scheme.constBits());
    }
    state.counters["points"] = static_cast<double>(scene.a.Diagrams.SwchPoints.size());
}
BENCHMARK(BM_RepaintAllQImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the texts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
