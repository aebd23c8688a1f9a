#include "controls/paintboxm.h"

#include <QMouseEvent>
#include <QPainter>

namespace beam {

TPaintBoxM::TPaintBoxM(QWidget* parent) : QWidget(parent)
{
    // Pointer values are shown while the pointer merely moves over the box.
    setMouseTracking(true);
}

void TPaintBoxM::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    emit OnPaint(&painter);
}

void TPaintBoxM::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void TPaintBoxM::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave();
}

void TPaintBoxM::mousePressEvent(QMouseEvent* event)
{
    emit OnMouseDown(event);
}

void TPaintBoxM::mouseMoveEvent(QMouseEvent* event)
{
    emit OnMouseMove(event);
}

void TPaintBoxM::mouseReleaseEvent(QMouseEvent* event)
{
    emit OnMouseUp(event);
}

void TPaintBoxM::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit OnDblClick(event);
}

}  // namespace beam
