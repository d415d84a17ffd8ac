#pragma once
// The scene of the picture tests: the golden renderer's figure, box and
// line in one head view, and small readers of the files written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "figure/figure.h"
#include "picture/picture_export.h"
#include "render/scene.h"
#include "view/view_layout.h"

namespace fg::test {

struct PictureScene : ::testing::Test {
    Drawing drawing;
    FigureContext figures{drawing, FIGURANTO_TEST_DATA_DIR};
    Views views;
    PictureSettings settings;
    std::filesystem::path dir;

    void SetUp() override {
        views.drawing = &drawing;
        // Screen metrics whose full-screen canvas is the golden pictures' 160 x 120.
        ViewMetrics& m = views.metrics;
        m.full_client_width = 160 + m.palette_width + m.vscroll_width;
        m.full_client_height = 120 + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
        ObjectRecord* made = figure_place(figures, {0, 0, 0}, true);
        ASSERT_NE(made, nullptr) << "the figure could not be built from " << FIGURANTO_TEST_DATA_DIR;
        figure_move_by(*made, Vec3{0, -made->box_origin.y, 0}, true);
        add_box(drawing, ObjectType::Solid, {16, 0, -6}, {30, 30, 6}, rgb_pack(0, 128, 0));
        ObjectRecord* line = object_alloc(drawing, ObjectType::FlatShape);
        auto& shape = std::get<FlatShapePayload>(line->payload);
        shape.vertices = {{-30, 0, 10}, {-18, 0, 10}, {-18, 0, -10}, {-30, 0, -10}};
        shape.closed = 1;
        line->color = rgb_pack(255, 0, 0);
        object_compute_box(*line);
        head(kViewFront, kRenderFrame);
        dir = std::filesystem::temp_directory_path() /
              ("fg_picture_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        drawing.modified = false;
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // The golden renderer's view: 160 x 120, centre (0, 36, 0), 80 inches across.
    View& head(int type, int mode) {
        views_destroy_all(views);
        return *view_create(views, {0, 0, 160, 120}, mode, type, {0, 36, 0}, 80);
    }
    PictureJob job() { return PictureJob{views, drawing, settings, {}, {}, std::nullopt}; }
    std::filesystem::path file(const std::string& name) const { return dir / name; }
};

// Runs a reader; true when it exits with 0.
// The command names its own output; with nothing said, the output is dropped.
inline bool run_tool(const std::string& command) { return std::system(command.c_str()) == 0; }
inline bool have_tool(const std::string& name) { return run_tool("command -v " + name + " >/dev/null 2>&1"); }

}  // namespace fg::test
