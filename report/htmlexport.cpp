#include "report/htmlexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include "model/program.h"
#include "model/textfile.h"
#include "report/maker.h"

namespace beam {

namespace {

const char* const kRule = "<hr width=\"80%\" color=\"green\">";

std::string Escape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

const char* PictureFileName(ReportPicture p)
{
    static const char* const names[kReportPictureCount] = {"beam.jpg", "ugol.jpg", "progib.jpg", "m.jpg",
                                                           "q.jpg",    "n.jpg",    "k.jpg",      "s.jpg"};
    return names[static_cast<int>(p)];
}

std::string PictureFolderOf(const std::string& pagePath)
{
    const QFileInfo fi(QString::fromStdString(pagePath));
    return (fi.path() + '/' + fi.completeBaseName() + ".files").toStdString();
}

std::string HtmlPage(const HtmlPageInput& in)
{
    const std::string title = std::string(kProgramTitle) + " " + kDataVersion;
    const std::string F = Escape(in.PictureFolder);
    std::string p;
    p += "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">";
    p += "<meta name=Generator content=\"" + title + "\"><title>Наименование расчёта: " + Escape(in.PageName) +
        "</title></head><body>";
    p += "<p>" + title + "<br><a href=\"" + kMakerWebSite + "\">" + kMakerWebSite +
        "</a><br><a href=\"mailto:" + kMakerMail + "\">" + kMakerMail + "</a></p>";
    p += "<p>Ширина рисунков " + std::to_string(in.BMPWidth) + "px, степень сжатия " + std::to_string(in.JPGCompQ) +
        "%</p>";
    p += "<div align=\"center\"><h1>" + Escape(in.DataFileName) + "</h1>" + kRule;
    for (const ReportFigure& f : ReportFigures(in.LengthUnit, in.ForceUnit))
        p += "<h2>" + Escape(f.Caption) + "</h2><img src=\"" + F + "/" + PictureFileName(f.Picture) +
            "\" align=\"center\">";
    p += std::string(kRule) + "<h2>Результаты расчёта</h2></div>";
    p += "<pre>" + Escape(in.ReportText) + "</pre></body></html>";
    return p;
}

std::vector<ReportFigure> ReportFigures(const std::string& Lu, const std::string& Fu)
{
    return {
        {"Рис.1 Расчётная схема балки", ReportPicture::Scheme},
        {"Рис.2 Эпюра прогибов [" + Lu + "-3]", ReportPicture::Progib},
        {"Рис.3 Эпюра углов поворота [град-2]", ReportPicture::Ugol},
        {"Рис.4 Эпюра изгибающих моментов [" + Fu + "*" + Lu + "]", ReportPicture::M},
        {"Рис.5 Эпюра поперечных сил [" + Fu + "]", ReportPicture::Q},
        {"Рис.6 Эпюра нормальных напряжений [МПа]", ReportPicture::N},
        {"Рис.7 Эпюра касательных напряжений [МПа]", ReportPicture::K},
        {"Рис.8 Эпюра результирующих напряжений [МПа]", ReportPicture::S},
    };
}

bool EncodeJpeg(const QImage& image, const PictureSettings& s, QByteArray& jpeg)
{
    jpeg.clear();
    const QImage out = EqualsNoCase(s.IsEpColor, "true") ? image : image.convertToFormat(QImage::Format_Grayscale8);
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(s.JPGCompQ);
    if (!out.isNull() && writer.write(out)) return true;
    jpeg.clear();
    return false;
}

bool SaveBitmapJPG(const QImage& image, const std::string& file, const PictureSettings& s, MessageLog& log)
{
    QByteArray jpeg;
    QFile f(QString::fromStdString(file));
    std::string reason;
    if (!EncodeJpeg(image, s, jpeg))
        reason = image.isNull() ? "пустой рисунок" : "ошибка кодирования JPEG";
    else if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.flush())
        reason = f.errorString().toStdString();
    else
        return true;
    log.push_back(
        {"Ошибка! Невозможно сохранить графические данные в \"" + file + "\"!\r\nУменьшите ширину рисунков. " + reason,
         MsgStyle::Error});
    return false;
}

HtmlExportResult ExportHtml(const HtmlExportRequest& req, const PictureRenderer& render, MessageLog& log,
                            std::string& error)
{
    const std::string folder = PictureFolderOf(req.PagePath);
    if (!QDir().mkpath(QString::fromStdString(folder))) {
        error = "Не могу сохранить результаты.\r\n(невозможно создать папку\r\n" + folder + ")";
        return HtmlExportResult::FolderFailed;
    }
    const int w = req.Pictures.BMPWidth;
    for (int i = 0; i < kReportPictureCount; ++i) {
        const auto pic = static_cast<ReportPicture>(i);
        const int h = pic == ReportPicture::Scheme ? req.SchemeHeight : w / 3;
        const QImage image = render(pic, w, h);
        if (image.isNull()) {
            log.push_back({"Недостаточно памяти для сохранения изображения эпюр.\r\nУменьшите ширину изображения для "
                           "сохранения.",
                           MsgStyle::Error});
            return HtmlExportResult::OutOfResources;
        }
        SaveBitmapJPG(image, folder + "/" + PictureFileName(pic), req.Pictures, log);
    }

    HtmlPageInput page;
    page.PageName = QFileInfo(QString::fromStdString(req.PagePath)).fileName().toStdString();
    page.PictureFolder = QFileInfo(QString::fromStdString(folder)).fileName().toStdString();
    page.DataFileName = req.DataFileName;
    page.LengthUnit = req.LengthUnit;
    page.ForceUnit = req.ForceUnit;
    page.ReportText = req.ReportText;
    page.BMPWidth = w;
    page.JPGCompQ = req.Pictures.JPGCompQ;
    if (!WriteCp1251Lines(req.PagePath, {HtmlPage(page)}, error)) return HtmlExportResult::PageFailed;
    log.push_back({"Отчёт \"" + req.PagePath + "\" сохранён", MsgStyle::Bold});
    return HtmlExportResult::Ok;
}

}  // namespace beam
