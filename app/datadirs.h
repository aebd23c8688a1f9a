// The data folders (app/datapaths.h) for the window: beside
// the executable, else where it was installed.
#pragma once

#include <QString>
#include <QStringList>

namespace beam {

// The folders searched, in order: the executable's own folder; the installed
// data folder relative to it (<prefix>/share/beam for <prefix>/bin); the
// user's and the system's application data folders (~/.local/share/beam,
// /usr/local/share/beam, /usr/share/beam).
QStringList DataDirs(const QString& exeDir);

// The first <folder>/<name> that exists among DataDirs(exeDir); the one beside
// the executable when there is none, so that messages name the usual place.
QString FindDataPath(const QString& exeDir, const QString& name);

// The catalogue folder of a program whose executable lies in exeDir.
QString SortamentDirFor(const QString& exeDir);

}  // namespace beam
