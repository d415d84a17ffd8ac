#include "platform/qt/qt_image.h"

#include <QPixmap>

namespace fg {

QImage qt_image_view(const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return {};
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // 0x00BBGGRR words are the bytes R, G, B, 0 in memory: Qt's RGBX8888.
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGBX8888);
#else
    return qt_image_copy(bitmap);
#endif
}

QImage qt_image_copy(const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return {};
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const Rgb c = bitmap_get(bitmap, x, y);
            image.setPixel(x, y, qRgb(rgb_r(c), rgb_g(c), rgb_b(c)));
        }
    return image;
}

QCursor qt_cursor_from(const Bitmap& picture, ScreenPoint hot_spot, Rgb transparent_key) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = bitmap_get(picture, x, y);
            image.setPixel(x, y, c == transparent_key ? qRgba(0, 0, 0, 0) : qRgb(rgb_r(c), rgb_g(c), rgb_b(c)));
        }
    return QCursor(QPixmap::fromImage(image), hot_spot.x, hot_spot.y);
}

}  // namespace fg
