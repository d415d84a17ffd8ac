#pragma once
#include "platform/message_box.h"

class QWidget;

namespace fg {

// Message boxes as QMessageBox, owned by the given window (may be null).
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* owner) : owner_(owner) {}
    MessageAnswer message_show(const MessageRequest& request) override;
    void beep() override;

private:
    QWidget* owner_;
};

}  // namespace fg
