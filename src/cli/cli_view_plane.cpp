#include "cli/cli_view_plane.h"

#include <array>

#include "view/view.h"

namespace fg {

namespace {

// The standard views with the angles the program gives each.
struct ViewPlane {
    std::string_view name;
    double ax, ay, az;
};
constexpr std::array<ViewPlane, 6> kViewPlanes = {{
    {"front", 0, 0, 0},
    {"back", 0, 180, 0},
    {"left", 0, 90, 0},
    {"right", 0, -90, 0},
    {"top", 90, 0, 0},
    {"bottom", -90, 0, 0},
}};

}  // namespace

std::optional<Matrix4> cli_read_view_plane(const CliArgs& args) {
    const ViewPlane* plane = &kViewPlanes[0];
    if (args.has("--view")) {
        plane = nullptr;
        for (const ViewPlane& p : kViewPlanes)
            if (p.name == args.value("--view")) plane = &p;
        if (!plane) return std::nullopt;
    }
    Matrix4 m;
    view_matrix_from_angles(Vec3{}, plane->ax, plane->ay, plane->az, m);
    return m;
}

}  // namespace fg
