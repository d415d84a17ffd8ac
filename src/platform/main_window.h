#pragma once
// The program's one main window as the shell sees it: a title, a menu bar
// (kept in step with a MenuState by the backend), accelerators, and a client
// area holding child windows, each a WindowSurface the shell places. The
// Qt backend is a QMainWindow; the headless one records what the shell did.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/menu.h"
#include "platform/types.h"
#include "platform/window_surface.h"

namespace fg {

// What the window reports to the shell.
struct MainWindowEvents {
    // A menu item or an accelerator.
    std::function<void(int command)> command;
    // The user highlights a menu item (0 when none): status-line help.
    std::function<void(int command)> menu_hover;
    // The user asks to close the window; false keeps it open.
    std::function<bool()> close_request;
    // The client area took a new size.
    std::function<void(int width, int height)> resized;
    // Files dropped: where (client pixels) and whether inside the client area.
    std::function<void(const std::vector<std::filesystem::path>&, ScreenPoint at, bool in_client)> files_dropped;
};

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    virtual void main_window_set_title(const std::string& title) = 0;
    virtual std::string main_window_title() const = 0;
    virtual void main_window_set_icon(const Bitmap& icon) = 0;
    // The client area's size (below the menu bar).
    virtual int main_window_client_width() const = 0;
    virtual int main_window_client_height() const = 0;
    // Shows a child window drawing the surface at rect (client pixels), or
    // moves it there when it is shown already.
    virtual void main_window_place(WindowSurface& surface, const ScreenRect& rect) = 0;
    virtual void main_window_remove(WindowSurface& surface) = 0;
    // Gives the keyboard to the child window of the surface.
    virtual void main_window_focus(WindowSurface& surface) = 0;
    // Shows a picture centred on the screen (centred_on_screen) or on the
    // window for the given time, keeping the window responsive; 0 ms returns at once.
    virtual void main_window_show_picture(const Bitmap& picture, int milliseconds, bool centred_on_screen) = 0;
    // Shows the picture on a borderless window covering the whole screen,
    // the mouse cursor hidden over it, and returns when the user presses any
    // key or mouse button (or the window is closed); the cursor shows again.
    virtual void main_window_show_full_screen(const Bitmap& picture) = 0;
    // A disabled window takes no input (its menu, its child windows), while
    // a print job runs; the job's cancel window stays usable.
    virtual void main_window_set_enabled(bool enabled) = 0;
    virtual bool main_window_enabled() const = 0;
    // Closes the window for good (after the shell agreed) and ends the program.
    virtual void main_window_destroy() = 0;
};

}  // namespace fg
