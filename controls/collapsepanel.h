// A titled panel that folds to its header (16 px, taller for a large font).
#pragma once

#include <QColor>
#include <QFrame>
#include <QTimer>

class QLabel;
class QToolButton;

namespace beam {

class TCollapsePanel : public QFrame {
    Q_OBJECT
public:
    enum THeaderStyle { hsInherited, hsCustom };

    explicit TCollapsePanel(QWidget* parent = nullptr);

    // The panel's content goes into Body(); the header stays above it.
    QWidget* Body() const { return FBody; }
    QFrame* HeaderPanel() const { return FHeaderPanel; }
    QToolButton* Collapser() const { return FCollapser; }

    QString HeaderCaption() const;
    void SetHeaderCaption(const QString& caption);

    bool Collapsed() const { return IsCollapsed; }
    void SetCollapsed(bool collapsed) { collapsed ? Collapse() : Expand(); }
    void Collapse();
    void Expand();
    void CollapserClick();

    // Expanded: the current height, and setting it is ignored.
    // Collapsed: the height expanding will restore.
    int ExpandedHeight() const;
    void SetExpandedHeight(int height);

    bool AutoClose() const { return FAutoClose; }
    void SetAutoClose(bool on);
    int AutoCloseTime() const { return FAutoCloseTime; }
    void SetAutoCloseTime(int ms) { FAutoCloseTime = ms; }
    // With AutoClose: the collapser is pressed, so leaving does not fold the panel.
    bool StayOpen() const { return FStayOpen; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool on);

    THeaderStyle HeaderColorStyle() const { return FHeaderStyle; }
    void SetHeaderColorStyle(THeaderStyle style);
    QColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(const QColor& color);
    // The colour the header is painted in.
    QColor EffectiveHeaderColor() const;

    // Inner margin around the header and the body.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int width);

    int CollapsedHeight() const;

signals:
    void OnCollapse(beam::TCollapsePanel* panel, bool collapsed);
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPanelHeight(int height);
    void UpdateHeader();
    void FitHeader();

    QFrame* FHeaderPanel;
    QToolButton* FCollapser;
    QLabel* FCaption;
    QWidget* FBody;
    bool IsCollapsed = false;
    int FExpandedHeight = 100;
    bool FAutoClose = false;
    int FAutoCloseTime = 1500;
    QTimer FCloseUpTimer;
    bool FStayOpen = false;
    bool FAutoSize = false;
    bool FAutoSizeOnClose = false;
    THeaderStyle FHeaderStyle = hsInherited;
    QColor FHeaderColor = Qt::black;
    int FBorderWidth = 0;
};

// `color` with each of red, green and blue lowered by `amount`, not below 0.
QColor Darker(const QColor& color, int amount);

}  // namespace beam
