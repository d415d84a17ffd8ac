#include "platform/headless/headless_dialog.h"

#include <algorithm>
#include <cctype>

#include "platform/dialog_rules.h"
#include "platform/raster/raster_canvas.h"

namespace fg {
namespace {

bool is_items_kind(ControlKind kind) { return kind == ControlKind::ComboBox || kind == ControlKind::ListBox; }
bool is_scroll_kind(ControlKind kind) { return kind == ControlKind::HScrollBar || kind == ControlKind::VScrollBar; }
bool can_take_focus(ControlKind kind) {
    return kind != ControlKind::Static && kind != ControlKind::GroupBox && kind != ControlKind::Frame &&
           kind != ControlKind::Meter;
}

std::string cut_to_limit(std::string_view text, int limit) {
    if (limit > 0 && text.size() > static_cast<std::size_t>(limit))
        text = text.substr(0, static_cast<std::size_t>(limit));
    return std::string(text);
}

}  // namespace

HeadlessDialog::HeadlessDialog(const DialogTemplate& dialog, DialogHandler& handler, HeadlessDialogOptions options)
    : template_(dialog), handler_(handler), options_(std::move(options)), caption_(dialog.caption) {
    for (const ControlTemplate& t : dialog.controls) {
        if (t.id == -1) continue;  // unnumbered labels cannot be addressed
        Control c;
        c.tmpl = &t;
        c.limit = t.text_limit;
        if (!is_items_kind(t.kind)) c.text = t.kind == ControlKind::Edit ? cut_to_limit(t.text, c.limit) : t.text;
        c.enabled = !(t.flags & kControlDisabled);
        c.visible = !(t.flags & kControlHidden);
        if (t.kind == ControlKind::Frame) {
            c.paint_pending = true;
            if (options_.frame_canvas) {
                const ScreenRect px = dialog_rect_to_pixels(t.rect, options_.base_units);
                c.canvas = options_.frame_canvas(rect_width(px), rect_height(px));
            }
        }
        if (!focus_ && (t.flags & kControlTabStop) && c.enabled && c.visible && can_take_focus(t.kind)) focus_ = t.id;
        controls_.emplace(t.id, std::move(c));
    }
}

void HeadlessDialog::start() {
    handler_.on_init(*this);
    settle();
}

HeadlessDialog::Control* HeadlessDialog::find(int id) {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

const HeadlessDialog::Control* HeadlessDialog::find(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

HeadlessDialog::Control* HeadlessDialog::find_kind(int id, ControlKind kind) {
    Control* c = find(id);
    return c && c->tmpl->kind == kind ? c : nullptr;
}

const HeadlessDialog::Control* HeadlessDialog::find_kind(int id, ControlKind kind) const {
    const Control* c = find(id);
    return c && c->tmpl->kind == kind ? c : nullptr;
}

HeadlessDialog::Control* HeadlessDialog::find_items(int id) {
    Control* c = find(id);
    return c && is_items_kind(c->tmpl->kind) ? c : nullptr;
}

const HeadlessDialog::Control* HeadlessDialog::find_items(int id) const {
    const Control* c = find(id);
    return c && is_items_kind(c->tmpl->kind) ? c : nullptr;
}

HeadlessDialog::Control* HeadlessDialog::find_scroll(int id) {
    Control* c = find(id);
    return c && is_scroll_kind(c->tmpl->kind) ? c : nullptr;
}

const HeadlessDialog::Control* HeadlessDialog::find_scroll(int id) const {
    const Control* c = find(id);
    return c && is_scroll_kind(c->tmpl->kind) ? c : nullptr;
}

HeadlessDialog::Control* HeadlessDialog::reachable(int id) {
    Control* c = find(id);
    if (!c || !c->enabled || !c->visible || !window_enabled_ || ended_ || closed_) return nullptr;
    return c;
}

void HeadlessDialog::command(int id, Notify notify) { dialog_send_command(*this, handler_, id, notify); }

void HeadlessDialog::change_focus(int id) {
    if (id == focus_) return;
    const int old = focus_;
    focus_ = id;
    if (const Control* c = find(old); c && control_notifies_focus(c->tmpl->kind)) command(old, Notify::KillFocus);
    if (const Control* c = find(id); c && control_notifies_focus(c->tmpl->kind)) command(id, Notify::SetFocus);
}

void HeadlessDialog::settle() {
    if (!ended_ && !closed_) {
        for (auto& [id, c] : controls_) {
            if (!c.paint_pending) continue;
            c.paint_pending = false;
            if (!c.canvas) continue;  // nothing to paint on without a canvas factory
            ++c.paint_count;
            handler_.on_frame_paint(*this, id, *c.canvas);
        }
    }
    if ((ended_ || closed_) && !close_notified_) {
        close_notified_ = true;
        handler_.on_close(*this);
    }
}

int HeadlessDialog::paint_count(int id) const {
    const Control* c = find_kind(id, ControlKind::Frame);
    return c ? c->paint_count : 0;
}

// --- The user's actions ---

bool HeadlessDialog::click(int id) {
    Control* c = reachable(id);
    if (!c) return false;
    switch (c->tmpl->kind) {
        case ControlKind::RadioButton: dialog_radio_clicked(*this, id); break;
        case ControlKind::CheckBox: c->checked = !c->checked; break;
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::BitmapButton: break;
        default: return false;
    }
    command(id, Notify::Clicked);
    settle();
    return true;
}

bool HeadlessDialog::type_text(int id, std::string_view text) {
    Control* c = reachable(id);
    if (!c || c->tmpl->kind != ControlKind::Edit || (c->tmpl->flags & kControlReadOnly)) return false;
    if (!c->text.empty()) {
        c->text.clear();
        command(id, Notify::Changed);
    }
    for (char ch : text) {
        c = find(id);  // the handler may have changed anything meanwhile
        if (c->limit > 0 && c->text.size() >= static_cast<std::size_t>(c->limit)) continue;
        if ((c->tmpl->flags & kControlNumberOnly) && !std::isdigit(static_cast<unsigned char>(ch))) continue;
        c->text.push_back(ch);
        command(id, Notify::Changed);
    }
    settle();
    return true;
}

bool HeadlessDialog::select_item(int id, int index) {
    Control* c = reachable(id);
    if (!c || !is_items_kind(c->tmpl->kind) || index < 0 || index >= static_cast<int>(c->items.size())) return false;
    if (index != c->selection) {
        c->selection = index;
        command(id, Notify::SelectionChanged);
    }
    settle();
    return true;
}

bool HeadlessDialog::double_click_item(int id, int index) {
    const Control* c = reachable(id);
    if (!c || c->tmpl->kind != ControlKind::ListBox || !select_item(id, index)) return false;
    command(id, Notify::DoubleClicked);
    settle();
    return true;
}

bool HeadlessDialog::scroll(int id, ScrollAction action, int pos) {
    const Control* c = reachable(id);
    if (!c || !is_scroll_kind(c->tmpl->kind)) return false;
    const bool thumb = action == ScrollAction::ThumbTrack || action == ScrollAction::ThumbPosition;
    handler_.on_scroll(*this, id, action, thumb ? pos : c->scroll_pos);
    settle();
    return true;
}

bool HeadlessDialog::press_enter() {
    if (ended_ || closed_) return false;
    const int button = dialog_enter_button(*this);
    if (!button) return false;
    command(button, Notify::Clicked);
    settle();
    return true;
}

bool HeadlessDialog::press_escape() {
    if (ended_ || closed_) return false;
    const int button = dialog_escape_button(*this);
    if (!button) return false;
    command(button, Notify::Clicked);
    settle();
    return true;
}

void HeadlessDialog::close_box() { press_escape(); }

bool HeadlessDialog::move_focus(int id) {
    const Control* c = reachable(id);
    if (!c || !can_take_focus(c->tmpl->kind)) return false;
    change_focus(id);
    settle();
    return true;
}

// --- Dialog ---

std::string HeadlessDialog::text(int id) const {
    const Control* c = find(id);
    if (!c) return {};
    if (is_items_kind(c->tmpl->kind))
        return c->selection >= 0 ? c->items[static_cast<std::size_t>(c->selection)] : std::string();
    return c->text;
}

void HeadlessDialog::set_text(int id, std::string_view text) {
    Control* c = find(id);
    if (!c || is_items_kind(c->tmpl->kind)) return;
    if (c->tmpl->kind != ControlKind::Edit) {
        c->text = std::string(text);
        return;
    }
    c->text = cut_to_limit(text, c->limit);
    command(id, Notify::Changed);
}

void HeadlessDialog::set_text_limit(int id, int limit) {
    Control* c = find_kind(id, ControlKind::Edit);
    if (!c) return;
    c->limit = std::max(limit, 0);
    c->text = cut_to_limit(c->text, c->limit);
}

int HeadlessDialog::text_limit(int id) const {
    const Control* c = find_kind(id, ControlKind::Edit);
    return c ? c->limit : 0;
}

bool HeadlessDialog::is_checked(int id) const {
    const Control* c = find(id);
    return c && c->checked;
}

void HeadlessDialog::set_checked(int id, bool checked) {
    Control* c = find(id);
    if (c && (c->tmpl->kind == ControlKind::RadioButton || c->tmpl->kind == ControlKind::CheckBox))
        c->checked = checked;
}

void HeadlessDialog::check_radio_button(int first, int last, int id) {
    for (auto& [cid, c] : controls_)
        if (cid >= first && cid <= last) set_checked(cid, cid == id);
}

bool HeadlessDialog::is_enabled(int id) const {
    const Control* c = find(id);
    return c && c->enabled;
}

void HeadlessDialog::set_enabled(int id, bool enabled) {
    if (Control* c = find(id)) c->enabled = enabled;
}

bool HeadlessDialog::is_visible(int id) const {
    const Control* c = find(id);
    return c && c->visible;
}

void HeadlessDialog::set_visible(int id, bool visible) {
    if (Control* c = find(id)) c->visible = visible;
}

void HeadlessDialog::set_focus(int id) {
    if (const Control* c = find(id); c && can_take_focus(c->tmpl->kind)) change_focus(id);
}

void HeadlessDialog::items_clear(int id) {
    if (Control* c = find_items(id)) {
        c->items.clear();
        c->selection = -1;
    }
}

int HeadlessDialog::items_add(int id, std::string_view text) {
    Control* c = find_items(id);
    if (!c) return -1;
    const int at =
        (c->tmpl->flags & kControlSorted) ? items_sorted_position(*this, id, text) : static_cast<int>(c->items.size());
    return items_insert(id, at, text);
}

int HeadlessDialog::items_insert(int id, int index, std::string_view text) {
    Control* c = find_items(id);
    if (!c) return -1;
    const int count = static_cast<int>(c->items.size());
    if (index == -1) index = count;
    if (index < 0 || index > count) return -1;
    c->items.insert(c->items.begin() + index, std::string(text));
    if (c->selection >= index) ++c->selection;
    return index;
}

int HeadlessDialog::items_delete(int id, int index) {
    Control* c = find_items(id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return -1;
    c->items.erase(c->items.begin() + index);
    c->selection = items_selection_after_delete(c->selection, index);
    return static_cast<int>(c->items.size());
}

int HeadlessDialog::items_count(int id) const {
    const Control* c = find_items(id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

std::string HeadlessDialog::item_text(int id, int index) const {
    const Control* c = find_items(id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
    return c->items[static_cast<std::size_t>(index)];
}

int HeadlessDialog::items_selection(int id) const {
    const Control* c = find_items(id);
    return c ? c->selection : -1;
}

bool HeadlessDialog::items_select(int id, int index) {
    Control* c = find_items(id);
    if (!c || index < -1 || index >= static_cast<int>(c->items.size())) return false;
    c->selection = index;
    return true;
}

int HeadlessDialog::items_find(int id, int start, std::string_view prefix) const {
    return find_items(id) ? items_find_prefix(*this, id, start, prefix) : -1;
}

void HeadlessDialog::set_scroll_range(int id, int min, int max) {
    Control* c = find_scroll(id);
    if (!c) return;
    c->scroll_min = min;
    c->scroll_max = max;
    c->scroll_pos = std::clamp(c->scroll_pos, std::min(min, max), std::max(min, max));
}

int HeadlessDialog::scroll_min(int id) const {
    const Control* c = find_scroll(id);
    return c ? c->scroll_min : 0;
}

int HeadlessDialog::scroll_max(int id) const {
    const Control* c = find_scroll(id);
    return c ? c->scroll_max : 0;
}

void HeadlessDialog::set_scroll_pos(int id, int pos) {
    Control* c = find_scroll(id);
    if (!c) return;
    c->scroll_pos = std::clamp(pos, std::min(c->scroll_min, c->scroll_max), std::max(c->scroll_min, c->scroll_max));
}

int HeadlessDialog::scroll_pos(int id) const {
    const Control* c = find_scroll(id);
    return c ? c->scroll_pos : 0;
}

void HeadlessDialog::set_meter_range(int id, int range) {
    if (Control* c = find_kind(id, ControlKind::Meter)) c->meter_range = range;
}

void HeadlessDialog::set_meter_position(int id, int position) {
    if (Control* c = find_kind(id, ControlKind::Meter)) c->meter_position = position;
}

int HeadlessDialog::meter_range(int id) const {
    const Control* c = find_kind(id, ControlKind::Meter);
    return c ? c->meter_range : 0;
}

int HeadlessDialog::meter_position(int id) const {
    const Control* c = find_kind(id, ControlKind::Meter);
    return c ? c->meter_position : 0;
}

void HeadlessDialog::end(int result) {
    if (ended_) return;
    ended_ = true;
    result_ = result;
}

void HeadlessDialog::close() { closed_ = true; }

DialogRect HeadlessDialog::control_rect(int id) const {
    const Control* c = find(id);
    return c ? c->tmpl->rect : DialogRect{};
}

Canvas* HeadlessDialog::frame_canvas(int id) {
    Control* c = find_kind(id, ControlKind::Frame);
    return c ? c->canvas.get() : nullptr;
}

void HeadlessDialog::invalidate_frame(int id) {
    if (Control* c = find_kind(id, ControlKind::Frame)) c->paint_pending = true;
}

}  // namespace fg

namespace fg {

// A plain picture of the dialog: its client area with every visible
// control's text where the control lies, and its frames' pictures.
Bitmap HeadlessDialog::snapshot() {
    const DialogBaseUnits units = base_units();
    const DialogRect r = dialog_template().rect;
    const ScreenRect size = dialog_rect_to_pixels({0, 0, r.width, r.height}, units);
    RasterCanvas canvas(size.right, size.bottom, rgb_pack(240, 240, 240));
    canvas.set_text_color(kRgbBlack);
    canvas.set_background_mode(BackgroundMode::Transparent);
    for (const ControlTemplate& c : dialog_template().controls) {
        if (c.id >= 0 && !is_visible(c.id)) continue;
        const ScreenRect at = dialog_rect_to_pixels(c.rect, units);
        if (Canvas* frame = c.id >= 0 ? frame_canvas(c.id) : nullptr) {
            if (auto* raster = dynamic_cast<RasterCanvas*>(frame)) {
                const Bitmap& b = raster->bitmap();
                canvas.draw_bitmap(b, {0, 0, b.width, b.height}, at, BlitMode::Copy);
                continue;
            }
        }
        canvas.text_out({at.left, at.top}, c.id >= 0 ? text(c.id) : c.text);
    }
    return std::move(canvas.bitmap());
}

}  // namespace fg
