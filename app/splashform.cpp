#include "app/splashform.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/files/taskfile.h"
#include "graphics/pictures.h"

namespace beam {

namespace {
const char* const kSiteAddress = "https://beam-calc.example.org";
}

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(10, 10, 10, 10);

    stext1 = new QLabel(frame);
    stextWWW = new QLabel(frame);
    Image = new QLabel(frame);
    lbProgress = new QLabel(QStringLiteral("Инициализация..."), frame);
    ProgressBar = new QProgressBar(frame);
    stext2 = new QLabel(frame);
    try {
        stext1->setText(QString::fromUtf8(kProgramTitle) + QLatin1Char(' ') + QString::fromUtf8(kDataVersion));
        QFont big(QStringLiteral("Arial Black"), 24);
        big.setWeight(QFont::Black);
        stext1->setFont(big);
        stext1->setAlignment(Qt::AlignCenter);
        stextWWW->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(kSiteAddress)));
        stextWWW->setStyleSheet(QStringLiteral("font-weight: bold;"));
        stextWWW->setCursor(Qt::PointingHandCursor);
        stextWWW->setAlignment(Qt::AlignCenter);
        connect(stextWWW, &QLabel::linkActivated, this,
                [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
        Image->setPixmap(Picture(u"ABOUT").scaled(192, 128));
        Image->setAlignment(Qt::AlignCenter);
        ProgressBar->setTextVisible(false);
        stext2->setText(QStringLiteral("Расчёт многопролётных стальных балок"));
        stext2->setAlignment(Qt::AlignCenter);
    } catch (...) {
        stext2->setText(QStringLiteral("<CRITICAL ERROR!>"));
    }
    box->addWidget(stext1);
    box->addWidget(Image);
    box->addWidget(stextWWW);
    box->addWidget(lbProgress);
    box->addWidget(ProgressBar);
    box->addWidget(stext2);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TSplashForm::SetMaximum(int count)
{
    ProgressBar->setRange(0, count);
    ProgressBar->setValue(0);
}

void TSplashForm::Step(const QString& windowName)
{
    ProgressBar->setValue(ProgressBar->value() + 1);
    lbProgress->setText(windowName);
    repaint();
}

}  // namespace beam
