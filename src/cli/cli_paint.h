#pragma once
// Painting a drawing's head view into pictures for the subcommands that
// write them (render, walk): the view laid out once, as the GUI lays out a
// new drawing's single view, then painted as often as the drawing changes.

#include <array>
#include <optional>
#include <string_view>

#include "cli/cli_command.h"
#include "drawing/drawing.h"
#include "platform/bitmap.h"
#include "view/view_layout.h"

namespace fg {

inline constexpr int kCliMaxPictureSide = 8192;

struct CliViewChoice {
    int type = kViewFront;
    Vec3 user_angles{30.0f, 30.0f, 0.0f};  // vertical (X), horizontal (Y), twist (Z)
};

// front, back, left, right, top, bottom, user or user:H,V,T.
std::optional<CliViewChoice> cli_read_view(std::string_view text);

inline constexpr std::array<std::string_view, 5> kCliModeNames = {"frame", "quick", "silhouette", "best", "hidden"};
// The render mode of an index of kCliModeNames.
int cli_render_mode(int index);

struct CliPicture {
    Views views;
    int width = 0;
    int height = 0;
    int mode = kRenderFrame;
    bool smooth = true;
    bool failed = false;   // a view or paint error was reported
    bool painted = false;  // the view's window picture holds an earlier frame
};

// Lays out the one view; with `extents` zoomed to every object. False, with
// the reason reported, when the view cannot be made.
bool cli_picture_setup(CliIo& io, Drawing& drawing, const CliViewChoice& view, int mode, bool smooth, int width,
                       int height, bool extents, CliPicture& out);
// Paints the drawing as it is now into `out`; false, reported, on failure.
bool cli_picture_paint(CliIo& io, Drawing& drawing, CliPicture& picture, Bitmap& out);

}  // namespace fg
