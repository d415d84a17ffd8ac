#pragma once
// WindowSurface: the persistent picture behind every program-drawn window
// (views, palette, status line, dialog picture frames, the meter, the full-
// screen picture), standing in for a Win32 window's client area.
//
//  - Program code draws into it at any time through surface_canvas(), as it
//    drew on a window DC between paints (XOR rubber bands, marks, handles).
//  - surface_invalidate() collects a region (kept as its bounding rectangle)
//    and asks, once, for a deferred paint (WM_PAINT): the owner's paint
//    procedure then runs once with the bounding rectangle, every primitive
//    clipped to it, after the rectangle was erased with erase_color.
//    surface_update_now() runs a pending paint at once (UpdateWindow).
//  - The screen side (the Qt widget) installs a SurfaceHost: it is asked to
//    post a paint flush to its event loop, and to copy changed pixels to the
//    screen; surface_take_dirty_for_screen() says which area changed since
//    its last copy. Tests call surface_flush_paint() themselves.
//  - Input arrives through SurfaceHooks, plain callbacks the program installs;
//    the widget only forwards events.

#include <functional>
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/raster/raster_canvas.h"
#include "platform/types.h"

namespace fg {

// Callbacks of the program that owns the window.
struct SurfaceHooks {
    // The paint procedure: redraw at least `invalid` (the canvas clips to it).
    std::function<void(Canvas& canvas, const ScreenRect& invalid)> paint;
    std::function<void(const MouseEvent&)> mouse_down;
    std::function<void(const MouseEvent&)> mouse_up;
    std::function<void(const MouseEvent&)> mouse_move;
    std::function<void(const MouseEvent&)> mouse_double_click;
    std::function<void(const KeyEvent&)> key_down;
    std::function<void(const KeyEvent&)> key_up;
    // A typed character (WM_CHAR), as a Unicode code point.
    std::function<void(char32_t)> char_input;
    // After the surface took its new size (WM_SIZE).
    std::function<void(int width, int height)> resized;
    // The user worked one of the window's scroll bars (WM_HSCROLL, WM_VSCROLL).
    // The thumb does not move by itself: the program sets it.
    std::function<void(ScrollBar, ScrollAction, int position)> scroll;
    // The mouse wheel turned over the window.
    std::function<void(const WheelEvent&)> wheel;
    // The tooltip for the mouse resting at a point: empty for none.
    std::function<std::string(ScreenPoint)> tooltip;
};

// A scroll bar's range and thumb.
struct SurfaceScrollBar {
    int min = 0;
    int max = 0;
    int position = 0;
    friend bool operator==(const SurfaceScrollBar&, const SurfaceScrollBar&) = default;
};

// Callbacks of the screen side (the Qt widget), both to be run later from
// its event loop, never from inside the call.
struct SurfaceHost {
    // A paint became pending: call surface_flush_paint() soon.
    std::function<void()> post_paint_request;
    // Pixels changed: copy surface_take_dirty_for_screen() to the screen soon.
    std::function<void()> post_screen_update;
    // A scroll bar's range or thumb changed: show surface_scroll_bar() again.
    std::function<void()> scroll_bars_changed;
    // Move the mouse pointer onto a pixel of the surface (SetCursorPos),
    // at once.
    std::function<void(ScreenPoint)> move_pointer;
};

class WindowSurface {
public:
    explicit WindowSurface(int width = 0, int height = 0, Rgb background = kRgbWhite);
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    SurfaceHooks hooks;
    // The colour a paint first fills its rectangle with (the class background
    // brush); nullopt leaves the old pixels for the paint procedure.
    std::optional<Rgb> erase_color = kRgbWhite;
    // Surface pixels per pixel of the window showing it. The program sets it
    // above 1 for a window it draws at a high-density screen's own pixels
    // (its pictures are the window's size times this); the screen side then
    // shows those pixels one to one and gives mouse positions in them.
    double pixel_ratio = 1.0;

private:
    friend int surface_width(const WindowSurface&);
    friend int surface_height(const WindowSurface&);
    friend Canvas& surface_canvas(WindowSurface&);
    friend const Bitmap& surface_image(const WindowSurface&);
    friend void surface_set_host(WindowSurface&, SurfaceHost);
    friend void surface_resize(WindowSurface&, int, int);
    friend void surface_invalidate(WindowSurface&, const ScreenRect&);
    friend void surface_validate(WindowSurface&);
    friend bool surface_paint_pending(const WindowSurface&);
    friend ScreenRect surface_pending_rect(const WindowSurface&);
    friend bool surface_flush_paint(WindowSurface&);
    friend ScreenRect surface_take_dirty_for_screen(WindowSurface&);
    friend void surface_move_pointer(WindowSurface&, ScreenPoint);
    friend void surface_set_scroll_bars(WindowSurface&, bool);
    friend bool surface_has_scroll_bars(const WindowSurface&);
    friend void surface_set_scroll_bar(WindowSurface&, ScrollBar, const SurfaceScrollBar&);
    friend SurfaceScrollBar surface_scroll_bar(const WindowSurface&, ScrollBar);
    void on_damage();

