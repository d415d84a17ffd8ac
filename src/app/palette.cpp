#include "app/palette.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

using B = PaletteButton;

// Left and right button of each row, from the top: twelve tall rows, then nine short ones.
constexpr PaletteButton kRows[kPaletteTallRows + kPaletteShortRows][2] = {
    {B::AddFigure, B::Select},
    {B::Zoom, B::Rotate},
    {B::AddFrame, B::Reposition},
    {B::Erase, B::Scale},
    {B::AddForce, B::EditForce},
    {B::PredictFeetForce, B::JointSummary},
    {B::VisionOptimum, B::VisionMaximum},
    {B::RangeLeftHand, B::RangeRightHand},
    {B::RangeLeftFoot, B::RangeRightFoot},
    {B::ReachLeft, B::ReachRight},
    {B::Text, B::Sphere},
    {B::LimbsSame, B::LimbsOpposite},
    {B::HideDimensions, B::Dimension},
    {B::ViewBack, B::ViewFront},
    {B::ViewLeft, B::ViewRight},
    {B::ViewBottom, B::ViewTop},
    {B::ViewCamera, B::ViewUser},
    {B::TwoViews, B::FourViews},
    {B::Stage, B::ViewHuman},
    {B::SnapToEnd, B::Floor},
    {B::SnapToGrid, B::SnapToMiddle},
};

std::size_t slot(PaletteButton button) {
    return static_cast<std::size_t>(palette_button_number(button) - kPaletteFirstButton);
}

bool in_list(PaletteButton button, std::initializer_list<PaletteButton> list) {
    return std::find(list.begin(), list.end(), button) != list.end();
}

// Buttons of which at most one is pressed.
const std::vector<PaletteButton>& tool_group() {
    static const std::vector<PaletteButton> g = {
        B::Zoom,      B::Rotate,           B::Reposition,   B::Scale,     B::AddForce,
        B::EditForce, B::PredictFeetForce, B::JointSummary, B::ReachLeft, B::ReachRight,
        B::Text,      B::Sphere,           B::Dimension,    B::AddFigure, B::Select};
    return g;
}
const std::vector<PaletteButton>& view_group() {
    static const std::vector<PaletteButton> g = {B::ViewBack,   B::ViewFront, B::ViewLeft,   B::ViewRight,
                                                 B::ViewBottom, B::ViewTop,   B::ViewCamera, B::ViewUser,
                                                 B::TwoViews,   B::FourViews, B::ViewHuman};
    return g;
}

}  // namespace

PaletteLayout palette_layout(int client_height) {
    const int h = std::max(0, client_height);
    const double factor =
        double(h) / double(kPaletteTallRows * kPaletteDesignTall + kPaletteShortRows * kPaletteDesignShort);
    PaletteLayout l;
    l.tall = static_cast<int>(std::floor(factor * kPaletteDesignTall));
    l.short_height = static_cast<int>(std::floor(factor * kPaletteDesignShort));
    const int rest = h - kPaletteTallRows * l.tall - kPaletteShortRows * l.short_height;
    if (rest >= 12)
        l.tall += 1;
    else if (rest >= 9)
        l.short_height += 1;
    return l;
}

int palette_height(const PaletteLayout& l) { return kPaletteTallRows * l.tall + kPaletteShortRows * l.short_height; }

ScreenRect palette_button_rect(const PaletteLayout& l, PaletteButton button) {
    for (int row = 0; row < kPaletteTallRows + kPaletteShortRows; ++row) {
        for (int col = 0; col < 2; ++col) {
            if (kRows[row][col] != button) continue;
            const int top = row < kPaletteTallRows
                                ? row * l.tall
                                : kPaletteTallRows * l.tall + (row - kPaletteTallRows) * l.short_height;
            const int height = row < kPaletteTallRows ? l.tall : l.short_height;
            return ScreenRect{col * kPaletteButtonWidth, top, (col + 1) * kPaletteButtonWidth, top + height};
        }
    }
    return {};
}

PaletteButton palette_hit(const PaletteLayout& l, ScreenPoint p) {
    if (p.x < 0 || p.y < 0) return B::None;
    const int col = p.x / kPaletteButtonWidth;
    if (col > 1) return B::None;
    int row = -1;
    if (l.tall > 0 && p.y < kPaletteTallRows * l.tall) {
        row = p.y / l.tall;
    } else if (l.short_height > 0) {
        const int k = (p.y - kPaletteTallRows * l.tall) / l.short_height;
        if (k < kPaletteShortRows) row = kPaletteTallRows + k;
    }
    return row < 0 ? B::None : kRows[row][col];
}

std::string palette_picture_name(PaletteButton button) {
    if (button == B::Select) return "SELECT";
    return "FGICON" + std::to_string(palette_button_number(button) - 100);
}

