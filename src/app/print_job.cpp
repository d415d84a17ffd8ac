#include "app/print_job.h"

#include "app/app_context.h"
#include "app/messages.h"
#include "platform/dialog_host.h"

namespace fg {

// Any command in the window (Cancel, Escape, the title bar's close) stops
// the job.
struct PrintJob::CancelWindow : DialogHandler {
    explicit CancelWindow(PrintJob& owner) : job(owner) {}
    bool on_command(Dialog&, int, Notify) override {
        job.cancel();
        return true;
    }
    void on_close(Dialog&) override { closed = true; }
    PrintJob& job;
    bool closed = false;
};

PrintJob::PrintJob(AppContext& app, std::function<void(bool)> owner_enable)
    : app_(app), owner_enable_(std::move(owner_enable)), handler_(std::make_unique<CancelWindow>(*this)) {}

PrintJob::~PrintJob() { finish(); }

bool PrintJob::start(const std::string& failure) {
    const DialogTemplate* tmpl = dialog_template_find(app_.platform.dialogs.templates(), kPrintCancelWindow);
    window_ = tmpl ? app_.platform.dialogs.open_modeless(*tmpl, *handler_) : nullptr;
    if (!window_) {
        show_text(app_, failure, kErrorStyle);
        return false;
    }
    window_->set_caption("Print");
    app_.platform.input.interrupt_reset();
    app_.platform.input.poll_pass_window(window_);
    owner_enable_(false);
    return true;
}

bool PrintJob::go_on() {
    if (cancelled_) return false;
    app_.platform.input.process_pending_events();
    if (!cancelled_ && app_.platform.input.interrupt_requested()) cancel();
    return !cancelled_;
}

void PrintJob::cancel() {
    cancelled_ = true;
    finish();
}

void PrintJob::finish() {
    if (!window_) return;
    Dialog* window = window_;
    window_ = nullptr;
    app_.platform.input.poll_pass_window(nullptr);
    owner_enable_(true);
    if (!handler_->closed) window->close();
}

}  // namespace fg
