#pragma once
// The Qt factory: builds any dialog template into a QDialog with absolutely
// placed widgets, and runs it with the same rules as the headless dialog
// (see platform/dialog.h). Dialog units become pixels through the base units
// of the dialog's font: x_px = x_du * base_w / 4, y_px = y_du * base_h / 8.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPixmap>
#include <QPointer>

#include "platform/dialog.h"

class QDialog;
class QPainter;
class QWidget;

namespace fg {

struct QtDialogOptions {
    // The persistent canvas of each program-painted frame, and how its
    // picture reaches the screen (drawn at the widget's top left). Until
    // both are given, frames show an empty sunken panel and are not painted.
    FrameCanvasFactory frame_canvas;
    std::function<void(Canvas&, QPainter&)> frame_present;
    // The picture of a bitmap button by its bitmap name; without it (or for
    // an unknown name) the button shows the name.
    std::function<QPixmap(std::string_view)> bitmap;
    QWidget* parent = nullptr;
};

class QtDialog final : public Dialog {
public:
    QtDialog(const DialogTemplate& dialog, DialogHandler& handler, const QtDialogOptions& options);
    ~QtDialog() override;
    QtDialog(const QtDialog&) = delete;
    QtDialog& operator=(const QtDialog&) = delete;

    // on_init, then focus to the first tab stop; the caller shows or runs it.
    void start();
    QDialog& window();
    // The widget built for the control; none for an unknown number.
    QWidget* control_widget(int id) const;
    bool ended() const { return ended_; }
    int result() const { return result_; }
    bool close_notified() const { return close_notified_; }

    // The keyboard and title-bar rules, called by the window.
    void key_enter();
    void key_escape();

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
    std::string caption() const override;
    void set_caption(std::string_view caption) override;
    void set_window_enabled(bool enabled) override;
    bool window_enabled() const override;
    void end(int result) override;
    void close() override;
    DialogRect control_rect(int id) const override;
    DialogBaseUnits base_units() const override { return base_; }
    Canvas* frame_canvas(int id) override;
    void invalidate_frame(int id) override;
    Bitmap snapshot() override;

    // Called by a frame widget's paint event.
    void paint_frame(int id, QPainter& painter);

private:
    class Window;
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        QWidget* widget = nullptr;
        std::string text;  // labels and buttons: the text as given
        int limit = 0;
        bool enabled = true;
        bool visible = true;
        int scroll_pos = 0;  // where the program put the bar
        int meter_range = 100;
        int meter_position = 50;
        std::shared_ptr<Canvas> canvas;
        bool paint_pending = false;
        std::string last_text;  // multi-line edits: the text before the last change
    };

    void build();
    QWidget* build_control(Control& c);
    Control* find(int id);
    const Control* find(int id) const;
    // Runs a reaction to the user (none once the dialog has ended or closed);
    // the dialog settles when the outermost one ends.
    void user_action(const std::function<void()>& action);
    void command(int id, Notify notify);
    void change_focus(int id);
    void scroll_action(int id, int qt_action);
    void scroll_released(int id);
    void meter_show(Control& c);
    void settle();

    const DialogTemplate& template_;
    DialogHandler& handler_;
    QtDialogOptions options_;
    QPointer<Window> window_;
    DialogBaseUnits base_;
    std::map<int, Control> controls_;
    int focus_ = 0;
    int depth_ = 0;
    bool ended_ = false;
    int result_ = 0;
    bool closed_ = false;
    bool close_notified_ = false;
};

}  // namespace fg
