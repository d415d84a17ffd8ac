#pragma once
// The line pictures: the moves and draws a picture passes through plot_to,
// with the pen colour of each, and the files made from them: DRW line
// records, a placeable Windows metafile, SVG, PDF and HP-GL.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "picture/picture_settings.h"
#include "platform/types.h"

namespace fg {

struct PlotStep {
    int x = 0;
    int y = 0;  // downwards, as on the picture's canvas
    bool pen_down = false;
    Rgb colour = 0;
};

struct LinePicture {
    PictureSize size;
    std::vector<PlotStep> steps;
    std::uint32_t record_count = 0;  // records in the drawing list, for the DRW header
};

// One DRW record: length, code, then the data in runs (255, n, b for a run
// of three or more, or for any 255 byte).
void drw_record(std::vector<std::uint8_t>& out, std::uint8_t code, std::span<const std::uint8_t> data);
std::vector<std::uint8_t> drw_file_bytes(const LinePicture& picture);

// The placeable header's bounding box and units, and its checksum (the XOR
// of its first ten 16-bit words).
inline constexpr std::uint32_t kWmfPlaceableKey = 0x9AC6CDD7;
std::uint16_t wmf_placeable_checksum(std::span<const std::uint8_t> header);
std::vector<std::uint8_t> wmf_file_bytes(const LinePicture& picture);

std::string svg_text(const LinePicture& picture);
std::string pdf_text(const LinePicture& picture);

// HP-GL for a two-pen plotter: pen-up and pen-down absolute moves on the
// plotter's canvas, y turned upwards.
std::string plot_number(double v);
std::string hpgl_text(const LinePicture& picture);

}  // namespace fg
