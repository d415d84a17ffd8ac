#pragma once
// --view for the commands that place flat things (texts, dimensions): the
// standard view whose plane they lie in, upright and reading from left to
// right as seen there.

#include <optional>
#include <string_view>

#include "cli/cli_args.h"
#include "geometry/matrix4.h"

namespace fg {

inline constexpr CliOption kCliViewPlaneOption{
    "--view", "V", "front, back, left, right, top or bottom: the plane it lies in (default front)"};

// The drawing-to-view matrix --view names (the front view when absent);
// none for any other value.
std::optional<Matrix4> cli_read_view_plane(const CliArgs& args);

}  // namespace fg
