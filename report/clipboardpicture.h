// A report picture put on the clipboard the way the exports write it: encoded
// as JPEG with their quality and colour setting, then decoded again.
#pragma once

#include <QImage>
#include <string>

#include "model/messages.h"
#include "report/htmlexport.h"

namespace beam {

// The picture after a JPEG round trip; null with `error` set when it failed.
QImage JpegRoundTrip(const QImage& image, const PictureSettings& s, std::string& error);

// Puts the round-tripped picture on the clipboard as a bitmap; on failure the
// console line of SaveBitmapJPG with the target "Буфер обмена".
bool CopyBitmapJPG(const QImage& image, const PictureSettings& s, MessageLog& log);

}  // namespace beam
