#include "report/htmlexport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "model/program.h"
#include "model/textfile.h"
#include "report/clipboardpicture.h"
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
    const std::string Lu = Escape(in.LengthUnit);
    const std::string Fu = Escape(in.ForceUnit);
    const std::pair<std::string, const char*> figures[] = {
        {"Рис.1 Расчётная схема балки</h2>", "beam.jpg"},
        {"Рис.2 Эпюра прогибов [" + Lu + "-3]</h2>", "progib.jpg"},
        {"Рис.3 Эпюра углов поворота [град-2]</h2>", "ugol.jpg"},
        {"Рис.4 Эпюра изгибающих моментов [" + Fu + "*" + Lu + "]</h2>", "m.jpg"},
        {"Рис.5 Эпюра поперечных сил [" + Fu + "]</h2>", "q.jpg"},
        {"Рис.6 Эпюра нормальных напряжений [МПа]</h2>", "n.jpg"},
        {"Рис.7 Эпюра касательных напряжений [МПа]</h2>", "k.jpg"},
        {"Рис.8 Эпюра результирующих напряжений [МПа]</h2>", "s.jpg"},
    };
    for (const auto& [caption, file] : figures)
        p += "<h2>" + caption + "<img src=\"" + F + "/" + file + "\" align=\"center\">";
    p += std::string(kRule) + "<h2>Результаты расчёта</h2></div>";
    p += "<pre>" + Escape(in.ReportText) + "</pre></body></html>";
    return p;
}

bool SaveBitmapJPG(const QImage& image, const std::string& file, const PictureSettings& s, MessageLog& log)
{
    if (file.empty()) return CopyBitmapJPG(image, s, log);
    const QImage out = EqualsNoCase(s.IsEpColor, "true") ? image : image.convertToFormat(QImage::Format_Grayscale8);
    QImageWriter writer(QString::fromStdString(file), "jpeg");
    writer.setQuality(s.JPGCompQ);
    if (!out.isNull() && writer.write(out)) return true;
    const std::string reason = out.isNull() ? "пустой рисунок" : writer.errorString().toStdString();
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
