// A paint box that also reports the pointer entering and leaving it.
#pragma once

#include "controls/pointerwidget.h"

class QPainter;

namespace beam {

class TPaintBoxM : public TPointerWidget {
    Q_OBJECT
public:
    explicit TPaintBoxM(QWidget* parent = nullptr);

signals:
    void OnPaint(QPainter* painter);
    void OnDblClick(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace beam
