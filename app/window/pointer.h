// The pointer over the pictures: the ruler line that follows the left button
// across a box and the scheme, panning with the middle button, the value
// read-out while the read-out button is down, and dragging the scheme's
// markers along the beam. A drop goes to the document as one element move.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "model/taskedit.h"

class QMouseEvent;
class QScrollArea;
class QWidget;

namespace beam {

class TConsoleView;
class TIconHintX;
class TImageM;
class TPaintBoxM;
class TSchemeView;
class TTaskDocument;

// What the pointer asks of the window around it.
struct TPointerHooks {
    std::function<int()> StepZShow;         // the read-out and drag step, mm
    std::function<void()> FitView;          // a double click on a box of the main window
    std::function<void()> RepaintDiagrams;  // after a ruler line
};

class TPointerController : public QObject {
    Q_OBJECT
public:
    TPointerController(QObject* parent, TSchemeView& scheme, TTaskDocument& doc, TConsoleView& console,
                       TIconHintX& hint, TPointerHooks hooks);

    // The five box handlers; a box of the main window also fits the view on
    // a double click. The all-diagrams window's boxes are not in a scroll
    // box: they neither pan nor open a menu.
    void AttachBox(TPaintBoxM* box, bool mainWindow);
    // The five marker handlers.
    void AttachMarker(TImageM* marker);

    void pbMouseDown(TPaintBoxM* box, QMouseEvent* event);
    void pbMouseMove(TPaintBoxM* box, QMouseEvent* event);
    void pbMouseUp(TPaintBoxM* box, QMouseEvent* event);
    void pbMouseEnter(QWidget* sender);
    void pbMouseLeave(QWidget* sender);

    void PicMouseEnter(TImageM* marker);
    void PicMouseLeave(TImageM* marker);
    void PicMouseDown(TImageM* marker, QMouseEvent* event);
    void PicMouseMove(TImageM* marker, QMouseEvent* event);
    void PicMouseUp(TImageM* marker, QMouseEvent* event);

    // The beam coordinate of the ruler line, mm.
    std::int32_t CursorX() const { return FCursorX; }
    // The last read-out, lines joined by "\r\n".
    const QString& HintText() const { return FHintText; }
    // The ruler line's column on a box, -1 when it shows none.
    int RulerColumn(const QWidget* box) const;

private:
    // Draws the line at CursorX on the box and, for another box, on the scheme.
    void XORLine(TPaintBoxM* box);
    void HideLines();
    void ShowHint(QPoint globalPos);
    static QScrollArea* ScrollBoxOf(const QWidget* box);
    // A marker dropped: checked, then one edit of the document. False when
    // refused (the reason is in the console).
    bool Drop(const TElementMove& move);

    TSchemeView& FScheme;
    TTaskDocument& FDoc;
    TConsoleView& FConsole;
    TIconHintX& FHint;
    TPointerHooks FHooks;
    std::int32_t FCursorX = 0;
    QPoint FPanStart;
    QString FHintText;
    bool FLine = false;  // a left-button line is up
    QHash<const QWidget*, QPointer<QWidget>> FRulers;
    QPoint FPickedAt;  // the marker's place at the press
};

}  // namespace beam
