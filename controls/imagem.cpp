#include "controls/imagem.h"

#include <QMouseEvent>
#include <QPainter>

#include "graphics/pictures.h"

namespace beam {

TImageM::TImageM(QWidget* parent) : TPointerWidget(parent) { resize(32, 32); }

void TImageM::SetImg(TImg img)
{
    fImg = img;
    if (img == TImg::iOpora)
        SetPicture(beam::Picture(u"OPORA"));
    else if (img == TImg::iSharnir)
        SetPicture(beam::Picture(u"SHARNIR"));
}

void TImageM::SetPicture(const QPixmap& picture)
{
    fPicture = picture;
    // As large as its picture: the scheme places and the drag maps it by its middle.
    if (!picture.isNull()) resize(picture.deviceIndependentSize().toSize());
    update();
}

void TImageM::SetOutlined(bool on)
{
    if (fOutlined == on) return;
    fOutlined = on;
    update();
}

void TImageM::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!fPicture.isNull()) painter.drawPixmap(0, 0, fPicture);
    if (fOutlined) {
        // Columns 1 … width − 2, every row.
        painter.setPen(QColor(0, 128, 0));
        painter.drawRect(1, 0, width() - 3, height() - 1);
    }
}

}  // namespace beam
