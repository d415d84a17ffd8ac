#pragma once
// A running print job: the modeless cancel window "PrintDlgBox", the window
// the job disables while it runs, and the cancellation hook the printing
// loops call between bands, pages and copies.

#include <functional>
#include <memory>
#include <string>

namespace fg {

struct AppContext;
class Dialog;

inline constexpr const char* kPrintCancelWindow = "PrintDlgBox";

class PrintJob {
public:
    // `owner_enable` enables or disables the window the job belongs to (the
    // main window for Print, the analysis window for its picture).
    PrintJob(AppContext& app, std::function<void(bool enabled)> owner_enable);
    // Enables the owner again and closes the cancel window, if still open.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Opens the cancel window and disables the owner. When the window
    // cannot be made, shows `failure` (an error) and returns false: the
    // job prints nothing.
    bool start(const std::string& failure);
    // The cancellation hook: lets the waiting input through (a click on the
    // cancel window reaches it; Escape anywhere cancels too) and answers
    // whether printing may go on.
    bool go_on();
    bool cancelled() const { return cancelled_; }

private:
    struct CancelWindow;
    void cancel();
    void finish();
    AppContext& app_;
    std::function<void(bool)> owner_enable_;
    std::unique_ptr<CancelWindow> handler_;
    Dialog* window_ = nullptr;
    bool cancelled_ = false;  // print_cancelled of the job
};

}  // namespace fg
