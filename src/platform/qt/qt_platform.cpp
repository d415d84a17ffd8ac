#include "platform/qt/qt_platform.h"

#include "platform/qt/qt_image.h"
#include "platform/qt/qt_raster_frames.h"

#include <QPixmap>

namespace fg {

namespace {

QtDialogOptions dialog_options(QWidget* owner, std::function<std::optional<Bitmap>(std::string_view)> pictures) {
    QtDialogOptions options;
    options.parent = owner;
    qt_dialog_use_raster_frames(options);
    if (pictures) {
        options.bitmap = [pictures = std::move(pictures)](std::string_view name) -> QPixmap {
            const std::optional<Bitmap> picture = pictures(name);
            return picture ? QPixmap::fromImage(qt_image_copy(*picture)) : QPixmap();
        };
    }
    return options;
}

}  // namespace

QtPlatform::QtPlatform(const DialogTemplateRegistry& templates, QWidget* owner, QWidget* view_area,
                       std::filesystem::path help_dir, std::function<std::optional<Bitmap>(std::string_view)> pictures)
    : messages(owner),
      dialogs(templates, dialog_options(owner, std::move(pictures))),
      files(owner),
      colors(owner),
      cursors(view_area),
      help(std::move(help_dir)),
      printing(owner) {}

}  // namespace fg
