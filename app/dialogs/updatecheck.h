// The check for a newer version: two small text documents fetched over HTTP
// GET (the current version and the current build) and compared as text with
// the local ones.
#pragma once

#include <QString>
#include <QUrl>

namespace beam {

// Where the version documents and the download page are; the defaults are
// the maker's.
struct TUpdateSettings {
    QUrl VersionUrl;
    QUrl BuildUrl;
    QUrl DownloadUrl;
    int TimeoutMs = 10000;  // per request
};
TUpdateSettings DefaultUpdateSettings();

struct TUpdateCheck {
    bool Ok = false;  // both documents were fetched
    QString Error;    // why not, when not
    QString SiteVersion;
    QString SiteBuild;
    bool Outdated = false;
};

// Fetches both documents, waiting in a local event loop (the window keeps
// painting), each for at most TimeoutMs. Surrounding blanks and line ends of
// a document are not part of its text.
TUpdateCheck CheckForUpdate(const TUpdateSettings& settings, const QString& version, const QString& build);

// The message of an outdated version, ending with where the download opens.
QString OutdatedMessage(const QString& version, const QString& build, const QString& siteVersion,
                        const QString& siteBuild);
inline const QString kUpToDateMessage =
    QStringLiteral("У вас установлена актуальная версия.\r\nОбновление не требуется.");

}  // namespace beam
