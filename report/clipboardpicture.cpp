#include "report/clipboardpicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>

namespace beam {

namespace {

bool EqualsNoCase(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QImage JpegRoundTrip(const QImage& image, const PictureSettings& s, std::string& error)
{
    if (image.isNull()) {
        error = "пустой рисунок";
        return {};
    }
    const QImage in = EqualsNoCase(s.IsEpColor, "true") ? image : image.convertToFormat(QImage::Format_Grayscale8);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(s.JPGCompQ);
    if (!writer.write(in)) {
        error = writer.errorString().toStdString();
        return {};
    }
    buffer.seek(0);
    QImageReader reader(&buffer, "jpeg");
    QImage out = reader.read();
    if (out.isNull()) error = reader.errorString().toStdString();
    return out;
}

bool CopyBitmapJPG(const QImage& image, const PictureSettings& s, MessageLog& log)
{
    std::string error;
    const QImage decoded = JpegRoundTrip(image, s, error);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!decoded.isNull() && !clipboard) error = "буфер обмена недоступен";
    if (decoded.isNull() || !clipboard) {
        log.push_back({"Ошибка! Невозможно сохранить графические данные в \"Буфер обмена\"!\r\nУменьшите ширину "
                       "рисунков. " +
                           error,
                       MsgStyle::Error});
        return false;
    }
    clipboard->setImage(decoded);
    return true;
}

}  // namespace beam
