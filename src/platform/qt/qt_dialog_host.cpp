#include "platform/qt/qt_dialog_host.h"

#include <QDialog>

namespace fg {

QtDialogHost::QtDialogHost(const DialogTemplateRegistry& templates, QtDialogOptions options)
    : templates_(templates), options_(std::move(options)) {}

QtDialogHost::~QtDialogHost() = default;

void QtDialogHost::free_closed() {
    std::erase_if(modeless_, [](const std::unique_ptr<QtDialog>& d) { return d->close_notified(); });
}

int QtDialogHost::run_modal(const DialogTemplate& dialog, DialogHandler& handler) {
    free_closed();
    QtDialog d(dialog, handler, options_);
    d.window().setModal(true);
    d.start();
    if (!d.ended()) d.window().exec();
    return d.result();
}

Dialog* QtDialogHost::open_modeless(const DialogTemplate& dialog, DialogHandler& handler) {
    free_closed();
    auto d = std::make_unique<QtDialog>(dialog, handler, options_);
    d->window().setModal(false);
    d->start();
    if (d->close_notified()) return nullptr;
    d->window().show();
    modeless_.push_back(std::move(d));
    return modeless_.back().get();
}

}  // namespace fg
