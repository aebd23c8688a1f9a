#include "app/files/recent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace beam {

namespace {

QString Normal(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

}  // namespace

void TRecentFiles::Load(const QString& listFile)
{
    files_.clear();
    QFile f(listFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Read oldest first so that Add keeps the order and drops repeats.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (!it->trimmed().isEmpty()) Add(it->trimmed());
}

bool TRecentFiles::Save(const QString& listFile) const
{
    QDir().mkpath(QFileInfo(listFile).absolutePath());
    QSaveFile f(listFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    f.write((files_.join(u'\n') + u'\n').toUtf8());
    return f.commit();
}

void TRecentFiles::Add(const QString& file)
{
    const QString path = Normal(file);
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > kMax) files_.removeLast();
}

void TRecentFiles::Remove(const QString& file) { files_.removeAll(Normal(file)); }

QString DefaultRecentListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/recent.txt");
}

}  // namespace beam
