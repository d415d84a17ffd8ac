#include "app/status_line.h"

namespace fg {

bool status_line_write(StatusLine& status, std::string_view text, int mode) {
    int line = 0;
    std::string_view shown;
    switch (mode) {
        case kStatusFirst:
            line = 0;
            shown = text;
            break;
        case kStatusSecond:
            line = 1;
            shown = text;
            break;
        case kStatusClearFirst: line = 0; break;
        case kStatusClearSecond: line = 1; break;
        default: return false;
    }
    std::string padded(shown.substr(0, kStatusLineLength));
    padded.resize(kStatusLineLength, ' ');
    status.lines[line] = std::move(padded);
    return true;
}

std::string status_line_text(const StatusLine& status, int line) {
    const std::string& s = status.lines[line == 0 ? 0 : 1];
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

void status_line_paint(Canvas& canvas, const StatusLine& status) {
    const Rgb face = rgb_pack(192, 192, 192);
    canvas.set_raster_op(RasterOp::Copy);
    canvas.set_brush(Brush{BrushStyle::Solid, face});
    canvas.fill_rect({0, 0, canvas.width(), canvas.height()});
    // A sunken frame, as the old status control had.
    canvas.set_pen(Pen{PenStyle::Solid, 1, rgb_pack(128, 128, 128)});
    canvas.move_to({0, canvas.height() - 1});
    canvas.line_to({0, 0});
    canvas.line_to({canvas.width(), 0});
    canvas.set_pen(Pen{PenStyle::Solid, 1, kRgbWhite});
    canvas.move_to({canvas.width() - 1, 1});
    canvas.line_to({canvas.width() - 1, canvas.height() - 1});
    canvas.line_to({0, canvas.height() - 1});

    const FontMetrics font = canvas.font_metrics();
    canvas.set_text_color(kRgbBlack);
    canvas.set_background_mode(BackgroundMode::Transparent);
    const int line_height = font.height + 1;
    canvas.text_out({6, 2}, status_line_text(status, 0));
    canvas.text_out({6, 2 + line_height}, status_line_text(status, 1));
}

}  // namespace fg
