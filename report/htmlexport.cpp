#include "report/htmlexport.h"

#include <cctype>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "model/program.h"
#include "model/safefile.h"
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

// "#", "?", "%" and the like in a folder name would end or change the
// address; characters beyond ASCII stay, the page's code page holds them.
std::string UrlPathSegment(const std::string& s)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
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
    const std::string F = Escape(UrlPathSegment(in.PictureFolder));
    std::string p;
    p += "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">";
    p += "<meta name=Generator content=\"" + title +
        "\"><title>Наименование расчёта: " + Escape(ReplaceControlChars(in.PageName)) + "</title></head><body>";
    p += "<p>" + title + "<br><a href=\"" + kMakerWebSite + "\">" + kMakerWebSite +
        "</a><br><a href=\"mailto:" + kMakerMail + "\">" + kMakerMail + "</a></p>";
    p += "<p>Ширина рисунков " + std::to_string(in.BMPWidth) + "px, степень сжатия " + std::to_string(in.JPGCompQ) +
        "%</p>";
    p += "<div align=\"center\"><h1>" + Escape(ReplaceControlChars(in.DataFileName)) + "</h1>" + kRule;
    for (const ReportFigure& f : ReportFigures(in.LengthUnit, in.ForceUnit))
        p += "<h2>" + Escape(f.Caption) + "</h2><img src=\"" + F + "/" + PictureFileName(f.Picture) +
            "\" align=\"center\">";
    p += std::string(kRule) + "<h2>Результаты расчёта</h2></div>";
    // As the text report: no escape sequence or NUL from a name reaches the page.
    p += "<pre>" + Escape(ReplaceControlChars(in.ReportText)) + "</pre></body></html>";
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
    if (file.empty()) return CopyBitmapJPG(image, s, log);
    QByteArray jpeg;
    std::string reason;
    if (!EncodeJpeg(image, s, jpeg))
        reason = image.isNull() ? "пустой рисунок" : "ошибка кодирования JPEG";
    else if (WriteFileAtomically(file, std::string_view(jpeg.constData(), static_cast<std::size_t>(jpeg.size())),
                                 reason))
        return true;
    log.push_back(
        {"Ошибка! Невозможно сохранить графические данные в \"" + file + "\"!\r\nУменьшите ширину рисунков. " + reason,
         MsgStyle::Error});
    return false;
}

bool PageNameFitsCodePage(const std::string& name) { return DecodeCp1251(EncodeCp1251(name)) == name; }

