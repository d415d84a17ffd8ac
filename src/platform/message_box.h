#pragma once
// Message boxes and the beep: the platform service every subsystem reports
// through. The Qt backend shows real boxes; the headless backend records
// what was shown and answers from a script, so tests can drive every path.

#include <string>

namespace fg {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Error, Warning, Question, Information };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Above every window of the program, as the old system-modal boxes were.
    bool system_modal = false;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the box and waits for the user's answer.
    virtual MessageAnswer message_show(const MessageRequest& request) = 0;
    virtual void beep() = 0;
};

// The caption of every box the program shows.
inline constexpr const char* kProgramCaption = "FigurantoPRO";

}  // namespace fg
