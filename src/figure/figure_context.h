#pragma once
// What the figure operations work on: the drawing, the directory of the
// data files, the choices the next figure is built from, the custom size
// template and the custom joint ranges. The application owns one; a test
// builds its own.

#include <array>
#include <filesystem>

#include "drawing/drawing.h"
#include "figure/body_selection.h"

namespace fg {

struct FigureContext {
    FigureContext(Drawing& d, std::filesystem::path dir) : drawing(d), data_dir(std::move(dir)) {}

    Drawing& drawing;
    std::filesystem::path data_dir;
    BodySelection selection;
    // A figure payload kept outside any figure: a custom size waits here
    // until the next figure is built with it.
    FigurePayload custom_template;
    // Joint ranges typed by the user (the joint_room layout): a figure
    // built in custom range mode starts with them as its joint room.
    std::array<JointRoomDegrees, kPieceCount> custom_ranges{};
};

// Shows an error through the drawing's error box, when one is set.
void figure_report(const FigureContext& ctx, std::string_view message);

}  // namespace fg
