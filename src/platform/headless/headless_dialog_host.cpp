#include "platform/headless/headless_dialog_host.h"

#include <algorithm>
#include <stdexcept>

namespace fg {

HeadlessDialogHost::HeadlessDialogHost(const DialogTemplateRegistry& templates, HeadlessDialogOptions options)
    : templates_(templates), options_(std::move(options)) {}

void HeadlessDialogHost::free_closed() {
    std::erase_if(modeless_, [](const std::unique_ptr<HeadlessDialog>& d) { return d->close_notified(); });
}

HeadlessDialog* HeadlessDialogHost::modeless(std::string_view name) {
    free_closed();
    // One closed from code (not yet told) may linger: an open one comes first.
    HeadlessDialog* closed = nullptr;
    for (const auto& d : modeless_) {
        if (d->dialog_template().name != name) continue;
        if (!d->closed()) return d.get();
        if (!closed) closed = d.get();
    }
    return closed;
}

int HeadlessDialogHost::run_modal(const DialogTemplate& dialog, DialogHandler& handler) {
    free_closed();
    ++modal_runs_;
    HeadlessDialog d(dialog, handler, options_);
    d.start();
    if (!d.ended()) {
        if (scripts_.empty()) throw std::logic_error("no script to run the modal dialog " + dialog.name);
        Script script = std::move(scripts_.front());
        scripts_.pop_front();
        script(d);
        d.settle();
    }
    if (!d.ended()) throw std::logic_error("the script left the modal dialog " + dialog.name + " open");
    return d.result();
}

Dialog* HeadlessDialogHost::open_modeless(const DialogTemplate& dialog, DialogHandler& handler) {
    free_closed();
    if (std::find(modeless_refused.begin(), modeless_refused.end(), dialog.name) != modeless_refused.end())
        return nullptr;
    auto d = std::make_unique<HeadlessDialog>(dialog, handler, options_);
    d->start();
    if (d->close_notified()) return nullptr;
    modeless_.push_back(std::move(d));
    return modeless_.back().get();
}

}  // namespace fg
