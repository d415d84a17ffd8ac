#include "app/exchange_meter.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/messages.h"
#include "platform/dialog_host.h"
#include "resources/dialogs/exchange_dialog_ids.h"

namespace fg {

using namespace exchange_ids;

namespace {
// The meter's range is a 32-bit int; larger totals are shown in proportion.
constexpr std::size_t kMeterMost = 1'000'000;
}  // namespace

struct ExchangeMeter::Handler : DialogHandler {
    bool cancel_pressed = false;
    bool closed = false;
    void on_init(Dialog& d) override {
        d.set_meter_range(kMeter, 0);
        d.set_meter_position(kMeter, 0);
    }
    bool on_command(Dialog&, int id, Notify notify) override {
        if (id != kIdCancel || notify != Notify::Clicked) return false;
        cancel_pressed = true;
        return true;
    }
    void on_close(Dialog&) override { closed = true; }
};

ExchangeMeter::ExchangeMeter(AppContext& app, std::string caption)
    : app_(app), caption_(std::move(caption)), handler_(std::make_unique<Handler>()) {
    dialog_ = open_modeless_dialog(app.platform.dialogs, app.platform.messages, "METERDLG", *handler_);
    if (dialog_) dialog_->set_caption(caption_);
    // Its Cancel must take clicks while the work polls and swallows all other input.
    app.platform.input.poll_pass_window(dialog_);
    app.platform.input.interrupt_reset();
    progress_.stage = [this](std::string_view text) {
        if (dialog_ && !handler_->closed) dialog_->set_text(kMeterText, text);
    };
    progress_.meter = [this](std::size_t done, std::size_t total) {
        if (!dialog_ || handler_->closed) return;
        const double scale = total > kMeterMost ? double(kMeterMost) / double(total) : 1.0;
        dialog_->set_meter_range(kMeter, int(double(total) * scale));
        dialog_->set_meter_position(kMeter, int(double(std::min(done, total)) * scale));
    };
    progress_.cancelled = [this] { return cancelled(); };
}

ExchangeMeter::~ExchangeMeter() {
    app_.platform.input.poll_pass_window(nullptr);
    if (dialog_ && !handler_->closed) dialog_->close();
}

bool ExchangeMeter::cancelled() {
    if (confirmed_) return true;
    const bool asked = handler_->cancel_pressed || app_.platform.input.interrupt_requested();
    if (!asked) return false;
    handler_->cancel_pressed = false;
    const MessageAnswer a = show_text(app_, kMsgConversionCancel,
                                      MessageStyle{MessageButtons::YesNo, MessageIcon::Question, false}, caption_);
    app_.platform.input.interrupt_reset();
    confirmed_ = a == MessageAnswer::Yes;
    if (confirmed_ && dialog_ && !handler_->closed) dialog_->set_enabled(kIdCancel, false);
    return confirmed_;
}

}  // namespace fg
