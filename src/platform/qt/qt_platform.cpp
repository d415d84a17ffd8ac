#include "platform/qt/qt_platform.h"

#include "platform/qt/qt_raster_frames.h"

namespace fg {

namespace {

QtDialogOptions dialog_options(QWidget* owner) {
    QtDialogOptions options;
    options.parent = owner;
    qt_dialog_use_raster_frames(options);
    return options;
}

}  // namespace

QtPlatform::QtPlatform(const DialogTemplateRegistry& templates, QWidget* owner, QWidget* view_area,
                       std::filesystem::path help_dir)
    : messages(owner),
      dialogs(templates, dialog_options(owner)),
      files(owner),
      colors(owner),
      cursors(view_area),
      help(std::move(help_dir)),
      printing(owner) {}

}  // namespace fg
