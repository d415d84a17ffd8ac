#include "app/axis_symbol.h"

#include <algorithm>

#include "app/axis_handles.h"
#include "app/commands.h"
#include "model/tool_kind.h"
#include "platform/window_surface.h"
#include "resources/menus/generic_menu.h"

namespace fg {

namespace {

constexpr Rgb kSymbolColour = rgb_pack(255, 0, 0);
constexpr int kLengthShare = 10;  // a handle is a tenth of the view's height
constexpr int kCornerMargin = 12;
constexpr int kRightViewShift = 6;
// The 12-pixel letters beside the ends of the X, Y and Z handles.
constexpr int kLabelSize = 12;
constexpr HandleLabels kLabels{{ScreenPoint{0, 1}, ScreenPoint{-12, 3}, ScreenPoint{-4, 1}}, kLabelSize};

// The symbol's centre pixel: near the lower left corner, where the handles
// pointing left or down in that view still fit.
ScreenPoint symbol_centre(const View& v, const ScreenRect& r, int length) {
    const int h = r.bottom - r.top;
    const int left_room = int(double(length) * v.aspect_ratio);
    switch (view_type(v)) {
        case kViewBack: return {r.left + left_room, r.bottom - kCornerMargin};
        case kViewRight: return {r.left + left_room + kRightViewShift, r.bottom - kCornerMargin};
        case kViewTop: return {r.left + kCornerMargin, r.bottom - length - kCornerMargin};
        case kViewUser: return {r.left + h / 20, r.bottom - (h / 40) * 3};
        default: return {r.left + kCornerMargin, r.bottom - kCornerMargin};
    }
}

}  // namespace

std::optional<std::array<Vec3, 4>> axis_symbol_points(const View& v, float work_depth) {
    const int type = view_type(v);
    if (type == kViewCamera || type == kViewHuman || type == kViewNone || view_is_look_at(v)) return std::nullopt;
    // The window's client area: the canvas may run on beyond it, behind
    // the scroll bars.
    ScreenRect client = v.canvas;
    if (v.surface) {
        client.right = std::min(client.right, client.left + surface_width(*v.surface));
        client.bottom = std::min(client.bottom, client.top + surface_height(*v.surface));
    }
    const int length = (client.bottom - client.top) / kLengthShare;
    if (length <= 0) return std::nullopt;
    const ScreenPoint centre = symbol_centre(v, client, length);
    const Vec3 c = screen_to_world(v, centre, work_depth);
    const double d = vec3_distance(screen_to_world(v, {0, 0}, work_depth), screen_to_world(v, {length, 0}, work_depth));
    const auto along = [&](double x, double y, double z) {
        return Vec3{float(c.x + d * x), float(c.y + d * y), float(c.z + d * z)};
    };
    return std::array<Vec3, 4>{c, along(1, 0, 0), along(0, 1, 0), along(0, 0, 1)};
}

void axis_symbol_draw(AppContext& app, View& v, bool in_paint) {
    if (!app.axis_shown || &v != views_head(app.views) || !v.surface) return;
    if (in_paint && app.tool.current == kToolTransform) return;
    const auto points = axis_symbol_points(v, app.views.settings.work_depth);
    if (!points) return;
    axis_handles_draw(surface_canvas(*v.surface), v, *points, kLabels, kSymbolColour);
}

void axis_symbol_toggle(AppContext& app) {
    app.axis_shown = !app.axis_shown;
    menu_check(app.menu, Command::Axis, app.axis_shown);
    // Drawn once in XOR: on when it was off, off when it was on.
    const bool shown = app.axis_shown;
    app.axis_shown = true;
    if (View* head = views_head(app.views); head && app.tool.current != kToolTransform)
        axis_symbol_draw(app, *head, false);
    app.axis_shown = shown;
}

void axis_symbol_tool_change(AppContext& app, int from_tool, int to_tool) {
    if ((from_tool == kToolTransform) == (to_tool == kToolTransform)) return;
    if (View* head = views_head(app.views)) axis_symbol_draw(app, *head, false);
}

}  // namespace fg
