#include "controls/paintboxm.h"

#include <QMouseEvent>
#include <QPainter>

namespace beam {

TPaintBoxM::TPaintBoxM(QWidget* parent) : TPointerWidget(parent)
{
    // Pointer values are shown while the pointer merely moves over the box.
    setMouseTracking(true);
}

void TPaintBoxM::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    emit OnPaint(&painter);
}

void TPaintBoxM::mouseDoubleClickEvent(QMouseEvent* event) { emit OnDblClick(event); }

}  // namespace beam
