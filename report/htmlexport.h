// The report as one HTML page with eight JPEG pictures in a folder beside it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "model/analysis.h"

namespace beam {

struct PictureSettings {
    int BMPWidth = 800;
    int JPGCompQ = 80;
    std::string IsEpColor = "true";  // any other text gives grey-scale pictures
};

// The pictures in the order they are written; the page shows deflection first.
enum class ReportPicture { Scheme, Ugol, Progib, M, Q, N, K, S };
inline constexpr int kReportPictureCount = 8;
const char* PictureFileName(ReportPicture p);  // "beam.jpg", "ugol.jpg", ...

// A figure of the report: its caption and picture, in the order shown.
struct ReportFigure {
    std::string Caption;
    ReportPicture Picture;
};
// Scheme, deflection, rotation, moment, shear, normal, tangential, resultant.
std::vector<ReportFigure> ReportFigures(const std::string& lengthUnit, const std::string& forceUnit);

// Draws one picture at the given size; a null image means the drawing ran
// out of graphic resources.
using PictureRenderer = std::function<QImage(ReportPicture, int width, int height)>;

struct HtmlPageInput {
    std::string PageName;       // the page's file name without folder
    std::string PictureFolder;  // the picture folder's own name
    std::string DataFileName;   // the task file or "none"
    std::string LengthUnit;
    std::string ForceUnit;
    std::string ReportText;  // the report's lines joined by CR LF
    int BMPWidth = 800;
    int JPGCompQ = 80;
};

// The page as one line (without its CR LF), UTF-8. Texts from the task and
// the report are escaped, so a "<" in them shows as "<" and cannot become markup.
std::string HtmlPage(const HtmlPageInput& in);

// The picture as the exports keep it: JPEG with the quality and colour
// setting. False when the encoder fails.
bool EncodeJpeg(const QImage& image, const PictureSettings& s, QByteArray& jpeg);

// Encodes as JPEG with the quality and colour setting and writes the file (an
// empty name: puts the decoded picture on the clipboard); on failure logs the
// bold red message and returns false.
bool SaveBitmapJPG(const QImage& image, const std::string& file, const PictureSettings& s, MessageLog& log);

// What every export of the report takes. The scheme height follows the
// task; every diagram is BMPWidth / 3 high.
struct ExportRequest {
    std::string Path;          // full path of the page, document or PDF
    std::string DataFileName;  // the task file or "none"
    std::string LengthUnit;
    std::string ForceUnit;
    std::string ReportText;
    int SchemeHeight = 160;
    PictureSettings Pictures;
};

// The tallest or widest picture JPEG can hold.
inline constexpr int kMaxJpegSide = 65535;
// Why a scheme of that height cannot be exported.
std::string SchemeTooTallMessage(int height);

// OutOfResources: a picture could not be drawn or saved; the console line says which.
enum class HtmlExportResult { Ok, FolderFailed, OutOfResources, PageFailed };

// True when the page's name survives its code page; other names are refused.
bool PageNameFitsCodePage(const std::string& name);

// Writes the pictures into a fresh folder and the page under a temporary
// name, then puts both in place of the old ones: any failure leaves the
// previous export as it was. Files of the user's own in the old picture
// folder move into the new one. A page name outside windows-1251 and a scheme
// taller than JPEG allows are refused before anything is written. On
// FolderFailed `error` holds the box text the caller shows; on PageFailed
// the reason.
HtmlExportResult ExportHtml(const ExportRequest& req, const PictureRenderer& render, MessageLog& log,
                            std::string& error);

// "report.htm" -> "report.files" beside it.
std::string PictureFolderOf(const std::string& pagePath);

}  // namespace beam
