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
    update();
}

void TImageM::paintEvent(QPaintEvent*)
{
    if (fPicture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, fPicture);
}

}  // namespace beam
