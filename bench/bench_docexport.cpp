// The document and PDF exports of a typical task, its real report and eight
// pictures 800 px wide: each should take < 1 s.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <stdexcept>

#include "bench/typical_beams.h"
#include "graphics/scheme.h"
#include "report/docexport.h"
#include "report/report.h"
#include "report/reportpictures.h"

using namespace beam;

namespace {

struct Typical {
    TBeamTask task = bench::Typical();
    BeamAnalysis a;
    ExportRequest req;
    QTemporaryDir dir;
    Typical(const char* file)
    {
        MessageLog log;
        a.RunExecute(task, log);
        if (!a.Solution().AnalysisOK) throw std::logic_error("benchmark beam has no solution");
        req.Path = (dir.path() + "/" + file).toStdString();
        req.DataFileName = "typical.beam";
        req.LengthUnit = task.U.edL.txt;
        req.ForceUnit = task.U.edS.txt;
        req.ReportText = ReportPlainText(
            OutResult(TReportInput{task, a, TSteelChoice{}, true, false, "15.12.2026 10:00:00"}).Paragraphs);
        req.SchemeHeight = SchemeHeight(a);
    }
};

void Export(benchmark::State& state, const char* file,
            DocExportResult (*exporter)(const ExportRequest&, const PictureRenderer&, MessageLog&))
{
    const Typical t(file);
    const PictureRenderer render = ReportPictureRenderer(t.task, t.a, true);
    for (auto _ : state) {
        MessageLog log;
        if (exporter(t.req, render, log) != DocExportResult::Ok) state.SkipWithError(log.back().Text.c_str());
    }
    state.counters["report_lines"] =
        static_cast<double>(std::count(t.req.ReportText.begin(), t.req.ReportText.end(), '\n') + 1);
}

void BM_OdtExport(benchmark::State& state) { Export(state, "typical.odt", ExportOdt); }
BENCHMARK(BM_OdtExport)->Unit(benchmark::kMillisecond);

void BM_PdfExport(benchmark::State& state) { Export(state, "typical.pdf", ExportPdf); }
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond);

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
