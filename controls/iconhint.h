// The hint window that shows diagram values under the pointer.
#pragma once

#include <QString>
#include <QWidget>

namespace beam {

class TIconHintX : public QWidget {
    Q_OBJECT
public:
    explicit TIconHintX(QWidget* parent = nullptr);

    // The size `text` needs (lines split at "\n", wrapped at `maxWidth`), at 0, 0.
    QRect CalcHintRect(int maxWidth, const QString& text) const;
    // Shows `text` in `rect`, in screen coordinates.
    void ActivateHint(const QRect& rect, const QString& text);
    void ReleaseHint() { hide(); }

    QString Text() const { return FText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Margin() const;

    QString FText;
};

}  // namespace beam
