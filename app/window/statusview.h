// The status bar's nine panels: the OK mark with the equilibrium tip, the
// units, the length, E, the deflection limit, Ry, γc and the hint line. The
// hint line shows the status tip of every control of the program, those of
// the dialogs included.
#pragma once

#include <QPointer>
#include <QString>

class QIcon;
class QLabel;
class QProgressBar;
class QStatusBar;

namespace beam {

class THintRouter;

class TStatusView {
public:
    static constexpr int kPanels = 9;
    // Adds the panels to `bar`, which owns them.
    explicit TStatusView(QStatusBar* bar);
    ~TStatusView();
    TStatusView(const TStatusView&) = delete;
    TStatusView& operator=(const TStatusView&) = delete;

    // The text of a panel, widened for a large desktop font.
    void SetText(int panel, const QString& text);
    // The OK mark; its tip says the verdict first, then the equilibrium.
    void SetOK(bool ok);
    void SetOKTip(const QString& equilibrium);
    QLabel* Panel(int panel) const { return FPanels[panel]; }
    // The last panel: the hint line, drawn after `icon` in 10 pt type. It
    // takes the room the value panels leave; a hint longer than that hides
    // them until the next hint. A bar too narrow for every value panel
    // hides them from the right, keeping room for the hint line.
    void SetHint(const QString& text);
    // The width the hint line needs for `text`.
    int HintWidth(const QString& text) const;
    bool ValuesShown() const;
    void DrawHintWith(const QIcon& icon);
    // A bar in place of the hint line while a long run goes on.
    QProgressBar* BeginProgress(int maximum);
    void EndProgress(QProgressBar* progress);

private:
    friend class TBarResizeWatch;
    // Shows the value panels the bar has room for.
    void FitPanels();
    void ShowOKTip();

    QStatusBar* FBar;
    QLabel* FPanels[kPanels];
    QPointer<THintRouter> FRouter;
    bool FOK = false;
    QString FEquilibrium;
};

}  // namespace beam
