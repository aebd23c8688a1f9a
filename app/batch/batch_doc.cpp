#include "app/batch/batch_doc.h"

#include <QFileInfo>

#include "app/batch/batch_design.h"
#include "app/batch/batch_html.h"
#include "graphics/scheme.h"
#include "report/docexport.h"
#include "report/reportpictures.h"

namespace beam {

namespace {

std::string AbsolutePath(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

using DocExporter = DocExportResult (*)(const ExportRequest&, const PictureRenderer&, MessageLog&);

int BatchDoc(const BatchRun& run, const std::string& path, DocExporter exporter, std::ostream& err)
{
    const TReport report = BatchReport(run.opts, run.steel, run.task, run.analysis, run.cases, run.verdict);
    ExportRequest req;
    req.Path = AbsolutePath(path);
    req.DataFileName = AbsolutePath(run.opts.file);
    req.LengthUnit = run.task.U.edL.txt;
    req.ForceUnit = run.task.U.edS.txt;
    req.ReportText = ReportPlainText(report.Paragraphs);
    req.SchemeHeight = SchemeHeight(run.analysis);
    // Without a verdict (no solution) the beam is not drawn as failed.
    const PictureRenderer render = ReportPictureRenderer(run.task, run.analysis, report.SectionOK.value_or(true));
    MessageLog log;
    const DocExportResult result = exporter(req, render, log);
    for (const Message& m : log)
        if (m.Style == MsgStyle::Error) err << m.Text << '\n';
    return result == DocExportResult::Ok ? 0 : 2;
}

}  // namespace

int BatchOdt(const BatchRun& run, std::ostream& err) { return BatchDoc(run, run.opts.odt, ExportOdt, err); }

int BatchPdf(const BatchRun& run, std::ostream& err) { return BatchDoc(run, run.opts.pdf, ExportPdf, err); }

int BatchExports(const BatchRun& run, std::ostream& err)
{
    const std::pair<const std::string*, int (*)(const BatchRun&, std::ostream&)> exports[] = {
        {&run.opts.html, BatchHtml}, {&run.opts.odt, BatchOdt}, {&run.opts.pdf, BatchPdf}};
    for (const auto& [path, exporter] : exports)
        if (!path->empty())
            if (const int status = exporter(run, err); status != 0) return status;
    return 0;
}

}  // namespace beam
