#pragma once
// The Qt dialog host: modal dialogs run by QDialog::exec, modeless ones
// shown beside the parent window.

#include <memory>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/qt/qt_dialog.h"

namespace fg {

// Runs dialogs as Qt windows: modal ones with QDialog::exec, modeless ones
// shown beside the main window. Closed modeless dialogs are freed on the
// host's next call.
class QtDialogHost final : public DialogHost {
public:
    QtDialogHost(const DialogTemplateRegistry& templates, QtDialogOptions options);
    ~QtDialogHost() override;

    const DialogTemplateRegistry& templates() const override { return templates_; }
    int run_modal(const DialogTemplate& dialog, DialogHandler& handler) override;
    Dialog* open_modeless(const DialogTemplate& dialog, DialogHandler& handler) override;

private:
    void free_closed();

    const DialogTemplateRegistry& templates_;
    QtDialogOptions options_;
    std::vector<std::unique_ptr<QtDialog>> modeless_;
};

}  // namespace fg