const std::vector<PaletteButton>& palette_buttons() {
    static const std::vector<PaletteButton> all = [] {
        std::vector<PaletteButton> v;
        for (int n = kPaletteFirstButton; n <= kPaletteLastButton; ++n) v.push_back(palette_button_of(n));
        return v;
    }();
    return all;
}

bool palette_is_button(PaletteButton button) { return palette_button_of(palette_button_number(button)) != B::None; }

bool palette_is_pressed(const PaletteState& s, PaletteButton button) {
    return palette_is_button(button) && s.pressed[slot(button)];
}

void palette_set(PaletteState& s, PaletteButton button, bool pressed) {
    if (palette_is_button(button)) s.pressed[slot(button)] = pressed;
}

PaletteButton palette_pressed_tool(const PaletteState& state) {
    for (PaletteButton b : tool_group())
        if (palette_is_pressed(state, b)) return b;
    return B::None;
}

std::vector<PaletteButton> palette_press(PaletteState& s, PaletteButton button, const PalettePressConditions& c) {
    if (!palette_is_button(button)) return {};
    std::vector<PaletteButton> changed;
    auto set = [&](PaletteButton b, bool v) {
        if (palette_is_pressed(s, b) != v) {
            palette_set(s, b, v);
            changed.push_back(b);
        }
    };
    auto press_in_group = [&](const std::vector<PaletteButton>& group) {
        for (PaletteButton b : group)
            if (b != button) set(b, false);
        set(button, true);
    };
    auto flip_in_group = [&](std::initializer_list<PaletteButton> group) {
        const bool now = !palette_is_pressed(s, button);
        for (PaletteButton b : group)
            if (b != button) set(b, false);
        set(button, now);
    };

    if (std::find(tool_group().begin(), tool_group().end(), button) != tool_group().end()) {
        press_in_group(tool_group());
    } else if (std::find(view_group().begin(), view_group().end(), button) != view_group().end()) {
        if (button == B::ViewCamera && !c.camera_lens_set) return {};
        if (button == B::ViewHuman && !c.has_current_figure) return {};
        press_in_group(view_group());
    } else if (in_list(button, {B::AddFrame, B::HideDimensions, B::Stage, B::Floor, B::VisionOptimum, B::VisionMaximum,
                                B::RangeLeftHand, B::RangeRightHand, B::RangeLeftFoot, B::RangeRightFoot})) {
        set(button, !palette_is_pressed(s, button));
    } else if (in_list(button, {B::LimbsSame, B::LimbsOpposite})) {
        flip_in_group({B::LimbsSame, B::LimbsOpposite});
    } else if (in_list(button, {B::SnapToEnd, B::SnapToGrid, B::SnapToMiddle})) {
        flip_in_group({B::SnapToEnd, B::SnapToGrid, B::SnapToMiddle});
    }
    // Erase never stays pressed.
    return changed;
}

void palette_paint(Canvas& canvas, const PaletteLayout& l, const PaletteState& state, const ScreenRect& area,
                   const std::function<const Bitmap*(const std::string&)>& picture,
                   const std::function<void(const std::string&)>& missing) {
    const Rgb face = rgb_pack(192, 192, 192);
    const Rgb light = kRgbWhite;
    const Rgb dark = rgb_pack(128, 128, 128);
    canvas.set_raster_op(RasterOp::Copy);
    for (PaletteButton button : palette_buttons()) {
        const ScreenRect r = palette_button_rect(l, button);
        if (rect_is_empty(r) || r.right <= area.left || r.left >= area.right || r.bottom <= area.top ||
            r.top >= area.bottom)
            continue;
        const bool pressed = palette_is_pressed(state, button);
        const std::string name = palette_picture_name(button);
        const Bitmap* pic = picture ? picture(name) : nullptr;
        if (pic && pic->width > 0 && pic->height > 0) {
            canvas.draw_bitmap(*pic, ScreenRect{0, 0, pic->width, pic->height}, r,
                               pressed ? BlitMode::Inverted : BlitMode::Copy);
        } else {
            canvas.set_brush(Brush{BrushStyle::Solid, pressed ? dark : face});
            canvas.fill_rect(r);
            if (missing) missing(name);
        }
        // A 1-pixel edge: raised when released, sunken when pressed.
        const Rgb top_left = pressed ? dark : light;
        const Rgb bottom_right = pressed ? light : dark;
        canvas.set_pen(Pen{PenStyle::Solid, 1, top_left});
        canvas.move_to({r.left, r.bottom - 1});
        canvas.line_to({r.left, r.top});
        canvas.line_to({r.right - 1, r.top});
        canvas.set_pen(Pen{PenStyle::Solid, 1, bottom_right});
        canvas.move_to({r.right - 1, r.top + 1});
        canvas.line_to({r.right - 1, r.bottom - 1});
        canvas.line_to({r.left, r.bottom - 1});
        canvas.set_pixel({r.left, r.bottom - 1}, bottom_right);
    }
}

}  // namespace fg
