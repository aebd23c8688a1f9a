// A paint box that also reports the pointer entering and leaving it.
#pragma once

#include <QWidget>

class QPainter;

namespace beam {

class TPaintBoxM : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBoxM(QWidget* parent = nullptr);

signals:
    void OnPaint(QPainter* painter);
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMouseDown(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);
    void OnDblClick(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace beam
