// The hint window that shows diagram values under the pointer.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

namespace beam {

// Where a hint of `size` goes for the pointer at `pointer`, as tooltips are
// placed: above and right of it, 15 px off; below where above does not fit,
// left where right does not; always inside `screen` (its available area).
QRect PlaceHint(QPoint pointer, QSize size, const QRect& screen);

class TIconHintX : public QWidget {
    Q_OBJECT
public:
    explicit TIconHintX(QWidget* parent = nullptr);

    // The size `text` needs (lines split at "\n", wrapped at `maxWidth`), at 0, 0.
    QRect CalcHintRect(int maxWidth, const QString& text) const;
    // Shows `text` in `rect`, in screen coordinates.
    void ActivateHint(const QRect& rect, const QString& text);
    void ReleaseHint() { hide(); }
    // Shows `text` beside the pointer at `globalPos`, on the screen there.
    void ShowNear(QPoint globalPos, const QString& text);

    QString Text() const { return FText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Margin() const;

    QString FText;
};

}  // namespace beam
