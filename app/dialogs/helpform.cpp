#include "app/dialogs/helpform.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "model/safefile.h"

namespace beam {

namespace {

// A help page, or a picture in one, as the reader allows it: a pipe or a
// device in the help folder would block the window or fill the memory.
QByteArray ReadHelpFile(const QString& path)
{
    std::string bytes, error;
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), kMaxHelpFileBytes, bytes, error)) return {};
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class THelpBrowser : public QTextBrowser {
public:
    THelpBrowser(const QString& dir, QWidget* parent) : QTextBrowser(parent), FDir(dir) { }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl base = source().isValid() ? source() : QUrl::fromLocalFile(FDir + QLatin1Char('/'));
        const QUrl url = name.isRelative() ? base.resolved(name) : name;
        if (!url.isLocalFile()) return QTextBrowser::loadResource(type, name);
        return ReadHelpFile(url.toLocalFile());
    }

private:
    QString FDir;
};

}  // namespace

THelpForm::THelpForm(const QString& helpDir, QWidget* parent) : QDialog(parent), FHome(parent), FDir(helpDir)
{
    setWindowTitle(QStringLiteral("Справка"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    resize(900, 640);
    Browser = new THelpBrowser(FDir, this);
    Browser->setOpenExternalLinks(true);
    Browser->setSearchPaths({FDir});
    lbContents = new QListWidget(this);
    lbContents->setMaximumWidth(260);
    const auto tool = [this](const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    btBack = tool(QStringLiteral("◀ &Назад"), QStringLiteral("Предыдущая страница"));
    btForward = tool(QStringLiteral("&Вперёд ▶"), QStringLiteral("Следующая страница"));
    btHome = tool(QStringLiteral("&Содержание"), QStringLiteral("Содержание справки"));
    btBack->setEnabled(false);
    btForward->setEnabled(false);
    connect(btBack, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(btForward, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(btHome, &QToolButton::clicked, this, [this] { ShowTopic(QString()); });
    connect(Browser, &QTextBrowser::backwardAvailable, btBack, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, btForward, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        FMissing = false;
        setWindowTitle(QStringLiteral("Справка - ") + Browser->documentTitle());
        // The contents follow the page.
        const QString file = QFileInfo(url.toLocalFile()).fileName();
        for (int i = 0; i < lbContents->count(); ++i)
            if (lbContents->item(i)->data(Qt::UserRole).toString() == file) {
                const QSignalBlocker block(lbContents);
                lbContents->setCurrentRow(i);
            }
    });
    connect(lbContents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toString()); });
    connect(lbContents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toString()); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(btBack);
    bar->addWidget(btForward);
    bar->addWidget(btHome);
    bar->addStretch(1);
    auto* split = new QSplitter(this);
    split->addWidget(lbContents);
    split->addWidget(Browser);
    split->setStretchFactor(1, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addLayout(bar);
    top->addWidget(split, 1);
    FillContents();
}

void THelpForm::Present(QWidget* over)
{
    // A window is blocked by a modal dialog unless it is that dialog's own.
    MoveOver(over ? over->window() : FHome.data());
    show();
    raise();
    activateWindow();
}

void THelpForm::MoveOver(QWidget* owner)
{
    QWidget* was = parentWidget();
    if (owner == was) return;
    if (was && was != FHome) was->removeEventFilter(this);
    const bool visible = isVisible();
    const QRect place = geometry();
    setParent(owner, windowFlags());
    if (visible) {
        setGeometry(place);
        show();
    }
    if (owner && owner != FHome) owner->installEventFilter(this);
}

bool THelpForm::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog closes: the help stays, over the window it was made for.
    if (watched == parentWidget() && event->type() == QEvent::Hide) MoveOver(FHome);
    return QDialog::eventFilter(watched, event);
}

// The contents list: the links of index.html in their order.
void THelpForm::FillContents()
{
    lbContents->clear();
    const QString html = QString::fromUtf8(ReadHelpFile(FDir + QStringLiteral("/index.html")));
    static const QRegularExpression link(QStringLiteral("<a href=\"([a-z_0-9]+\\.html)\">([^<]+)</a>"));
    for (auto m = link.globalMatch(html); m.hasNext();) {
        const auto match = m.next();
        auto* item = new QListWidgetItem(match.captured(2), lbContents);
        item->setData(Qt::UserRole, match.captured(1));
    }
}

QString THelpForm::TopicPath(const QString& topic) const
{
    QString name = topic.trimmed();
    name.replace(u'\\', u'/');
    if (name.startsWith(QStringLiteral("html/"))) name = name.mid(5);
    if (name.isEmpty() || name == QStringLiteral("contents")) name = QStringLiteral("index");
    if (!name.endsWith(QStringLiteral(".html"))) name += QStringLiteral(".html");
    return FDir + QLatin1Char('/') + name;
}

void THelpForm::ShowTopic(const QString& topic)
{
    const QString path = TopicPath(topic);
    // A page the reader refuses (a pipe, a huge file) is as good as missing.
    if (!ReadHelpFile(path).isEmpty()) {
        Browser->setSource(QUrl::fromLocalFile(path));
        FMissing = false;
        return;
    }
    Browser->setHtml(QStringLiteral("<html><body><h2>Страница справки не найдена</h2>"
                                    "<p>Раздел «%1» должен находиться в файле</p><p><tt>%2</tt></p>"
                                    "<p>Проверьте, что папка <b>help</b> установлена вместе с программой. "
                                    "<a href=\"index.html\">Содержание справки</a></p></body></html>")
                         .arg(topic.toHtmlEscaped(), path.toHtmlEscaped()));
    setWindowTitle(QStringLiteral("Справка"));
    FMissing = true;
}

}  // namespace beam
