#pragma once
// The headless message service: records every box the program asks for and
// answers from a queue the test fills, so every path through a question can
// be driven without a display. Beeps are counted.

#include <deque>
#include <vector>

#include "platform/message_box.h"

namespace fg {

class HeadlessMessageService final : public MessageService {
public:
    MessageAnswer message_show(const MessageRequest& request) override;
    void beep() override { ++beeps; }

    // Every request, in the order shown.
    std::vector<MessageRequest> shown;
    // The answers to give, first first. When it runs dry a box is answered
    // Yes when it has a Yes button, otherwise Ok.
    std::deque<MessageAnswer> answers;
    int beeps = 0;
};

}  // namespace fg
