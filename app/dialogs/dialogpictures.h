// The pictures of the secondary windows, drawn in code: the I-section of the
// user-defined section and the lamp of the tip window.
#pragma once

#include <QPixmap>
#include <QStringView>

namespace beam {

// "BIGDVITAVR" or "HINT"; a null pixmap for another name.
QPixmap DialogPicture(QStringView name);

}  // namespace beam
