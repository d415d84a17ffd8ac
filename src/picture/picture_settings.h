#pragma once
// The settings every picture output reads (exports, printing, plotting,
// View Picture), the output sizes, and the colour mapping of pictures.

#include <array>
#include <cstdint>

#include "base/rgb.h"

namespace fg {

// Which kind of output a picture is being drawn for; the stored values.
enum class PictureDevice : std::int32_t {
    Screen = 0,
    Pcx = 1,
    Bitmap = 2,
    Gif = 4,
    Plotter = 7,
    Drw = 9,
    Metafile = 10,
};

// The output sizes the options dialogs offer, and the two sizes taken from
// the printer and the screen.
enum class PictureSizeCode : std::uint8_t {
    Ega = 0,        // 640 x 350
    Vga = 1,        // 640 x 480
    Hercules = 2,   // 720 x 348
    Wide = 3,       // 960 x 432
    Large = 4,      // 2400 x 1800
    Cga = 5,        // 320 x 200
    Portrait = 6,   // 576 x 720
    PrinterPage = 7,
    Screen = 8,
};
inline constexpr int kPictureSizeCodes = 9;

enum class PictureFit : std::uint8_t { UserScale = 0, Extents = 1, Stage = 2 };
enum class PictureFormat : std::uint8_t { Colour = 0, BlackWhite = 1, Grayscale = 2 };
enum class PictureInversion : std::uint8_t { Normal = 0, Invert = 1, ReverseBlackWhite = 2 };

// The DRW units radio buttons' value; shown and stored, read by no output.
enum class DrwUnits : std::uint8_t { Inches = 0, Feet = 1, Millimetres = 2, Centimetres = 3, Metres = 4 };

// Live for one drawing: every reset of the drawing sets the defaults.
struct PictureSettings {
    PictureSizeCode size_code = PictureSizeCode::Vga;
    PictureFit fit = PictureFit::Extents;
    float scale = 1.0f;  // the user scale of Page Setup
    PictureFormat format = PictureFormat::Colour;
    PictureInversion inversion = PictureInversion::Normal;
    bool outline = false;  // one picture drawn as outlines, then cleared
    DrwUnits drw_units = DrwUnits::Feet;
};

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The fixed sizes of codes 0-6; {0, 0} for the printer and screen codes,
// whose size the caller knows.
PictureSize picture_fixed_size(PictureSizeCode code);
// The plotter draws on a square canvas of this many units whatever the code.
inline constexpr PictureSize kPlotterCanvas{5080, 5080};

// The sixteen colours of picture files, index 0-15 (the EGA order).
inline constexpr int kExportColours = 16;
const std::array<Rgb, kExportColours>& export_palette();
inline constexpr std::uint8_t kExportWhite = 15;
// The export index nearest to a colour (by squared distance in RGB).
std::uint8_t export_index_nearest(Rgb colour);

// The colour an object is drawn in for a picture: black and white turns
// every colour but black white; then the inversion.
Rgb export_color(const PictureSettings& settings, Rgb colour);
// Whether export_color changes any colour (it does not for colour, normal).
bool export_color_maps(const PictureSettings& settings);

}  // namespace fg
