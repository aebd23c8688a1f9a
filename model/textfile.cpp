#include "model/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace beam {

namespace {
constexpr const char* kCodePage = "windows-1251";
}

std::string DecodeCp1251(std::string_view bytes)
{
    QStringDecoder decoder(kCodePage);
    const QString s = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return s.toStdString();
}

std::string EncodeCp1251(std::string_view utf8)
{
    QStringEncoder encoder(kCodePage);
    const QByteArray b = encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return b.toStdString();
}

std::string JoinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string TooLargeFileError(std::int64_t maxBytes)
{
    return "файл больше " + std::to_string(maxBytes / (1024 * 1024)) + " МБ";
}

bool ReadCp1251Lines(const std::string& path, std::vector<std::string>& lines, std::string& error,
                     std::int64_t maxBytes)
{
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        error = info.isDir() ? "это папка, а не файл" : "не обычный файл";
        return false;
    }
    if (info.exists() && info.size() > maxBytes) {
        error = TooLargeFileError(maxBytes);
        return false;
    }
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString().toStdString();
        return false;
    }
    // A file that grew since, or reports no size (/proc), is still read only up to the limit.
    const QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString().toStdString();
        return false;
    }
    if (bytes.size() > maxBytes) {
        error = TooLargeFileError(maxBytes);
        return false;
    }
    lines = SplitLines(DecodeCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    return true;
}

bool WriteCp1251Lines(const std::string& path, const std::vector<std::string>& lines, std::string& error)
{
    const std::string bytes = EncodeCp1251(JoinCrLf(lines));
    QSaveFile f(QString::fromStdString(path));
    // Unbuffered, so that a short write (disk full, size limit) shows in the
    // count written; a buffered flush at commit can lose it and commit a cut file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = f.errorString().toStdString();
        return false;
    }
    if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !f.commit()) {
        error = f.errorString().toStdString();
        return false;
    }
    return true;
}

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
}

}  // namespace beam
