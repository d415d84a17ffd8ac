// figuranto_mesh_preview: draws the ten body data files into two contact
// sheets, "body_meshes_male.png" and "body_meshes_female.png": each style
// from the front, from the side, and sitting seen from the side, read
// through the program's own reader.
//
// usage: figuranto_mesh_preview DATA_DIR OUTPUT_DIR [PANEL_HEIGHT [STYLES]]
// (STYLES: how many styles from the first, for a closer look at a few)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datafiles/body_mesh_data.h"
#include "mesh_pose.h"
#include "mesh_render.h"
#include "platform/raster/png_io.h"

int main(int argc, char** argv) {
    using namespace fg;
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUTPUT_DIR [PANEL_HEIGHT [STYLES]]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::filesystem::path out = argv[2];
    const int panel_h = argc >= 4 ? std::atoi(argv[3]) : 420;
    const int style_count = argc == 5 ? std::clamp(std::atoi(argv[4]), 1, 5) : 5;
    const int panel_w = panel_h * 3 / 7;
    const int label_h = 14;
    const char* styles[5] = {"human", "robot", "stick figure", "skeleton", "humanoid"};
    const char* suffix[5] = {"", "1", "2", "3", "4"};
    for (const bool male : {true, false}) {
        RasterCanvas canvas(panel_w * 3 * style_count, panel_h + label_h, rgb_pack(250, 250, 247));
        for (int style = 0; style < style_count; ++style) {
            const std::string name = std::string(male ? "usa_m" : "usa_f") + suffix[style] + ".per";
            BodyMeshes body;
            const DataResult r = body_meshes_read(data / name, body);
            if (!r.ok) {
                std::fprintf(stderr, "%s\n", r.message.c_str());
                return 1;
            }
            BodyMeshes sitting = body;
            preview::pose_sitting(sitting);
            for (int view = 0; view < 3; ++view) {
                preview::PanelPlacement at;
                at.left = (3 * style + view) * panel_w;
                at.top = label_h;
                at.width = panel_w;
                at.height = panel_h;
                at.pixels_per_inch = (panel_h - 12) / 72.0;
                at.floor_y = label_h + panel_h - 6;
                preview::render_body(canvas, view == 2 ? sitting : body,
                                     view == 0 ? preview::ViewSide::Front : preview::ViewSide::Side, at,
                                     rgb_pack(222, 196, 172));
            }
            canvas.set_background_mode(BackgroundMode::Transparent);
            canvas.text_out({3 * style * panel_w + 4, 1}, std::string(styles[style]) + " (" + name + ")");
        }
        const auto file = out / (male ? "body_meshes_male.png" : "body_meshes_female.png");
        const FileResult w = bitmap_write_png(canvas.bitmap(), file);
        if (!w.ok) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), w.error.c_str());
            return 1;
        }
        std::printf("figuranto_mesh_preview: wrote %s\n", file.string().c_str());
    }
    return 0;
}
