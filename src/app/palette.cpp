#include "app/palette.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Left and right button of each row, from the top: twelve tall rows, then nine short ones.
constexpr int kRows[kPaletteTallRows + kPaletteShortRows][2] = {
    {139, 140}, {101, 102}, {103, 104}, {105, 106}, {107, 108}, {109, 110}, {111, 112},
    {113, 114}, {115, 116}, {117, 118}, {119, 120}, {121, 122}, {123, 124}, {125, 126},
    {127, 128}, {129, 130}, {131, 132}, {133, 134}, {135, 136}, {137, 138}, {141, 142},
};

std::size_t slot(int button) { return static_cast<std::size_t>(button - kPaletteFirstButton); }

bool in_list(int button, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), button) != list.end();
}

// Buttons of which at most one is pressed.
const std::vector<int>& tool_group() {
    static const std::vector<int> g = {101, 102, 104, 106, 107, 108, 109, 110, 117, 118, 119, 120, 124, 139, 140};
    return g;
}
const std::vector<int>& view_group() {
    static const std::vector<int> g = {125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 136};
    return g;
}

}  // namespace

PaletteLayout palette_layout(int client_height) {
    const int h = std::max(0, client_height);
    const double factor = double(h) / double(kPaletteTallRows * kPaletteDesignTall + kPaletteShortRows * kPaletteDesignShort);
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

ScreenRect palette_button_rect(const PaletteLayout& l, int button) {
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

int palette_hit(const PaletteLayout& l, ScreenPoint p) {
    if (p.x < 0 || p.y < 0) return 0;
    const int col = p.x / kPaletteButtonWidth;
    if (col > 1) return 0;
    int row = -1;
    if (l.tall > 0 && p.y < kPaletteTallRows * l.tall) {
        row = p.y / l.tall;
    } else if (l.short_height > 0) {
        const int k = (p.y - kPaletteTallRows * l.tall) / l.short_height;
        if (k < kPaletteShortRows) row = kPaletteTallRows + k;
    }
    return row < 0 ? 0 : kRows[row][col];
}

std::string palette_picture_name(int button) {
    if (button == 140) return "SELECT";
    return "FGICON" + std::to_string(button - 100);
}

bool palette_is_button(int button) { return button >= kPaletteFirstButton && button <= kPaletteLastButton; }

bool palette_is_pressed(const PaletteState& s, int button) { return palette_is_button(button) && s.pressed[slot(button)]; }

void palette_set(PaletteState& s, int button, bool pressed) {
    if (palette_is_button(button)) s.pressed[slot(button)] = pressed;
}

std::vector<int> palette_press(PaletteState& s, int button, const PalettePressConditions& c) {
    if (!palette_is_button(button)) return {};
    std::vector<int> changed;
    auto set = [&](int b, bool v) {
        if (palette_is_pressed(s, b) != v) {
            palette_set(s, b, v);
            changed.push_back(b);
        }
    };
    auto press_in_group = [&](const std::vector<int>& group) {
        for (int b : group)
            if (b != button) set(b, false);
        set(button, true);
    };
    auto flip_in_group = [&](std::initializer_list<int> group) {
        const bool now = !palette_is_pressed(s, button);
        for (int b : group)
            if (b != button) set(b, false);
        set(button, now);
    };

    if (std::find(tool_group().begin(), tool_group().end(), button) != tool_group().end()) {
        press_in_group(tool_group());
    } else if (std::find(view_group().begin(), view_group().end(), button) != view_group().end()) {
        if (button == 131 && !c.camera_lens_set) return {};
        if (button == 136 && !c.has_current_figure) return {};
        press_in_group(view_group());
    } else if (in_list(button, {103, 123, 135, 138, 111, 112, 113, 114, 115, 116})) {
        set(button, !palette_is_pressed(s, button));
    } else if (in_list(button, {121, 122})) {
        flip_in_group({121, 122});
    } else if (in_list(button, {137, 141, 142})) {
        flip_in_group({137, 141, 142});
    }
    // 105 (erase) never stays pressed.
    return changed;
}

void palette_paint(Canvas& canvas, const PaletteLayout& l, const PaletteState& state, const ScreenRect& area,
                   const std::function<const Bitmap*(const std::string&)>& picture,
                   const std::function<void(const std::string&)>& missing) {
    const Rgb face = rgb_pack(192, 192, 192);
    const Rgb light = kRgbWhite;
    const Rgb dark = rgb_pack(128, 128, 128);
    canvas.set_raster_op(RasterOp::Copy);
    for (int button = kPaletteFirstButton; button <= kPaletteLastButton; ++button) {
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
