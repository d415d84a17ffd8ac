#pragma once
// Our bitmaps as Qt images.

#include <QCursor>
#include <QImage>

#include "platform/bitmap.h"

namespace fg {

// A QImage showing the bitmap's pixels without a copy where the byte order
// allows it; the bitmap must outlive the image and stay unchanged.
QImage qt_image_view(const Bitmap& bitmap);
// A QImage that owns a copy of the pixels.
QImage qt_image_copy(const Bitmap& bitmap);
// A mouse cursor from a picture whose see-through pixels have the key colour.
QCursor qt_cursor_from(const Bitmap& picture, ScreenPoint hot_spot, Rgb transparent_key);

}  // namespace fg
