#include "report/clipboardpicture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace beam {

QImage JpegRoundTrip(const QImage& image, const PictureSettings& s, std::string& error)
{
    QByteArray jpeg;
    if (!EncodeJpeg(image, s, jpeg)) {
        error = image.isNull() ? "пустой рисунок" : "ошибка кодирования JPEG";
        return {};
    }
    QImage out = QImage::fromData(jpeg, "JPEG");
    if (out.isNull()) error = "ошибка чтения JPEG";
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
