#pragma once
// What the dialog tests share: a template with every kind of control, a
// handler that records every call it gets, the user's actions, and a table
// of actions with the record they must produce. dialog_contract.h runs them
// against both the headless and the Qt dialog so the two keep the same
// rules.

#include <string>
#include <vector>

#include "platform/dialog.h"

namespace fg::test {

// Control numbers of the test template.
enum TestControl : int {
    kLabel = 100,
    kName = 101,   // edit, limit 8
    kCount = 102,  // edit, digits only, limit 3
    kFixed = 103,  // edit, read-only
    kNotes = 104,  // multi-line edit, limit 10
    kSizeGroup = 110,
    kSmall = 111,  // radio group 111-113
    kMedium = 112,
    kLarge = 113,
    kLeft = 114,  // radio group 114-115
    kRight = 115,
    kMirror = 120,   // check box
    kJoint = 130,    // combo box
    kFiles = 131,    // sorted list box
    kAcross = 140,   // horizontal scroll bar
    kDown = 141,     // vertical scroll bar
    kArrow = 150,    // bitmap button
    kPicture = 160,  // program-painted frame
    kMeter = 170,
    kApply = 180,  // push button, disabled at first
    kReset = 181,  // push button
};

DialogTemplate test_template();

// Records every handler call as one line ("command 101 changed"). On init it
// fills the combo box (Alpha, Beta, Gamma) and the list (pear, Apple, fig:
// sorted into Apple, fig, pear), gives the bars the range 0..10 at 5 and
// sets the name to "abc". OK is handled (ends with 1); Cancel is left
// unhandled. Reset sets the count to "42" from code. The bars move by 1 per
// line and 3 per page and follow the thumb when it is released.
class RecordingHandler : public DialogHandler {
public:
    void on_init(Dialog& d) override;
    bool on_command(Dialog& d, int id, Notify notify) override;
    void on_scroll(Dialog& d, int id, ScrollAction action, int pos) override;
    void on_frame_paint(Dialog& d, int id, Canvas& canvas) override;
    void on_close(Dialog& d) override;

    std::vector<std::string> log;
    Canvas* last_canvas = nullptr;
};

// One thing the user does.
struct UserAction {
    enum Kind { Click, Type, Select, DoubleClick, Scroll, Focus, Enter, Escape, CloseBox } kind = Click;
    int id = 0;
    std::string text;  // Type
    int index = 0;     // Select, DoubleClick
    ScrollAction scroll = ScrollAction::LineDown;
    int pos = 0;  // Scroll: where the thumb is dragged to
};

UserAction click(int id);
UserAction type(int id, std::string text);
UserAction select(int id, int index);
UserAction double_click(int id, int index);
UserAction scroll(int id, ScrollAction action, int pos = 0);
UserAction focus_on(int id);  // the user tabs or clicks into the control
UserAction enter();
UserAction escape();
UserAction close_box();  // the title bar's close button

struct ActionCase {
    const char* name;
    std::vector<UserAction> actions;
    std::vector<std::string> log;  // after the init lines
    bool ended = false;
    int result = 0;
};

// The log lines on_init produces.
std::vector<std::string> init_log();
const std::vector<ActionCase>& action_cases();

}  // namespace fg::test
