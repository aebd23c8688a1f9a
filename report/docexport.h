// The report as a word-processor document (OpenDocument text) and as a PDF,
// both written by Qt's own writers with the pictures inside the file.
#pragma once

#include <string>

#include "report/htmlexport.h"

namespace beam {

struct DocExportRequest {
    std::string Path;          // full path of the ".odt" or ".pdf" file
    std::string DataFileName;  // the task file or "none"
    std::string LengthUnit;
    std::string ForceUnit;
    std::string ReportText;  // the report's lines joined by CR LF
    int SchemeHeight = 160;
    PictureSettings Pictures;
};

enum class DocExportResult { Ok, OutOfResources, WriteFailed };

// The document of the word-processor command: the heading, the eight
// captioned pictures (diagrams framed), the report and the closing lines.
// Messages go to `log`: the saved line, or the bold red reason of a failure.
// A failed write leaves an existing file as it was.
DocExportResult ExportOdt(const DocExportRequest& req, const PictureRenderer& render, MessageLog& log);

// The HTML page's content on A4 pages with a text layer; no picture is split
// between pages, nor parted from its caption.
DocExportResult ExportPdf(const DocExportRequest& req, const PictureRenderer& render, MessageLog& log);

}  // namespace beam
