#include "cli/cli_paint.h"

#include <cmath>
#include <string>

#include "platform/raster/raster_canvas.h"
#include "platform/window_surface.h"
#include "render/paint_view.h"
#include "view/zoom.h"

namespace fg {

namespace {

struct NamedView {
    std::string_view name;
    int type;
};
constexpr std::array<NamedView, 7> kViews = {{{"front", kViewFront},
                                              {"back", kViewBack},
                                              {"left", kViewLeft},
                                              {"right", kViewRight},
                                              {"top", kViewTop},
                                              {"bottom", kViewBottom},
                                              {"user", kViewUser}}};
constexpr std::array<int, 5> kModes = {kRenderFrame, kRenderQuick, kRenderSilhouette, kRenderBest, kRenderHidden};

// Screen metrics whose full-screen canvas is exactly width x height, so the
// one view's canvas is the picture.
ViewMetrics metrics_for_canvas(int width, int height) {
    ViewMetrics m;
    m.full_client_width = width + m.palette_width + m.vscroll_width;
    m.full_client_height = height + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    return m;
}

}  // namespace

int cli_render_mode(int index) { return kModes[std::size_t(index)]; }

std::optional<CliViewChoice> cli_read_view(std::string_view text) {
    CliViewChoice choice;
    std::string_view name = text;
    std::string_view angles;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        name = text.substr(0, colon);
        angles = text.substr(colon + 1);
        if (name != "user") return std::nullopt;
    }
    bool known = false;
    for (const NamedView& v : kViews)
        if (v.name == name) {
            choice.type = v.type;
            known = true;
        }
    if (!known) return std::nullopt;
    if (!angles.empty() || text.ends_with(':')) {
        const auto hvt = cli_read_numbers(angles, 3);
        if (!hvt) return std::nullopt;
        for (double a : *hvt)
            if (std::abs(a) > 360) return std::nullopt;
        // The user gives horizontal, vertical, twist as the User View dialog shows them.
        choice.user_angles = {static_cast<float>((*hvt)[1]), static_cast<float>((*hvt)[0]),
                              static_cast<float>((*hvt)[2])};
    }
    return choice;
}

bool cli_picture_setup(CliIo& io, Drawing& drawing, const CliViewChoice& view, int mode, bool smooth, int width,
                       int height, bool extents, CliPicture& out) {
    out.width = width;
    out.height = height;
    out.mode = mode;
    out.smooth = smooth;
    Views& views = out.views;
    views.drawing = &drawing;
    views.show_error = [&io, &out](std::string_view message) {
        cli_fail(io, message);
        out.failed = true;
    };
    views.metrics = metrics_for_canvas(width, height);
    views.settings.user_view_angles = view.user_angles;
    const int types[] = {view.type};
    // The window holds the picture and the head view's scroll bars.
    views_layout(views, 1, types, mode, kNewDrawingCentre, kNewDrawingExtent,
                 {0, 0, width + views.metrics.vscroll_width, height + views.metrics.hscroll_height});
    if (!views_head(views)) return false;  // told through show_error
    if (extents) {
        Vec3 centre;
        float extent = 0;
        if (zoom_extents(views, drawing, false, centre, extent) && !zoom_to(views, extent, centre)) return false;
    }
    return !out.failed;
}

bool cli_picture_paint(CliIo& io, Drawing& drawing, CliPicture& picture, Bitmap& out) {
    View* head = views_head(picture.views);
    if (!head) return false;
    PaintContext context{picture.views, drawing, {}, nullptr, {}};
    context.options.current_figure = drawing.current_figure;
    context.options.smooth_shading = picture.smooth;
    bool paint_failed = false;
    context.show_error = [&io, &paint_failed](std::string_view message) {
        cli_fail(io, message);
        paint_failed = true;
    };
    const int width = picture.width, height = picture.height;
    PaintResult painted = PaintResult::Done;
    // The view's window picture is the size asked for and white at first:
    // painted there, the first picture needs no second bitmap.
    if (!picture.painted && head->surface && surface_width(*head->surface) == width &&
        surface_height(*head->surface) == height) {
        painted = paint_view(context, *head, surface_canvas(*head->surface), {0, 0, width, height});
        out = surface_image(*head->surface);
    } else {
        RasterCanvas canvas(width, height, kRgbWhite);
        painted = paint_view(context, *head, canvas, {0, 0, width, height});
        out = std::move(canvas.bitmap());
    }
    picture.painted = true;
    if (painted == PaintResult::Done) return true;
    if (!paint_failed) cli_fail(io, "The rendering failed.");
    return false;
}

}  // namespace fg
