// The program's small pictures (button glyphs, scheme markers), drawn in code
// and looked up by resource name. White is the transparent colour.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringView>

namespace beam {

// The picture as drawn, on a white background; a null image for an unknown name.
QImage PictureImage(QStringView name);

// The same picture with its white pixels made transparent.
QPixmap Picture(QStringView name);

}  // namespace beam
