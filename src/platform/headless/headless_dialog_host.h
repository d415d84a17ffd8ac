#pragma once
// The headless dialog host: modal dialogs run by scripts instead of a
// message loop, modeless ones kept open until they close.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/headless/headless_dialog.h"

namespace fg {

// Runs dialogs headless. A modal dialog's run loop is replaced by the next
// script in the queue: it gets the dialog after on_init and drives it until
// the handler ends it. A modal dialog left open, or one with no script to
// run, is a fault of the test and throws std::logic_error.
class HeadlessDialogHost final : public DialogHost {
public:
    using Script = std::function<void(HeadlessDialog&)>;

    explicit HeadlessDialogHost(const DialogTemplateRegistry& templates, HeadlessDialogOptions options = {});

    void push_script(Script script) { scripts_.push_back(std::move(script)); }
    std::size_t scripts_left() const { return scripts_.size(); }
    // The open modeless dialog built from the template name, else one
    // closed from code whose on_close has not run yet; none when there is
    // none. Closed ones are freed on the next call to the host once told.
    HeadlessDialog* modeless(std::string_view name);
    // How many modal dialogs have run, in total.
    int modal_runs() const { return modal_runs_; }
    // Modeless windows of these template names cannot be made (the system
    // refuses the window): open_modeless gives none.
    std::vector<std::string> modeless_refused;

    const DialogTemplateRegistry& templates() const override { return templates_; }
    int run_modal(const DialogTemplate& dialog, DialogHandler& handler) override;
    Dialog* open_modeless(const DialogTemplate& dialog, DialogHandler& handler) override;

private:
    void free_closed();

    const DialogTemplateRegistry& templates_;
    HeadlessDialogOptions options_;
    std::deque<Script> scripts_;
    std::vector<std::unique_ptr<HeadlessDialog>> modeless_;
    int modal_runs_ = 0;
};

}  // namespace fg
