#include "controls/trayicon.h"

#include <QApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QStyle>
#include <QWidget>

namespace beam {

TTrayIcon::TTrayIcon(QWidget* owner)
    : QObject(owner), FOwner(owner),
      FID(static_cast<int>(owner->findChildren<TTrayIcon*>(Qt::FindDirectChildrenOnly).size()))
{
    FTray.setIcon(ShownIcon());
    connect(&FTray, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
}

bool TTrayIcon::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TTrayIcon::Show()
{
    if (!Available()) return false;
    FTray.show();
    return FTray.isVisible();
}

bool TTrayIcon::Hide()
{
    if (!Available()) return false;
    FTray.hide();
    return !FTray.isVisible();
}

void TTrayIcon::SetTip(const QString& tip)
{
    FTip = tip;
    FTray.setToolTip(tip);
}

void TTrayIcon::SetIcon(const QIcon& icon)
{
    FIcon = icon;
    FTray.setIcon(ShownIcon());
}

QIcon TTrayIcon::ShownIcon() const
{
    if (!FIcon.isNull()) return FIcon;
    const QIcon app = QApplication::windowIcon();
    return app.isNull() ? QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton) : app;
}

void TTrayIcon::SetPopupMenu(QMenu* menu)
{
    if (FPopupMenu) disconnect(FPopupMenu, nullptr, this, nullptr);
    FPopupMenu = menu;
    // The desktop shows the menu itself; the owner comes to the front first.
    FTray.setContextMenu(menu);
    if (menu) connect(menu, &QMenu::aboutToShow, this, &TTrayIcon::BringOwnerToFront);
}

void TTrayIcon::BringOwnerToFront()
{
    if (FOwner->isMinimized()) FOwner->showNormal();
    FOwner->raise();
    FOwner->activateWindow();
}

void TTrayIcon::ButtonDown(Qt::MouseButton button)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TTrayIcon::OnMouseDown)))
        emit OnMouseDown(button);
    else
        emit OnClick();
}

void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: ButtonDown(Qt::LeftButton); break;
    case QSystemTrayIcon::MiddleClick: ButtonDown(Qt::MiddleButton); break;
    case QSystemTrayIcon::Context:
        if (!FPopupMenu) ButtonDown(Qt::RightButton);
        break;
    case QSystemTrayIcon::DoubleClick: emit OnDblClick(); break;
    default: break;
    }
}

}  // namespace beam
