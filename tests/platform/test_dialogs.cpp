/*
 * Supplies what a dialog test replays and compares: a dialog template, a handler that turns each
 * call into a line of text, builders for user actions, and a table of actions with the lines they
 * must yield. A row's lines are those that follow init_log(), which on_init causes while the
 * dialog starts. The expected lines depend on the template's limits and flags, on the state
 * on_init leaves and on how the handler answers, so a change to one of these usually means
 * changing rows of the table. Control numbers appear as digits inside the expected strings, so
 * renumbering a control means editing those too.
 */
#include "test_dialogs.h"

#include <algorithm>

namespace fg::test {
namespace {

// These words are part of the expected log lines, so a changed spelling breaks the table. The
// switch has no default, which lets a compiler warn when an enumerator has no name here; the
// question mark is for values outside the enumeration.
const char* notify_name(Notify n) {
    switch (n) {
        case Notify::Clicked: return "clicked";
        case Notify::DoubleClicked: return "double-clicked";
        case Notify::Changed: return "changed";
        case Notify::SetFocus: return "set-focus";
        case Notify::KillFocus: return "kill-focus";
        case Notify::SelectionChanged: return "selection-changed";
    }
    return "?";
}

const char* scroll_name(ScrollAction a) {
    switch (a) {
        case ScrollAction::LineUp: return "line-up";
        case ScrollAction::LineDown: return "line-down";
        case ScrollAction::PageUp: return "page-up";
        case ScrollAction::PageDown: return "page-down";
        case ScrollAction::Top: return "top";
        case ScrollAction::Bottom: return "bottom";
        case ScrollAction::ThumbTrack: return "thumb-track";
        case ScrollAction::ThumbPosition: return "thumb-position";
    }
    return "?";
}

}  // namespace

DialogTemplate test_template() {
    using K = ControlKind;
    DialogTemplate t;
    t.name = "TESTDLG";
    t.caption = "Every Control";
    t.rect = {20, 20, 240, 200};
    // Starts a group and makes the control a tab stop. Radio buttons listed without it belong to
    // the group opened before them: kSmall opens one that kMedium and kLarge join, and kLeft opens
    // the next.
    const unsigned gt = kControlGroupStart | kControlTabStop;
    // The order of the list carries meaning, because a group runs on until the next control that
    // starts one. Where a number follows the flags of an edit, it is the most characters the edit
    // takes.
    t.controls = {
        dialog_control(K::Static, kLabel, "&Name:", {6, 6, 40, 10}),
        dialog_control(K::Edit, kName, "", {50, 4, 80, 12}, gt, 8),
        dialog_control(K::Edit, kCount, "7", {140, 4, 30, 12}, gt | kControlNumberOnly, 3),
        dialog_control(K::Edit, kFixed, "fixed", {180, 4, 50, 12}, gt | kControlReadOnly),
        dialog_control(K::GroupBox, kSizeGroup, "Size", {4, 20, 110, 56}),
        dialog_control(K::RadioButton, kSmall, "&Small", {10, 30, 60, 10}, gt),
        dialog_control(K::RadioButton, kMedium, "&Medium", {10, 42, 60, 10}),
        dialog_control(K::RadioButton, kLarge, "&Large", {10, 54, 60, 10}),
        dialog_control(K::RadioButton, kLeft, "L&eft", {120, 30, 50, 10}, gt),
        dialog_control(K::RadioButton, kRight, "R&ight", {120, 42, 50, 10}),
        dialog_control(K::CheckBox, kMirror, "Mi&rror", {180, 30, 50, 10}, gt),
        dialog_control(K::Edit, kNotes, "", {180, 44, 54, 30}, gt | kControlMultiLine, 10),
        dialog_control(K::ComboBox, kJoint, "", {4, 80, 100, 60}, gt),
        dialog_control(K::ListBox, kFiles, "", {110, 80, 70, 50}, gt | kControlSorted),
        dialog_control(K::HScrollBar, kAcross, "", {4, 134, 100, 10}, gt),
        dialog_control(K::VScrollBar, kDown, "", {184, 80, 10, 50}, gt),
        dialog_control(K::BitmapButton, kArrow, "UPARROW", {200, 80, 30, 20}, gt),
        dialog_control(K::Frame, kPicture, "", {4, 148, 60, 40}),
        dialog_control(K::Meter, kMeter, "", {70, 148, 100, 12}),
        dialog_control(K::PushButton, kApply, "&Apply", {70, 166, 40, 14}, gt | kControlDisabled),
        dialog_control(K::PushButton, kReset, "&Reset", {114, 166, 40, 14}, gt),
        dialog_control(K::DefaultPushButton, kIdOk, "OK", {158, 166, 36, 14}, gt),
        dialog_control(K::PushButton, kIdCancel, "Cancel", {198, 166, 36, 14}, gt),
        dialog_control(K::Static, -1, "Drag && drop", {4, 190, 80, 8}),
    };
    return t;
}

void RecordingHandler::on_init(Dialog& d) {
    // Logged before anything else, so that the change caused by set_text below comes second, as
    // init_log() expects.
    log.push_back("init");
    for (const char* s : {"Alpha", "Beta", "Gamma"}) d.items_add(kJoint, s);
    for (const char* s : {"pear", "Apple", "fig"}) d.items_add(kFiles, s);
    for (int bar : {kAcross, kDown}) {
        d.set_scroll_range(bar, 0, 10);
        d.set_scroll_pos(bar, 5);
    }
    // Setting text notifies, so on_command runs from inside this call and logs "command 101
    // changed". The lines above add nothing to the log.
    d.set_text(kName, "abc");
}

// The return value tells the dialog whether the command was dealt with. The line is logged before
// acting, so notifications caused by the action come after it.
bool RecordingHandler::on_command(Dialog& d, int id, Notify notify) {
    log.push_back("command " + std::to_string(id) + " " + notify_name(notify));
    if (notify != Notify::Clicked) return true;
    if (id == kIdOk) {
        // Ending the dialog leads to on_close, which is why the table expects "close" right after
        // "command 1 clicked".
        d.end(kIdOk);
        return true;
    }
    // This calls on_command again for kCount before returning, so a click on Reset gives "command
    // 181 clicked" and then "command 102 changed".
    if (id == kReset) d.set_text(kCount, "42");
    // Only Cancel is reported as not handled; the dialog then ends by itself with 2.
    return id != kIdCancel;
}

// The logged number is the position handed in, before the bar moves. From 5, line-down logs 5 and
// moves to 6; page-up then logs 6 and moves to 3.
void RecordingHandler::on_scroll(Dialog& d, int id, ScrollAction action, int pos) {
    log.push_back("scroll " + std::to_string(id) + " " + scroll_name(action) + " " + std::to_string(pos));
    int to = d.scroll_pos(id);
    switch (action) {
        case ScrollAction::LineUp: to -= 1; break;
        case ScrollAction::LineDown: to += 1; break;
        case ScrollAction::PageUp: to -= 3; break;
        case ScrollAction::PageDown: to += 3; break;
        case ScrollAction::Top: to = d.scroll_min(id); break;
        case ScrollAction::Bottom: to = d.scroll_max(id); break;
        // While the thumb is being dragged the bar is left alone; it moves once, when the final
        // position arrives.
        case ScrollAction::ThumbTrack: return;
        case ScrollAction::ThumbPosition: to = pos; break;
    }
    d.set_scroll_pos(id, to);
}

void RecordingHandler::on_frame_paint(Dialog&, int id, Canvas& canvas) {
    log.push_back("paint " + std::to_string(id));
    // Only the address is kept; the handler does not own the canvas.
    last_canvas = &canvas;
}

void RecordingHandler::on_close(Dialog&) { log.push_back("close"); }

// Each builder sets the kind and the fields that kind uses, leaving the rest at the defaults of
// UserAction.
UserAction click(int id) {
    UserAction a;
    a.kind = UserAction::Click;
    a.id = id;
    return a;
}

UserAction type(int id, std::string text) {
    UserAction a;
    a.kind = UserAction::Type;
    a.id = id;
    a.text = std::move(text);
    return a;
}

UserAction select(int id, int index) {
    UserAction a;
    a.kind = UserAction::Select;
    a.id = id;
    a.index = index;
    return a;
}

UserAction double_click(int id, int index) {
    // A double click names a control and an item just as a selection does, so only the kind is
    // replaced.
    UserAction a = select(id, index);
    a.kind = UserAction::DoubleClick;
    return a;
}

UserAction scroll(int id, ScrollAction action, int pos) {
    UserAction a;
    a.kind = UserAction::Scroll;
    a.id = id;
    a.scroll = action;
    a.pos = pos;
    return a;
}

UserAction focus_on(int id) {
    UserAction a;
    a.kind = UserAction::Focus;
    a.id = id;
    return a;
}

UserAction enter() {
    UserAction a;
    a.kind = UserAction::Enter;
    return a;
}

UserAction escape() {
    UserAction a;
    a.kind = UserAction::Escape;
    return a;
}

UserAction close_box() {
    UserAction a;
    a.kind = UserAction::CloseBox;
    return a;
}

// The first line is pushed by on_init itself; the second comes from its set_text on the name
// field.
std::vector<std::string> init_log() { return {"init", "command 101 changed"}; }

const std::vector<ActionCase>& action_cases() {
    // The counts for typing follow from old text being replaced. The name holds "abc", so "xy"
    // gives one change for clearing and two for the letters. Nine digits against a limit of 8 give
    // 1 + 8 = 9 lines. The count holds "7", so "4a2" gives 1 + 2 with the letter refused. The
    // notes start empty, so their limit of 10 gives exactly ten. The last two fields of a row say
    // whether the dialog has ended and with which result.
    static const std::vector<ActionCase> cases = {
        {"typing notifies every character taken",
         {type(kName, "xy")},
         {"command 101 changed", "command 101 changed", "command 101 changed"}},
        {"typing stops at the limit",
         {type(kName, "123456789")},
         {"command 101 changed", "command 101 changed", "command 101 changed", "command 101 changed",
          "command 101 changed", "command 101 changed", "command 101 changed", "command 101 changed",
          "command 101 changed"}},
        {"a number-only edit refuses letters",
         {type(kCount, "4a2")},
         {"command 102 changed", "command 102 changed", "command 102 changed"}},
        {"a multi-line edit stops at its limit too",
         {type(kNotes, "abcdefghijkl")},
         std::vector<std::string>(10, "command 104 changed")},
        {"a read-only edit takes nothing", {type(kFixed, "zz")}, {}},
        {"setting text from code notifies as typing does",
         {click(kReset)},
         {"command 181 clicked", "command 102 changed"}},
        {"radio buttons and the check box",
         {click(kMedium), click(kLeft), click(kLarge), click(kLarge), click(kMirror)},
         {"command 112 clicked", "command 114 clicked", "command 113 clicked", "command 113 clicked",
          "command 120 clicked"}},
        {"a disabled button cannot be pressed", {click(kApply)}, {}},
        {"choosing in the combo box and the list",
         {select(kJoint, 0), select(kJoint, 1), select(kFiles, 0), select(kFiles, 1)},
         {"command 130 selection-changed", "command 130 selection-changed", "command 131 selection-changed",
          "command 131 selection-changed"}},
        {"scroll bars report, the handler moves them",
         {scroll(kAcross, ScrollAction::LineDown), scroll(kAcross, ScrollAction::PageUp),
          scroll(kDown, ScrollAction::Bottom), scroll(kDown, ScrollAction::LineDown)},
         {"scroll 140 line-down 5", "scroll 140 page-up 6", "scroll 141 bottom 5", "scroll 141 line-down 10"}},
        {"the bitmap button clicks", {click(kArrow)}, {"command 150 clicked"}},
        {"OK handled: the handler ends the dialog", {click(kIdOk)}, {"command 1 clicked", "close"}, true, 1},
        {"Cancel not handled: the dialog ends with 2", {click(kIdCancel)}, {"command 2 clicked", "close"}, true, 2},
        {"Escape is Cancel", {escape()}, {"command 2 clicked", "close"}, true, 2},
        {"Enter presses the default button", {enter()}, {"command 1 clicked", "close"}, true, 1},
        {"nothing reaches an ended dialog",
         {escape(), click(kReset), enter()},
         {"command 2 clicked", "close"},
         true,
         2},
    };
    return cases;
}

}  // namespace fg::test
