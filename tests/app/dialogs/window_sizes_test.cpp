// Every secondary window at the smallest size it allows: each control lies
// inside the window, no caption of a label, button, radio or check box is
// cut, and no two controls share an access key.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "answerer_stub.h"
#include "app/dialogs/aboutform.h"
#include "app/dialogs/calcform.h"
#include "app/dialogs/eform.h"
#include "app/dialogs/gcform.h"
#include "app/dialogs/helpform.h"
#include "app/dialogs/hintform.h"
#include "app/dialogs/progibform.h"
#include "app/dialogs/restraintform.h"
#include "app/dialogs/userelementform.h"
#include "app/dialogs/utilizationform.h"
#include "app/editfmqform.h"
#include "app/window/allepurform.h"
#include "app/window/document.h"
#include "graphics/scheme_pictures.h"

using namespace beam;

namespace {

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

template <class W, class... A> std::unique_ptr<QWidget> Make(A&&... args)
{
    return std::make_unique<W>(std::forward<A>(args)...);
}

TDocument& Document()
{
    static TDocument doc;
    return doc;
}

const SchemePictures& Pictures()
{
    static const SchemePictures pictures = LoadSchemePictures();
    return pictures;
}

std::vector<WindowCase> Windows()
{
    static TScriptedAnswerer answerer;
    return {
        {"γc",
         [] {
             auto d = std::make_unique<TGCForm>();
             d->FormActivate(Currency::FromValue(0.8L), ',');
             return d;
         }},
        {"L/n",
         [] {
             auto d = std::make_unique<TProgibForm>();
             d->FormActivate(250);
             return d;
         }},
        {"E",
         [] {
             auto d = std::make_unique<TEForm>();
             d->FormActivate(206000);
             return d;
         }},
        {"user section", [] { return Make<TUserElementForm>(); }},
        {"restraint",
         [] {
             auto d = std::make_unique<TRestraintForm>();
             d->FormActivate(TLateralRestraint{}, Document().Task.U, 6000);
             return d;
         }},
        {"converter",
         [] {
             auto d = std::make_unique<TCalcForm>(',');
             d->FormActivate();
             return d;
         }},
        {"load",
         [] {
             auto d = std::make_unique<TEditFMQForm>();
             d->FormActivate();
             return d;
         }},
        {"tip of the day",
         [] {
             auto d = std::make_unique<THintForm>();
             d->FormActivate(QStringLiteral(BEAM_DATA_DIR "/beam.hnt"));
             return d;
         }},
        {"about",
         [] {
             auto d = std::make_unique<TAboutForm>(answerer);
             d->FormActivate();
             return d;
         }},
        {"help", [] { return Make<THelpForm>(QStringLiteral(BEAM_DATA_DIR "/help")); }},
        {"utilization", [] { return Make<TUtilizationForm>(); }},
        {"all diagrams", [] { return Make<TAllEpurForm>(Document(), Pictures(), nullptr); }},
    };
}

QString Plain(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&'); }

// The room a button's style leaves for its caption.
QSize CaptionRoom(QAbstractButton* b)
{
    if (qobject_cast<QToolButton*>(b)) {
        // The label goes inside the button's frame.
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return b->rect().adjusted(frame, frame, -frame, -frame).size();
    }
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement room = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(b)) room = QStyle::SE_RadioButtonContents;
    if (qobject_cast<QCheckBox*>(b)) room = QStyle::SE_CheckBoxContents;
    QSize size = b->style()->subElementRect(room, &opt, b).size();
    if (!b->icon().isNull()) size.rwidth() -= b->iconSize().width() + 4;
    return size;
}

bool InsideScrolledArea(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

}  // namespace

// With the test platform's font and with a desktop's larger one.
TEST(SecondaryWindows, NothingCutAtTheSmallestSize)
{
    const QFont standard = QApplication::font();
    QFont larger = standard;
    larger.setPointSizeF(standard.pointSizeF() * 1.25);
    for (const QFont& font : {standard, larger})
        for (const WindowCase& c : Windows()) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(font.pointSizeF()) + " pt");
            QApplication::setFont(font);
            const std::unique_ptr<QWidget> window = c.make();
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            if (window->layout()) window->layout()->activate();
            window->resize(window->minimumSize());  // what the window allows, its layout's minimum included
            QApplication::processEvents();

            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisible() || w->isWindow() || InsideScrolledArea(w, window.get())) continue;
                const QString what = QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
                // A parent clips its children: inside the parent, inside the window.
                const QRect parent = w->parentWidget()->rect();
                EXPECT_TRUE(parent.contains(w->geometry()))
                    << what.toStdString() << " at " << w->x() << "," << w->y() << " " << w->width() << "x"
                    << w->height() << " outside its parent's " << parent.width() << "x" << parent.height();

                if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                    if (label->wordWrap()) {
                        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                            << label->text().toStdString();
                    } else {
                        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
                        EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
                    }
                }
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
                    const QSize room = CaptionRoom(b);
                    EXPECT_GE(room.width(), b->fontMetrics().horizontalAdvance(Plain(b->text())))
                        << b->text().toStdString() << " in " << b->width() << " px";
                    EXPECT_GE(room.height(), b->fontMetrics().height())
                        << b->text().toStdString() << " in " << b->height() << " px high";
                }
                if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
                    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(Plain(box->title())))
                        << box->title().toStdString();
                }
            }
        }
    QApplication::setFont(standard);
}

TEST(SecondaryWindows, AccessKeysAreUniquePerWindow)
{
    for (const WindowCase& c : Windows()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        QStringList texts;
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) texts << b->text();
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy()) texts << l->text();
        for (const QGroupBox* g : window->findChildren<QGroupBox*>()) texts << g->title();
        for (const QTabWidget* t : window->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
        std::map<QString, QString> owner;
        for (const QString& text : texts) {
            const QString key = QKeySequence::mnemonic(text).toString();
            if (key.isEmpty()) continue;
            const auto [it, fresh] = owner.emplace(key, text);
            EXPECT_TRUE(fresh) << key.toStdString() << ": " << it->second.toStdString() << " and "
                               << text.toStdString();
        }
    }
}
