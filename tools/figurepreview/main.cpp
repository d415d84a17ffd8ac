// figuranto_figure_preview DATA_DIR OUT.png
// Builds a 5th-percentile woman, a 50th-percentile man and a 95th-percentile
// heavy man with figure_build, as the add-figure button does, and draws them
// from the front at one scale on one floor.
#include <cstdio>

#include "figure/figure.h"
#include "figure/pieces.h"
#include "mesh_render.h"
#include "platform/raster/png_io.h"

using namespace fg;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: figuranto_figure_preview DATA_DIR OUT.png\n");
        return 2;
    }
    Drawing drawing;
    drawing.show_error = [](std::string_view m) { std::fprintf(stderr, "%.*s\n", int(m.size()), m.data()); };
    FigureContext ctx(drawing, argv[1]);
    struct Person {
        const char* label;
        Sex sex;
        int size_index;
        BodyType body_type;
    };
    const Person people[] = {{"woman 5%", Sex::Female, 1, BodyType::Average},
                             {"man 50%", Sex::Male, 2, BodyType::Average},
                             {"heavy man 95%", Sex::Male, 3, BodyType::Heavy}};
    const int panel_w = 220, panel_h = 520, label_h = 14;
    RasterCanvas canvas(panel_w * 3, panel_h + label_h, rgb_pack(250, 250, 247));
    for (int i = 0; i < 3; ++i) {
        const Person& p = people[i];
        ctx.selection = BodySelection{};
        ctx.selection.sex = p.sex;
        ctx.selection.size_index = p.size_index;
        ctx.selection.body_type = p.body_type;
        ObjectRecord* figure = figure_build(ctx, figure_request_from_selection(ctx.selection));
        FigureSegments segs;
        if (!figure || !figure_segments(*figure, segs)) return 1;
        // Built about the waist, a figure's feet may lie above or below the floor.
        figure_move_by(*figure, Vec3{0, -figure->box_origin.y, 0}, true);
        BodyMeshes body;
        for (int k = 0; k < kPieceCount; ++k) {
            body.pieces[std::size_t(k)].vertices = segment_mesh(*segs[std::size_t(k)]).vertices;
            body.pieces[std::size_t(k)].faces = segment_mesh(*segs[std::size_t(k)]).faces;
        }
        preview::PanelPlacement at;
        at.left = i * panel_w;
        at.top = label_h;
        at.width = panel_w;
        at.height = panel_h;
        at.pixels_per_inch = (panel_h - 12) / 80.0;
        at.floor_y = label_h + panel_h - 6;
        preview::render_body(canvas, body, preview::ViewSide::Front, at, rgb_pack(222, 196, 172));
        canvas.set_background_mode(BackgroundMode::Transparent);
        char text[96];
        std::snprintf(text, sizeof text, "%s: %.1f cm, %.1f kg", p.label, double(figure_payload(*figure).stature_cm),
                      double(figure_payload(*figure).body_mass_kg));
        canvas.text_out({i * panel_w + 4, 1}, text);
    }
    const FileResult w = bitmap_write_png(canvas.bitmap(), argv[2]);
    if (!w.ok) {
        std::fprintf(stderr, "%s: %s\n", argv[2], w.error.c_str());
        return 1;
    }
    return 0;
}
