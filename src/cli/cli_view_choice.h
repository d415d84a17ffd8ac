#pragma once
// What render and export share: the view and render mode named on the
// command line, and screen metrics whose single view is exactly a picture.

#include <array>
#include <optional>
#include <string_view>

#include "geometry/vec3.h"
#include "view/view.h"

namespace fg {

inline constexpr std::array<std::string_view, 5> kCliModeNames = {"frame", "quick", "silhouette", "best", "hidden"};
inline constexpr std::array<int, 5> kCliModes = {kRenderFrame, kRenderQuick, kRenderSilhouette, kRenderBest,
                                                 kRenderHidden};
inline constexpr std::string_view kCliViewHelp = "front, back, left, right, top, bottom, user or user:H,V,T";

struct CliViewChoice {
    int type = kViewFront;
    Vec3 user_angles{30.0f, 30.0f, 0.0f};  // vertical (X), horizontal (Y), twist (Z)
};

// "front" .. "user", or "user:H,V,T" with the User View dialog's angles.
std::optional<CliViewChoice> cli_read_view(std::string_view text);

// Screen metrics whose full-screen canvas is exactly width x height, so the
// one view's canvas is the picture.
ViewMetrics cli_metrics_for_canvas(int width, int height);

}  // namespace fg
