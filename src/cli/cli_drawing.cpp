#include "cli/cli_drawing.h"

#include "figure/figure.h"
#include "view/view.h"
#include "view/zoom.h"

namespace fg {

void cli_report_errors_to(Drawing& drawing, CliIo& io) {
    drawing.show_error = [&io](std::string_view message) { cli_fail(io, message); };
}

bool cli_drawing_read(CliIo& io, const std::filesystem::path& path, Drawing& drawing, std::vector<StoredView>& views) {
    DrawingFileContents contents;
    std::string error;
    if (!drawing_file_read(path, contents, error)) {
        cli_fail(io, drawing_open_failed_text(path, error));
        return false;
    }
    views = contents.views;
    drawing_append_records(drawing, contents, DrawingMerge::Open, 0);
    drawing.modified = false;
    return true;
}

bool cli_drawing_write(CliIo& io, const std::filesystem::path& path, const Drawing& drawing,
                       const std::vector<StoredView>& views) {
    const auto bytes = drawing_file_encode(drawing, views, DrawingWriteMode::Save);
    std::string error;
    if (!drawing_file_write(path, bytes, error)) {
        cli_fail(io, drawing_save_failed_text(path, error));
        return false;
    }
    return true;
}

ObjectRecord* cli_figure_to_move(CliIo& io, const std::filesystem::path& file, Drawing& drawing, int number,
                                 std::string_view what) {
    ObjectRecord* figure = figure_by_number(drawing, std::uint32_t(number));
    if (!figure) {
        cli_fail(io, file.string() + " holds no figure " + std::to_string(number) + ".");
        return nullptr;
    }
    FigureSegments segments;
    if (!figure_segments(*figure, segments)) {
        cli_fail(io, "The figure " + figure->name + " is incomplete and cannot " + std::string(what) + ".");
        return nullptr;
    }
    return figure;
}

bool cli_drawing_read_or_new(CliIo& io, const std::filesystem::path& path, Drawing& drawing,
                             std::vector<StoredView>& views) {
    views = {cli_new_drawing_view()};
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !cli_drawing_read(io, path, drawing, views)) return false;
    if (views.empty()) views.push_back(cli_new_drawing_view());
    return true;
}

StoredView cli_new_drawing_view() {
    StoredView v;
    v.centre = kNewDrawingCentre;
    v.extent = kNewDrawingExtent;
    v.flags = static_cast<std::uint8_t>((kViewFront << kViewTypeShift) | (kRenderFrame << kViewRenderShift));
    return v;
}

}  // namespace fg
