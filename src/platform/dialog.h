#pragma once
// The dialog a handler works through, and the handler itself.
//
// Dialog logic lives in a handler of the subsystem that owns the dialog; it
// sees the dialog only through the Dialog interface, so the same handler
// runs under the Qt factory and under the headless builder. The rules are
// those of Windows dialogs, kept because every dialog's logic relies on them:
//
// - Setting an edit's text, from code or by typing, notifies Changed (even
//   during on_init, and even when the text is the same).
// - A click on a radio button checks it and unchecks the other radio
//   buttons of its group (see radio_group_of); a check box flips. Checking
//   from code (set_checked, check_radio_button) notifies nothing.
// - The user's choice in a combo box or list box notifies SelectionChanged
//   when the selection changes; a double click in a list notifies
//   DoubleClicked after it. Selecting from code notifies nothing.
// - A scroll bar never moves by itself: on_scroll reports what the user did
//   and the handler sets the new position (or does not).
// - The dialog ends only through end(): a handler that handles OK (1) or
//   Cancel (2) must call end itself. When on_command returns false for one
//   of them (not handled), the dialog ends with that number.
// - Escape is Cancel (2); Enter presses the focused push button, else the
//   default button (dialog_default_button), and nothing in a multi-line
//   edit. Closing by the title bar is Cancel too. Buttons that are disabled
//   are not pressed.
// - The user cannot act on a disabled or hidden control.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/dialog_template.h"
#include "platform/types.h"

namespace fg {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class Notify {
    Clicked,        // buttons, radio buttons, check boxes
    DoubleClicked,  // list boxes
    Changed,        // edit text changed
    SetFocus,       // edits, combo boxes, list boxes
    KillFocus,
    SelectionChanged,  // combo boxes, list boxes
};

// Makes the persistent canvas of a program-painted frame of the given pixel
// size. Installed by the program (the raster canvas) or by a test; without
// one, frames have no canvas and on_frame_paint is not called.
using FrameCanvasFactory = std::function<std::shared_ptr<Canvas>(int width, int height)>;

class Dialog {
public:
    virtual ~Dialog() = default;

    virtual const DialogTemplate& dialog_template() const = 0;
    virtual bool has_control(int id) const = 0;

    // Text of any control: a label, an edit's contents, a combo box's
    // selected item. Setting an edit's text notifies Changed.
    virtual std::string text(int id) const = 0;
    virtual void set_text(int id, std::string_view text) = 0;
    // The most characters an edit holds; 0 for no limit. Text set from code
    // is cut to the limit too, and a new limit cuts a longer text without
    // notifying (a Qt line edit cannot hold more than its limit).
    virtual void set_text_limit(int id, int limit) = 0;
    virtual int text_limit(int id) const = 0;

    virtual bool is_checked(int id) const = 0;
    virtual void set_checked(int id, bool checked) = 0;
    // Checks id and unchecks every other radio button or check box numbered
    // first..last.
    virtual void check_radio_button(int first, int last, int id) = 0;

    virtual bool is_enabled(int id) const = 0;
    virtual void set_enabled(int id, bool enabled) = 0;
    virtual bool is_visible(int id) const = 0;
    virtual void set_visible(int id, bool visible) = 0;
    // Moves the keyboard focus; KillFocus and SetFocus are notified.
    virtual void set_focus(int id) = 0;
    virtual int focus() const = 0;  // 0 when no control has it

    // Combo boxes and list boxes. Indexes count from 0; -1 is none.
    virtual void items_clear(int id) = 0;
    // Appends (or, in a sorted control, inserts in order); returns the index.
    virtual int items_add(int id, std::string_view text) = 0;
    // Inserts before index (-1 appends); returns the index, -1 when out of range.
    virtual int items_insert(int id, int index, std::string_view text) = 0;
    // Returns the count left, -1 when index is out of range.
    virtual int items_delete(int id, int index) = 0;
    virtual int items_count(int id) const = 0;
    virtual std::string item_text(int id, int index) const = 0;
    virtual int items_selection(int id) const = 0;
    // Selects index (-1 clears); false when index is out of range.
    virtual bool items_select(int id, int index) = 0;
    // The first item after start (-1: from the top) whose text begins with
    // prefix, letter case ignored, wrapping round; -1 when none does.
    virtual int items_find(int id, int start, std::string_view prefix) const = 0;

    // Scroll bars. A position outside the range is brought into it.
    virtual void set_scroll_range(int id, int min, int max) = 0;
    virtual int scroll_min(int id) const = 0;
    virtual int scroll_max(int id) const = 0;
    virtual void set_scroll_pos(int id, int pos) = 0;
    virtual int scroll_pos(int id) const = 0;

    // Progress meters: the meter shows position / range as a percentage.
    virtual void set_meter_range(int id, int range) = 0;
    virtual void set_meter_position(int id, int position) = 0;
    virtual int meter_range(int id) const = 0;
    virtual int meter_position(int id) const = 0;

    virtual std::string caption() const = 0;
    virtual void set_caption(std::string_view caption) = 0;

    // The whole window taking input or not (a window whose picture prints).
    virtual void set_window_enabled(bool enabled) = 0;
    virtual bool window_enabled() const = 0;

    // Ends a modal dialog with result; the run loop returns it once the
    // handler's call is over.
    virtual void end(int result) = 0;
    // Closes a modeless dialog (DestroyWindow); the dialog goes away once
    // the handler's call is over, after on_close.
    virtual void close() = 0;

    // The control's rectangle in dialog units, and the conversion to pixels.
    virtual DialogRect control_rect(int id) const = 0;
    virtual DialogBaseUnits base_units() const = 0;

    // A program-painted frame's persistent canvas (drawn on at any time,
    // shown after each handler call); none without a canvas factory.
    virtual Canvas* frame_canvas(int id) = 0;
    // Asks for on_frame_paint of the frame, once, when the handler's call
    // is over (as a paint message would come).
    virtual void invalidate_frame(int id) = 0;

    // The window's picture as it shows now, for the analysis windows'
    // "Print" and "Save" (empty when it cannot be made).
    virtual Bitmap snapshot() = 0;
};

// The pixel rectangle of a control, relative to the dialog's client area.
inline ScreenRect dialog_control_pixels(const Dialog& dialog, int id) {
    return dialog_rect_to_pixels(dialog.control_rect(id), dialog.base_units());
}

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    // Before the dialog is shown; controls hold their template state.
    virtual void on_init(Dialog&) {}
    // Returns whether the command was handled; see the OK/Cancel rule above.
    virtual bool on_command(Dialog&, int /*id*/, Notify) { return false; }
    virtual void on_scroll(Dialog&, int /*id*/, ScrollAction, int /*pos*/) {}
    virtual void on_frame_paint(Dialog&, int /*id*/, Canvas&) {}
    // The last call: the dialog is going away (after end or close).
    virtual void on_close(Dialog&) {}
};

}  // namespace fg
