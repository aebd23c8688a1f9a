#include "app/datadirs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "design/sortament.h"

// Set by the build from the install layout.
#ifndef BEAM_DATA_FROM_BIN
#define BEAM_DATA_FROM_BIN "../share/beam"
#endif
#ifndef BEAM_DATA_SUBDIR
#define BEAM_DATA_SUBDIR "beam"
#endif

namespace beam {

QStringList DataDirs(const QString& exeDir)
{
    QStringList dirs{QDir::cleanPath(exeDir), QDir::cleanPath(exeDir + QStringLiteral("/" BEAM_DATA_FROM_BIN))};
    // The generic locations with our folder name, not AppDataLocation: the
    // batch mode runs without an application object to take the name from.
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir::cleanPath(d + QStringLiteral("/" BEAM_DATA_SUBDIR));
    dirs.removeDuplicates();
    return dirs;
}

QString FindDataPath(const QString& exeDir, const QString& name)
{
    for (const QString& dir : DataDirs(exeDir)) {
        const QString path = dir + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) return path;
    }
    return QDir::cleanPath(exeDir) + QLatin1Char('/') + name;
}

QString SortamentDirFor(const QString& exeDir) { return FindDataPath(exeDir, QString::fromLatin1(kSortamentFolder)); }

}  // namespace beam
