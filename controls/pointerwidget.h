// A widget that reports the pointer entering, leaving, pressing, moving and
// releasing over it: the common ground of the scheme's markers and paint boxes.
#pragma once

#include <QWidget>

class QMouseEvent;

namespace beam {

class TPointerWidget : public QWidget {
    Q_OBJECT
public:
    explicit TPointerWidget(QWidget* parent = nullptr) : QWidget(parent) { }

signals:
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMouseDown(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace beam
