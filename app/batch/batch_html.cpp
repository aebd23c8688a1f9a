#include "app/batch/batch_html.h"

#include <QDir>
#include <QFileInfo>

#include "app/batch/batch_design.h"
#include "graphics/scheme.h"
#include "report/reportpictures.h"

namespace beam {

int BatchHtml(const BatchRun& run, std::ostream& err)
{
    const TReport report = BatchReport(run.opts, run.steel, run.task, run.analysis, run.cases, run.verdict);
    ExportRequest req;
    req.Path = QFileInfo(QString::fromStdString(run.opts.html)).absoluteFilePath().toStdString();
    req.DataFileName = QFileInfo(QString::fromStdString(run.opts.file)).absoluteFilePath().toStdString();
    req.LengthUnit = run.task.U.edL.txt;
    req.ForceUnit = run.task.U.edS.txt;
    req.ReportText = ReportPlainText(report.Paragraphs);
    req.SchemeHeight = SchemeHeight(run.analysis);
    // Without a verdict (no solution) the beam is not drawn as failed.
    const PictureRenderer render = ReportPictureRenderer(run.task, run.analysis, report.SectionOK.value_or(true));
    MessageLog log;
    std::string error;
    const HtmlExportResult result = ExportHtml(req, render, log, error);
    for (const Message& m : log)
        if (m.Style == MsgStyle::Error) err << m.Text << '\n';
    switch (result) {
    case HtmlExportResult::Ok: return 0;
    case HtmlExportResult::FolderFailed: err << error << '\n'; return 2;
    case HtmlExportResult::PageFailed: err << "Невозможно сохранить отчёт: " << error << '\n'; return 2;
    case HtmlExportResult::OutOfResources: return 2;
    }
    return 2;
}

}  // namespace beam
