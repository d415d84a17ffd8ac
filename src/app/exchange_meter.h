#pragma once
// The progress window of long exchanges (METERDLG): a caption, a line of
// text, a meter and Cancel. Cancel, Escape or the right mouse button ask
// whether to stop; Yes stops the exchange after the record at hand.

#include <memory>
#include <string>

#include "exchange/exchange_common.h"

namespace fg {

struct AppContext;
class Dialog;

inline constexpr const char* kMsgConversionCancel = "Conversion has not completed.\nAre you sure you want to cancel?";

class ExchangeMeter {
public:
    ExchangeMeter(AppContext& app, std::string caption);
    ~ExchangeMeter();
    ExchangeMeter(const ExchangeMeter&) = delete;
    ExchangeMeter& operator=(const ExchangeMeter&) = delete;

    // The progress the exchange reports through; valid while the meter lives.
    const ExchangeProgress& progress() const { return progress_; }

private:
    struct Handler;
    bool cancelled();
    AppContext& app_;
    std::string caption_;
    std::unique_ptr<Handler> handler_;
    Dialog* dialog_ = nullptr;
    bool confirmed_ = false;
    ExchangeProgress progress_;
};

}  // namespace fg
