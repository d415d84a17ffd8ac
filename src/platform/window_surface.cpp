#include "platform/window_surface.h"

#include <algorithm>
#include <utility>

namespace fg {

WindowSurface::WindowSurface(int width, int height, Rgb background)
    : image_(bitmap_make(width, height, background)), canvas_(image_), background_(background) {
    canvas_.set_damage_listener([this] { on_damage(); });
}

void WindowSurface::on_damage() {
    if (screen_update_posted_) return;
    screen_update_posted_ = true;
    if (host_.post_screen_update) host_.post_screen_update();
}

int surface_width(const WindowSurface& s) { return s.image_.width; }
int surface_height(const WindowSurface& s) { return s.image_.height; }
Canvas& surface_canvas(WindowSurface& s) { return s.canvas_; }
const Bitmap& surface_image(const WindowSurface& s) { return s.image_; }

void surface_set_host(WindowSurface& s, SurfaceHost host) {
    s.host_ = std::move(host);
    s.paint_posted_ = false;
    s.screen_update_posted_ = false;
    // Anything already waiting is announced to the new host.
    if (!rect_is_empty(s.pending_) && s.host_.post_paint_request) {
        s.paint_posted_ = true;
        s.host_.post_paint_request();
    }
}

void surface_resize(WindowSurface& s, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != s.image_.width || height != s.image_.height) {
        bitmap_resize(s.image_, width, height, s.background_);
        // Pending and dirty areas must stay inside the picture.
        const ScreenRect all{0, 0, width, height};
        s.pending_ = rect_intersect(s.pending_, all);
        s.screen_dirty_ = rect_intersect(s.screen_dirty_, all);
        s.screen_dirty_ = rect_union(s.screen_dirty_, all);
        s.on_damage();
    }
    surface_invalidate_all(s);
    if (s.hooks.resized) s.hooks.resized(width, height);
}

void surface_invalidate(WindowSurface& s, const ScreenRect& rect) {
    ScreenRect r = rect_intersect(rect, ScreenRect{0, 0, s.image_.width, s.image_.height});
    if (rect_is_empty(r)) return;
    s.pending_ = rect_union(s.pending_, r);
    if (!s.paint_posted_) {
        s.paint_posted_ = true;
        if (s.host_.post_paint_request) s.host_.post_paint_request();
    }
}

void surface_invalidate_all(WindowSurface& s) {
    surface_invalidate(s, ScreenRect{0, 0, surface_width(s), surface_height(s)});
}

void surface_validate(WindowSurface& s) { s.pending_ = {}; }

bool surface_paint_pending(const WindowSurface& s) { return !rect_is_empty(s.pending_); }
ScreenRect surface_pending_rect(const WindowSurface& s) { return s.pending_; }

bool surface_flush_paint(WindowSurface& s) {
    s.paint_posted_ = false;
    if (s.painting_ || rect_is_empty(s.pending_)) return false;
    const ScreenRect rect = s.pending_;
    s.pending_ = {};
    s.painting_ = true;
    {
        CanvasStateSaver saved(s.canvas_);
        s.canvas_.reset_state();
        s.canvas_.clear_clip();
        s.canvas_.set_paint_clip(rect);
        if (s.erase_color) {
            s.canvas_.set_brush(Brush{BrushStyle::Solid, *s.erase_color});
            s.canvas_.fill_rect(rect);
            s.canvas_.set_brush(Brush{});
        }
        if (s.hooks.paint) s.hooks.paint(s.canvas_, rect);
        s.canvas_.set_paint_clip(std::nullopt);
    }
    s.painting_ = false;
    return true;
}

bool surface_update_now(WindowSurface& s) {
    if (!surface_paint_pending(s)) return false;
    return surface_flush_paint(s);
}

ScreenRect surface_take_dirty_for_screen(WindowSurface& s) {
    ScreenRect d = rect_union(s.screen_dirty_, s.canvas_.take_damage());
    s.screen_dirty_ = {};
    s.screen_update_posted_ = false;
    return rect_intersect(d, ScreenRect{0, 0, s.image_.width, s.image_.height});
}

void surface_send_mouse(WindowSurface& s, const MouseEvent& e) {
    const std::function<void(const MouseEvent&)>* hook = nullptr;
    switch (e.action) {
        case MouseAction::Down: hook = &s.hooks.mouse_down; break;
        case MouseAction::Up: hook = &s.hooks.mouse_up; break;
        case MouseAction::Move: hook = &s.hooks.mouse_move; break;
        case MouseAction::DoubleClick: hook = &s.hooks.mouse_double_click; break;
    }
    if (hook && *hook) (*hook)(e);
}

void surface_send_key(WindowSurface& s, const KeyEvent& e, bool down) {
    auto& hook = down ? s.hooks.key_down : s.hooks.key_up;
    if (hook) hook(e);
}

void surface_send_char(WindowSurface& s, char32_t c) {
    if (s.hooks.char_input) s.hooks.char_input(c);
}

void surface_send_wheel(WindowSurface& s, const WheelEvent& e) {
    if (s.hooks.wheel) s.hooks.wheel(e);
}

std::string surface_tooltip(WindowSurface& s, ScreenPoint p) {
    return s.hooks.tooltip ? s.hooks.tooltip(p) : std::string();
}

void surface_move_pointer(WindowSurface& s, ScreenPoint p) {
    if (s.host_.move_pointer) s.host_.move_pointer(p);
}

void surface_set_scroll_bars(WindowSurface& s, bool shown) {
    if (s.scroll_bars_ == shown) return;
    s.scroll_bars_ = shown;
    if (s.host_.scroll_bars_changed) s.host_.scroll_bars_changed();
}

bool surface_has_scroll_bars(const WindowSurface& s) { return s.scroll_bars_; }

void surface_set_scroll_bar(WindowSurface& s, ScrollBar bar, const SurfaceScrollBar& state) {
    SurfaceScrollBar kept = state;
    kept.position = std::clamp(state.position, std::min(state.min, state.max), std::max(state.min, state.max));
    SurfaceScrollBar& target = bar == ScrollBar::Horizontal ? s.hscroll_ : s.vscroll_;
    if (target == kept) return;
    target = kept;
    if (s.host_.scroll_bars_changed) s.host_.scroll_bars_changed();
}

SurfaceScrollBar surface_scroll_bar(const WindowSurface& s, ScrollBar bar) {
    return bar == ScrollBar::Horizontal ? s.hscroll_ : s.vscroll_;
}

void surface_send_scroll(WindowSurface& s, ScrollBar bar, ScrollAction action, int position) {
    if (s.hooks.scroll) s.hooks.scroll(bar, action, position);
}

}  // namespace fg
