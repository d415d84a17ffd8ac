#pragma once
// The headless dialog: any template built into plain in-memory controls,
// with the same rules as the Qt dialog (see dialog.h), so a handler can be
// driven and checked without a display.
//
// A test acts as the user through the driving functions below (each returns
// false when the user could not have done it: no such control, the wrong
// kind, disabled, hidden or read-only) and reads the state back through the
// Dialog interface. After each action the dialog "settles" as a message loop
// would: frames asked for are painted, and on_close runs once the dialog has
// ended or closed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

namespace fg {

struct HeadlessDialogOptions {
    DialogBaseUnits base_units;
    FrameCanvasFactory frame_canvas;
};

class HeadlessDialog final : public Dialog {
public:
    HeadlessDialog(const DialogTemplate& dialog, DialogHandler& handler, HeadlessDialogOptions options);
    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

    // on_init, then the first paint of every frame.
    void start();

    // --- The user's actions ---
    bool click(int id);
    // Selects the edit's whole text and types text over it, one character at
    // a time, as if the edit had the focus: Changed for the deletion (when
    // there was text) and for every character taken. Characters past the
    // limit, and non-digits in a number-only edit, are refused.
    bool type_text(int id, std::string_view text);
    bool select_item(int id, int index);
    bool double_click_item(int id, int index);
    // For ThumbTrack and ThumbPosition, pos is where the thumb is; for the
    // other actions the dialog passes the bar's current position.
    bool scroll(int id, ScrollAction action, int pos = 0);
    bool press_enter();
    bool press_escape();
    void close_box();         // the title bar's close button
    bool move_focus(int id);  // the user tabs or clicks into the control

    // --- Where the dialog stands ---
    bool ended() const { return ended_; }
    int result() const { return result_; }
    bool closed() const { return closed_; }
    bool close_notified() const { return close_notified_; }
    // How often on_frame_paint has run for the frame.
    int paint_count(int id) const;
    // What the message loop does between actions: paints the frames asked
    // for and, once the dialog has ended or closed, calls on_close (once).
    // The driving functions call it; a test calls it after acting through
    // the Dialog interface directly.
    void settle();

    // --- Dialog ---
    const DialogTemplate& dialog_template() const override { return template_; }
    bool has_control(int id) const override { return controls_.count(id) != 0; }
    std::string text(int id) const override;
    void set_text(int id, std::string_view text) override;
    void set_text_limit(int id, int limit) override;
    int text_limit(int id) const override;
    bool is_checked(int id) const override;
    void set_checked(int id, bool checked) override;
    void check_radio_button(int first, int last, int id) override;
    bool is_enabled(int id) const override;
    void set_enabled(int id, bool enabled) override;
    bool is_visible(int id) const override;
    void set_visible(int id, bool visible) override;
    void set_focus(int id) override;
    int focus() const override { return focus_; }
    void items_clear(int id) override;
    int items_add(int id, std::string_view text) override;
    int items_insert(int id, int index, std::string_view text) override;
    int items_delete(int id, int index) override;
    int items_count(int id) const override;
    std::string item_text(int id, int index) const override;
    int items_selection(int id) const override;
    bool items_select(int id, int index) override;
    int items_find(int id, int start, std::string_view prefix) const override;
    void set_scroll_range(int id, int min, int max) override;
    int scroll_min(int id) const override;
    int scroll_max(int id) const override;
    void set_scroll_pos(int id, int pos) override;
    int scroll_pos(int id) const override;
    void set_meter_range(int id, int range) override;
    void set_meter_position(int id, int position) override;
    int meter_range(int id) const override;
    int meter_position(int id) const override;
    std::string caption() const override { return caption_; }
    void set_caption(std::string_view caption) override { caption_ = std::string(caption); }
    // A disabled window's controls cannot be reached by the user's actions.
    void set_window_enabled(bool enabled) override { window_enabled_ = enabled; }
    bool window_enabled() const override { return window_enabled_; }
    void end(int result) override;
    void close() override;
    DialogRect control_rect(int id) const override;
    DialogBaseUnits base_units() const override { return options_.base_units; }
    Canvas* frame_canvas(int id) override;
    void invalidate_frame(int id) override;
    Bitmap snapshot() override;

private:
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        std::string text;
        int limit = 0;
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        std::vector<std::string> items;
        int selection = -1;
        int scroll_min = 0;
        int scroll_max = 100;
        int scroll_pos = 0;
        int meter_range = 100;  // the meter starts half full, as it always has
        int meter_position = 50;
        std::shared_ptr<Canvas> canvas;
        bool paint_pending = false;
        int paint_count = 0;
    };

    Control* find(int id);
    const Control* find(int id) const;
    Control* find_kind(int id, ControlKind kind);
    const Control* find_kind(int id, ControlKind kind) const;
    Control* find_items(int id);
    const Control* find_items(int id) const;
    Control* find_scroll(int id);
    const Control* find_scroll(int id) const;
    // A control the user can reach: present, enabled, visible, not done.
    Control* reachable(int id);
    void command(int id, Notify notify);
    void change_focus(int id);

    const DialogTemplate& template_;
    DialogHandler& handler_;
    HeadlessDialogOptions options_;
    std::string caption_;
    bool window_enabled_ = true;
    std::map<int, Control> controls_;
    int focus_ = 0;
    bool ended_ = false;
    int result_ = 0;
    bool closed_ = false;
    bool close_notified_ = false;
};

}  // namespace fg
