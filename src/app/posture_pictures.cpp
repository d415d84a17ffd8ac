#include "app/posture_pictures.h"

#include <algorithm>
#include <charconv>

#include "figure/assistive_device.h"
#include "figure/figure.h"
#include "figure/hand_posture.h"
#include "figure/pieces.h"
#include "figure/posture.h"
#include "render/paint_view.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

// Picture sizes in pixels, about the size of their dialog buttons.
constexpr int kWideWidth = 288, kWideHeight = 88;  // four postures
constexpr int kLiftSide = 68;                      // one lifting posture
// Figures stand this far apart along the line of sight's cross direction.
constexpr float kFigureSpacing = 40.0f;
constexpr int kPicturePostureCount = 4;
constexpr int kLiftPictureCount = 29;

}  // namespace

std::vector<int> posture_picture_codes(std::string_view name) {
    if (name == "POST1" || name == "POST2") {
        const int first = name == "POST1" ? kPostureLibraryFirst : kPostureLibraryFirst + kPicturePostureCount;
        return {first, first + 1, first + 2, first + 3};
    }
    if (!name.starts_with("LIFT")) return {};
    int n = 0;
    const std::string_view digits = name.substr(4);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > kLiftPictureCount) return {};
    return {kPostureStandingLast + n};
}

namespace {

// Device pictures are the size of their dialog buttons too.
constexpr int kDeviceWidth = 84, kDeviceHeight = 78;

struct DevicePicture {
    std::string_view name;
    AssistiveDevice device;
};
constexpr DevicePicture kDevicePictures[] = {
    {"WCHAIR", AssistiveDevice::Wheelchair},
    {"WALKER", AssistiveDevice::Walker},
    {"CRUTCH", AssistiveDevice::Crutch},
    {"CANE", AssistiveDevice::Cane},
};

// How a picture is zoomed: to every record, or to the selected ones with
// the picture at least `min_across` inches wide.
struct PictureZoom {
    bool selected_only = false;
    float min_across = 0;
};

// The drawing zoomed to its extents in one view, shaded.
std::optional<Bitmap> picture_of(Drawing& drawing, int view_type, int width, int height, PictureZoom zoom = {}) {
    Views views;
    views.drawing = &drawing;
    bool failed = false;
    views.show_error = [&failed](std::string_view) { failed = true; };
    // Screen metrics whose full-screen canvas is the picture itself.
    views.metrics.full_client_width = width + views.metrics.palette_width + views.metrics.vscroll_width;
    views.metrics.full_client_height =
        height + 2 * views.metrics.dialog_base_height + views.metrics.hscroll_height + views.metrics.menu_height + 2;
    const int types[] = {view_type};
    views_layout(views, 1, types, kRenderQuick, kNewDrawingCentre, kNewDrawingExtent,
                 {0, 0, width + views.metrics.vscroll_width, height + views.metrics.hscroll_height});
    View* head = views_head(views);
    Vec3 centre;
    float extent = 0;
    if (!head || failed || !zoom_extents(views, drawing, zoom.selected_only, centre, extent)) return std::nullopt;
    extent = std::max(extent, zoom.min_across * float(height) / float(width));
    if (!zoom_to(views, extent, centre)) return std::nullopt;
    PaintContext context{views, drawing, {}, nullptr, {}};
    context.selection_marks = false;
    Bitmap picture = paint_view_picture(context, *head, width, height);
    views_destroy_all(views);
    return picture;
}

// The man's device drawing as the program merges it (facing Left), seen
// from the front: the figure in profile with its device.
std::optional<Bitmap> device_picture(const std::filesystem::path& data_dir, AssistiveDevice device) {
    Drawing drawing;
    std::string error;
    if (!assistive_device_merge(drawing, data_dir, device, Sex::Male, Facing::Left, 0, error)) return std::nullopt;
    return picture_of(drawing, kViewFront, kDeviceWidth, kDeviceHeight);
}

// HANDPOS1 shows grips 1-5 and HANDPOS2 grips 6-9, left to right, each over
// its radio button; the fifth place of HANDPOS2 ("Current Posture") stays
// empty. The right hand of a man in the reference pose, seen from the left.
constexpr int kHandWidth = 420, kHandHeight = 94;
constexpr int kHandsPerPicture = 5;
constexpr float kHandSpacing = 8.0f;

std::optional<Bitmap> hand_picture(const std::filesystem::path& data_dir, int first_grip) {
    Drawing drawing;
    FigureContext figures(drawing, data_dir);
    figures.selection.posture = kPostureReference;
    const int palm = hand_palm(HandSide::Right);
    for (int i = 0; i < kHandsPerPicture; ++i) {
        ObjectRecord* figure = figure_place(figures, Vec3{0, 0, kHandSpacing * float(i)}, false);
        if (!figure) return std::nullopt;
        const int grip = first_grip + i;
        if (grip <= kHandGripLast && !figure_apply_hand_posture(figures, *figure, grip, HandSide::Right))
            return std::nullopt;
        FigureSegments segments;
        if (!figure_segments(*figure, segments)) return std::nullopt;
        // Only the hand shows; every place's hand counts for the zoom, so
        // the places line up with the radio buttons below.
        for (int piece = 0; piece < kPieceCount; ++piece) {
            ObjectRecord& s = *segments[std::size_t(piece)];
            const bool hand = piece == palm || (piece >= palm_first_phalanx(palm) &&
                                                piece < palm_first_phalanx(palm) + kPhalangesPerHand);
            if (hand) s.flags |= kFlagSelected;
            if (!hand || grip > kHandGripLast) s.flags |= kFlagHidden;
        }
    }
    return picture_of(drawing, kViewLeft, kHandWidth, kHandHeight,
                      PictureZoom{true, kHandSpacing * float(kHandsPerPicture)});
}

}  // namespace

std::optional<Bitmap> posture_picture(const std::filesystem::path& data_dir, std::string_view name) {
    for (const DevicePicture& d : kDevicePictures)
        if (d.name == name) return device_picture(data_dir, d.device);
    if (name == "HANDPOS1") return hand_picture(data_dir, kHandGripFirst);
    if (name == "HANDPOS2") return hand_picture(data_dir, kHandGripFirst + kHandsPerPicture);
    const std::vector<int> codes = posture_picture_codes(name);
    if (codes.empty()) return std::nullopt;
    const bool wide = codes.size() > 1;
    const int width = wide ? kWideWidth : kLiftSide;
    const int height = wide ? kWideHeight : kLiftSide;

    Drawing drawing;
    FigureContext figures(drawing, data_dir);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        figures.selection.posture = codes[i];
        // The left view shows +Z to the right: the postures read left to right.
        ObjectRecord* figure = figure_place(figures, Vec3{0, 0, kFigureSpacing * float(i)}, false);
        if (!figure) return std::nullopt;
        figure_stand_on_floor(*figure);
    }
    return picture_of(drawing, kViewLeft, width, height);
}

std::optional<Bitmap> posture_file_picture(const std::filesystem::path& data_dir, const std::filesystem::path& file,
                                           int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    Drawing drawing;
    FigureContext figures(drawing, data_dir);
    figures.selection.posture = kPostureUserFile;
    figures.selection.posture_file = file;
    ObjectRecord* figure = figure_place(figures, Vec3{0, 0, 0}, false);
    if (!figure) return std::nullopt;
    figure_stand_on_floor(*figure);
    return picture_of(drawing, kViewLeft, width, height);
}

}  // namespace fg