    Bitmap image_;
    RasterCanvas canvas_;
    Rgb background_;
    SurfaceHost host_;
    ScreenRect pending_;         // bounding rectangle of the invalid region
    bool paint_posted_ = false;  // post_paint_request sent, flush not yet run
    bool painting_ = false;
    ScreenRect screen_dirty_;  // changed since the screen's last copy
    bool screen_update_posted_ = false;
    bool scroll_bars_ = false;  // a horizontal bar below and a vertical one to the right
    SurfaceScrollBar hscroll_;
    SurfaceScrollBar vscroll_;
};

int surface_width(const WindowSurface& s);
int surface_height(const WindowSurface& s);
// The canvas over the surface's picture, for drawing at any time.
Canvas& surface_canvas(WindowSurface& s);
// The picture itself (what the screen shows once copied).
const Bitmap& surface_image(const WindowSurface& s);

void surface_set_host(WindowSurface& s, SurfaceHost host);

// Moves the mouse pointer onto a pixel of the surface; nothing happens
// without a screen.
void surface_move_pointer(WindowSurface& s, ScreenPoint p);

// New size: the old pixels stay where they fit, new area gets the background
// colour; the whole surface becomes invalid (a window class with
// CS_HREDRAW | CS_VREDRAW) and then hooks.resized runs.
void surface_resize(WindowSurface& s, int width, int height);

// Adds `rect` (clipped to the surface) to the invalid region; the first
// invalidation after a paint posts a paint request.
void surface_invalidate(WindowSurface& s, const ScreenRect& rect);
void surface_invalidate_all(WindowSurface& s);
// Drops the pending paint (ValidateRect of everything).
void surface_validate(WindowSurface& s);
bool surface_paint_pending(const WindowSurface& s);
ScreenRect surface_pending_rect(const WindowSurface& s);

// Runs the pending paint, if any: erase, then hooks.paint once with the
// bounding rectangle, the canvas in its default state and clipped to the
// rectangle; the canvas's own state and clip are put back afterwards.
// Invalidations made while painting start a new pending paint. Returns
// whether a paint ran. The host's posted flush calls this.
bool surface_flush_paint(WindowSurface& s);
// Runs a pending paint now (UpdateWindow); nothing when none is pending.
bool surface_update_now(WindowSurface& s);

// The area changed since the previous call (empty when none), for the screen
// side to copy.
ScreenRect surface_take_dirty_for_screen(WindowSurface& s);

// Scroll bars beside the picture (the window around it is wider and taller
// by the bars; the picture's size does not include them).
void surface_set_scroll_bars(WindowSurface& s, bool shown);
bool surface_has_scroll_bars(const WindowSurface& s);
// Sets a bar's range and thumb (the thumb kept within the range) and tells the host.
void surface_set_scroll_bar(WindowSurface& s, ScrollBar bar, const SurfaceScrollBar& state);
SurfaceScrollBar surface_scroll_bar(const WindowSurface& s, ScrollBar bar);
void surface_send_scroll(WindowSurface& s, ScrollBar bar, ScrollAction action, int position);

// Hands an event to the matching hook (nothing when it is not installed).
void surface_send_mouse(WindowSurface& s, const MouseEvent& e);
void surface_send_key(WindowSurface& s, const KeyEvent& e, bool down);
void surface_send_char(WindowSurface& s, char32_t c);
void surface_send_wheel(WindowSurface& s, const WheelEvent& e);
// The tooltip the program gives for a point (empty for none).
std::string surface_tooltip(WindowSurface& s, ScreenPoint p);

}  // namespace fg
