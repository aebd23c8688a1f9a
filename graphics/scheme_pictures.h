// The pictures of the design scheme and the diagrams, drawn in code on a
// white background; white is their transparent colour.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringView>

#include "graphics/canvas.h"

namespace beam {

// Indices into SchemePictures::SchemeImages.
enum SchemeImageIndex {
    siOporaLeftRight = 0,  // pinned end
    siHardLeft = 1,
    siHardRight = 2,
    siFUp = 3,
    siFDown = 4,
    siMCcw = 5,
    siMCw = 6,
    siRUp = 7,
    siRDown = 8,
    siMRCcw = 9,
    siMRCw = 10,
};

// Names of SchemeImages in index order.
inline constexpr const char* kSchemeImageNames[] = {"OPORA_LEFT_RIGHT", "HARD_LEFT", "HARD_RIGHT", "F_UP",
                                                    "F_DOWN",           "M_CCW",     "M_CW",       "R_UP",
                                                    "R_DOWN",           "MR_CCW",    "MR_CW"};
// Names of FixingImages in the item order of the end-fixing lists.
inline constexpr const char* kFixingImageNames[] = {"OPORA_HARD", "OPORA_SHARNIR", "OPORA_NONE"};

// One picture by resource name, on white, carrying its name as the image
// text "Name"; a null image for a name it does not know. Besides the names
// above it knows "TIP", "ZEROPOINT", "OPORA" and "SHARNIR".
QImage SchemePictureImage(QStringView name);

// The same picture for a widget, its white pixels transparent.
QPixmap SchemePixmap(QStringView name);

// Everything the scheme and the diagrams draw from, loaded once.
struct SchemePictures {
    ImageList SchemeImages;  // eleven 32 x 32
    ImageList FixingImages;  // three 16 x 16
    QImage Tip;              // 32 x 32
    QImage ZeroPoint;        // 8 x 8
    QImage Opora;            // 16 x 20
    QImage Sharnir;          // 16 x 16
};

SchemePictures LoadSchemePictures();

}  // namespace beam
