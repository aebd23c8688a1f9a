#include "app/dialogs/updatecheck.h"

#include <memory>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "report/maker.h"

namespace beam {

namespace {

// The text of one document, or an error.
bool Fetch(QNetworkAccessManager& net, const QUrl& url, int timeoutMs, QString& text, QString& error)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(net.get(request));
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(timeoutMs + 1000);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        error = QStringLiteral("Нет ответа от %1").arg(url.toString());
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) {
        error = QStringLiteral("%1: %2").arg(url.toString(), reply->errorString());
        return false;
    }
    text = QString::fromUtf8(reply->readAll()).trimmed();
    return true;
}

}  // namespace

TUpdateSettings DefaultUpdateSettings()
{
    TUpdateSettings s;
    s.VersionUrl = QUrl(QString::fromUtf8(kMakerVersionUrl));
    s.BuildUrl = QUrl(QString::fromUtf8(kMakerBuildUrl));
    s.DownloadUrl = QUrl(QString::fromUtf8(kMakerDownloadUrl));
    return s;
}

TUpdateCheck CheckForUpdate(const TUpdateSettings& settings, const QString& version, const QString& build)
{
    TUpdateCheck c;
    QNetworkAccessManager net;
    if (!Fetch(net, settings.VersionUrl, settings.TimeoutMs, c.SiteVersion, c.Error)) return c;
    if (!Fetch(net, settings.BuildUrl, settings.TimeoutMs, c.SiteBuild, c.Error)) return c;
    c.Ok = true;
    c.Outdated = c.SiteVersion != version || c.SiteBuild != build;
    return c;
}

QString OutdatedMessage(const QString& version, const QString& build, const QString& siteVersion,
                        const QString& siteBuild)
{
    return QStringLiteral("Ваша версия устарела!\r\n\r\nУстановленная версия: ") + version + u'.' + build +
        QStringLiteral("\r\nВерсия на сайте: ") + siteVersion + u'.' + siteBuild +
        QStringLiteral("\r\n\r\nПосле нажатия \"OK\" откроется страница загрузки на сайте программы, где вы сможете "
                       "скачать последнюю версию программы.");
}

}  // namespace beam
