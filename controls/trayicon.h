// The program's icon in the desktop's notification area.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <QMenu>

namespace beam {

class TTrayIcon : public QObject {
    Q_OBJECT
public:
    // Owned by `owner`, the window the icon belongs to and brings to the front.
    explicit TTrayIcon(QWidget* owner);

    // 1 for the owner's first tray icon, 2 for its second, ...
    int ID() const { return FID; }

    // False where the desktop has no notification area.
    static bool Available();

    // Each returns whether the desktop accepted the request.
    bool Show();
    bool Hide();
    bool Visible() const { return FTray.isVisible(); }

    QString Tip() const { return FTip; }
    void SetTip(const QString& tip);

    QIcon Icon() const { return FIcon; }
    void SetIcon(const QIcon& icon);
    // What the notification area shows: Icon, or the default application logo when it is empty.
    QIcon ShownIcon() const;

    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu);

signals:
    void OnClick();
    void OnDblClick();
    // Emitted instead of OnClick when connected.
    void OnMouseDown(Qt::MouseButton button);

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);
    void ButtonDown(Qt::MouseButton button);
    void BringOwnerToFront();

    QWidget* FOwner;
    int FID;
    QString FTip;
    QIcon FIcon;
    QPointer<QMenu> FPopupMenu;
    QSystemTrayIcon FTray;
};

}  // namespace beam
