// A picture marker of the scheme (support, hinge, load) that carries its
// position and value and reports the pointer entering and leaving it.
#pragma once

#include <QPixmap>

#include "controls/pointerwidget.h"

namespace beam {

enum class TImg { iOpora, iSharnir, iForce, iMoment, iNil };

class TImageM : public TPointerWidget {
    Q_OBJECT
public:
    explicit TImageM(QWidget* parent = nullptr);

    int Coord() const { return fCoord; }  // millimetres
    void SetCoord(int mm) { fCoord = mm; }
    long double Value() const { return fValue; }
    void SetValue(long double value) { fValue = value; }
    bool isMoved() const { return fIsMoved; }
    void SetMoved(bool moved) { fIsMoved = moved; }

    TImg Img() const { return fImg; }
    // Supports and hinges get their pictures here; load pictures are the caller's.
    void SetImg(TImg img);

    // A 1 px green frame: the element under the pointer.
    bool Outlined() const { return fOutlined; }
    void SetOutlined(bool on);

    const QPixmap& Picture() const { return fPicture; }
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int fCoord = 100;
    long double fValue = 0;
    bool fIsMoved = false;
    bool fOutlined = false;
    TImg fImg = TImg::iNil;
    QPixmap fPicture;
};

}  // namespace beam
