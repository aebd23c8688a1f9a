// The report as a word-processor document (OpenDocument text) and as a PDF,
// both written by Qt's own writers with the pictures inside the file.
#pragma once

#include <string>

#include "report/htmlexport.h"

namespace beam {

enum class DocExportResult { Ok, OutOfResources, WriteFailed };

// The document of the word-processor command: the heading, the eight
// captioned pictures (diagrams framed), the report and the closing lines.
// Messages go to `log`: the saved line, or the bold red reason of a failure.
// A failed write leaves an existing file as it was.
DocExportResult ExportOdt(const ExportRequest& req, const PictureRenderer& render, MessageLog& log);

// The HTML page's content on A4 pages with a text layer; no picture is split
// between pages, nor parted from its caption.
DocExportResult ExportPdf(const ExportRequest& req, const PictureRenderer& render, MessageLog& log);

}  // namespace beam
