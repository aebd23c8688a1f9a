#include "controls/pointerwidget.h"

#include <QMouseEvent>

namespace beam {

void TPointerWidget::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void TPointerWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave();
}

void TPointerWidget::mousePressEvent(QMouseEvent* event) { emit OnMouseDown(event); }

void TPointerWidget::mouseMoveEvent(QMouseEvent* event) { emit OnMouseMove(event); }

void TPointerWidget::mouseReleaseEvent(QMouseEvent* event) { emit OnMouseUp(event); }

}  // namespace beam
