// Repainting the scheme and the seven diagrams happens after every edit and
// while an element is dragged: a typical beam at 1000 px should take < 20 ms.
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

#include "bench/typical_beams.h"
#include "graphics/epur.h"
#include "graphics/painter_canvas.h"
#include "graphics/scheme.h"
#include "report/reportpictures.h"

using namespace beam;

namespace {

struct Scene {
    TBeamTask task = bench::Typical();
    BeamAnalysis a;
    SchemePictures pics = LoadSchemePictures();
    Scene()
    {
        MessageLog log;
        a.RunExecute(task, log);
        if (!a.Solution().AnalysisOK) throw std::logic_error("benchmark beam has no solution");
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
    state.counters["points"] = static_cast<double>(scene.a.Diagrams().SwchPoints.size());
}
BENCHMARK(BM_RepaintAllQImage)->Unit(benchmark::kMillisecond);

// The whole HTML export of a typical task: eight JPEG pictures and the page.
void BM_HtmlExport(benchmark::State& state)
{
    const Scene scene;
    QTemporaryDir dir;
    ExportRequest req;
    req.Path = (dir.path() + "/typical.htm").toStdString();
    req.DataFileName = "typical.beam";
    req.LengthUnit = scene.task.U.edL.txt;
    req.ForceUnit = scene.task.U.edS.txt;
    req.ReportText = std::string(3000, 'x');
    req.SchemeHeight = SchemeHeight(scene.a);
    const PictureRenderer render = ReportPictureRenderer(scene.task, scene.a, true);
    for (auto _ : state) {
        MessageLog log;
        std::string error;
        if (ExportHtml(req, render, log, error) != HtmlExportResult::Ok) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_HtmlExport)->Unit(benchmark::kMillisecond);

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