namespace {

// Moves what the user keeps in the old picture folder besides the pictures
// into the new one; true when nothing else is left in the old one.
bool CarryOverForeignFiles(const QString& oldFolder, const QString& newFolder)
{
    QStringList ours;
    for (int i = 0; i < kReportPictureCount; ++i) ours << PictureFileName(static_cast<ReportPicture>(i));
    const QDir old(oldFolder);
    bool all = true;
    for (const QString& name : old.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!ours.contains(name) && !QDir().rename(old.filePath(name), newFolder + '/' + name)) all = false;
    return all;
}

// A name beside `path` that does not exist yet.
QString FreeNameBeside(const QString& path, const char* tag)
{
    for (int i = 0;; ++i) {
        const QString candidate = path + '.' + tag + (i ? QString::number(i) : QString());
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

}  // namespace

std::string SchemeTooTallMessage(int height)
{
    return "Рисунок схемы балки выше " + std::to_string(kMaxJpegSide) + " пикс. (" + std::to_string(height) +
        "), предела формата JPEG: слишком много распределённых нагрузок.";
}

HtmlExportResult ExportHtml(const ExportRequest& req, const PictureRenderer& render, MessageLog& log,
                            std::string& error)
{
    const QFileInfo pageInfo(QString::fromStdString(req.Path));
    const std::string pageName = pageInfo.fileName().toStdString();
    // The page names its picture folder in its own code page.
    if (!PageNameFitsCodePage(pageName)) {
        error = "Имя файла \"" + pageName +
            "\" содержит знаки, которых нет в кодировке страницы (windows-1251). Выберите другое имя.";
        return HtmlExportResult::PageFailed;
    }
    if (req.SchemeHeight > kMaxJpegSide) {
        error = SchemeTooTallMessage(req.SchemeHeight);
        return HtmlExportResult::PageFailed;
    }

    const std::string folder = PictureFolderOf(req.Path);
    const QString qFolder = QString::fromStdString(folder);
    const std::string folderFailedText =
        "Не могу сохранить результаты.\r\n(невозможно создать папку\r\n" + folder + ")";
    const auto folderFailed = [&](const std::string& why) {
        return folderFailedText + (why.empty() ? std::string() : "\r\n" + why);
    };
    // A page name ending in '/' names a folder: nothing to write.
    if (pageName.empty()) {
        error = "Не задано имя файла отчёта \"" + req.Path + "\".";
        return HtmlExportResult::PageFailed;
    }
    // A device or pipe would be replaced by the page.
    if (const std::string refused = NotRegularTargetError(req.Path); !refused.empty()) {
        error = "\"" + req.Path + "\": " + refused;
        return HtmlExportResult::PageFailed;
    }
    const std::size_t slash = req.Path.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : req.Path.substr(0, slash);
    // Folders made here, and the fresh picture folder, go again on any failure.
    TNewFolders made;
    std::string why;
    if (!made.Make(parent, why)) {
        error = folderFailed(why);
        return HtmlExportResult::FolderFailed;
    }
    // The pictures go into a fresh folder; the previous export is replaced
    // only when the new one is whole.
    std::string freshPath;
    if (!made.MakeFresh(folder, freshPath, why)) {
        error = folderFailed(why);
        return HtmlExportResult::FolderFailed;
    }
    const QString freshFolder = QString::fromStdString(freshPath);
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
        // Saved under the final folder's name in the messages, where it will be.
        const std::string file = folder + "/" + PictureFileName(pic);
        MessageLog pictureLog;
        if (!SaveBitmapJPG(image, freshPath + '/' + PictureFileName(pic), req.Pictures, pictureLog)) {
            for (Message m : pictureLog) {
                const std::string tmp = freshPath + '/' + PictureFileName(pic);
                if (const std::size_t at = m.Text.find(tmp); at != std::string::npos)
                    m.Text.replace(at, tmp.size(), file);
                log.push_back(std::move(m));
            }
            return HtmlExportResult::OutOfResources;
        }
    }

    HtmlPageInput page;
    page.PageName = pageName;
    page.PictureFolder = QFileInfo(qFolder).fileName().toStdString();
    page.DataFileName = req.DataFileName;
    page.LengthUnit = req.LengthUnit;
    page.ForceUnit = req.ForceUnit;
    page.ReportText = req.ReportText;
    page.BMPWidth = w;
    page.JPGCompQ = req.Pictures.JPGCompQ;
    TPendingFile pageFile;
    const std::string bytes = EncodeCp1251Html(JoinCrLf({HtmlPage(page)}));
    if (!pageFile.Open(req.Path, why) || !pageFile.Write(bytes, why)) {
        error = why;
        return HtmlExportResult::PageFailed;
    }

    // Swap the folders, then commit the page; any failure puts the old folder back.
    const bool hadOld = QFileInfo(qFolder).isDir();
    const QString backup = hadOld ? FreeNameBeside(qFolder, "old") : QString();
    if (hadOld && !QDir().rename(qFolder, backup)) {
        error = folderFailed({});
        return HtmlExportResult::FolderFailed;
    }
    if (QFileInfo::exists(qFolder) || !QDir().rename(freshFolder, qFolder)) {
        if (hadOld) QDir().rename(backup, qFolder);
        error = folderFailed({});
        return HtmlExportResult::FolderFailed;
    }
    if (!pageFile.Commit(why)) {
        error = why;
        RemoveTree(folder);
        if (hadOld) QDir().rename(backup, qFolder);
        return HtmlExportResult::PageFailed;
    }
    made.Keep();
    // Whatever the user kept there stays; the old folder goes only when empty of it.
    if (hadOld && CarryOverForeignFiles(backup, qFolder)) QDir(backup).removeRecursively();
    log.push_back({"Отчёт \"" + req.Path + "\" сохранён", MsgStyle::Bold});
    return HtmlExportResult::Ok;
}

}  // namespace beam
