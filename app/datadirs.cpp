#include "app/datadirs.h"

#include "app/datapaths.h"

namespace beam {

namespace {
std::string Std(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QStringList DataDirs(const QString& exeDir)
{
    QStringList dirs;
    for (const std::string& d : DataFolders(Std(exeDir))) dirs << Q(d);
    return dirs;
}

QString FindDataPath(const QString& exeDir, const QString& name) { return Q(FindDataFile(Std(exeDir), Std(name))); }

QString SortamentDirFor(const QString& exeDir) { return Q(SortamentFolderFor(Std(exeDir))); }

}  // namespace beam
