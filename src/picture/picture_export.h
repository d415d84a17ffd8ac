#pragma once
// Save As for the picture types: the picture is set up from the head view,
// rendered or passed as lines to the type's writer, and the file written
// whole through a temporary file, so a failure never leaves a partial file.

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "base/file_io.h"
#include "base/save_as_type.h"
#include "picture/picture_output.h"
#include "picture/vector_files.h"

namespace fg {

using PictureFileWrite = std::function<FileResult(const std::filesystem::path&, std::span<const std::uint8_t>)>;

struct PictureJob {
    const Views& views;
    Drawing& drawing;
    PictureSettings& settings;
    PictureRender render;
    // Where the finished bytes go: file_write_atomic unless a test fails it.
    PictureFileWrite write;
    // A size chosen beyond the size codes (the command-line tool): raster,
    // DRW, SVG and PDF pictures take it; the metafile and the plot keep theirs.
    std::optional<PictureSize> size;
};

struct PictureResult {
    bool ok = false;
    std::string message;  // why it failed, naming the file
};

// Whether the type is one of the picture types (raster, vector or plot).
bool picture_type_is_picture(SaveAsType type);
// Whether the options dialog of the type is CONVERTPAINT (else CONVERTDRAW,
// or none for the plot and PDF).
bool picture_type_is_raster(SaveAsType type);

// Writes the picture of the head view as the type. Clears the outline
// option after one picture.
PictureResult picture_export(PictureJob& job, SaveAsType type, const std::filesystem::path& path);

// The picture of the head view as the raster types make it, without
// writing: for tests, benchmarks and PDF.
std::optional<Bitmap> picture_raster(PictureJob& job, PictureDevice device, PictureSize size);

// The line types (DRW, WMF, SVG, PDF, HP-GL): the picture's lines through
// plot_to, then the type's file.
PictureResult vector_export(PictureJob& job, SaveAsType type, const std::filesystem::path& path);
// The lines of the head view's picture as a line device receives them;
// none when the picture cannot be set up or its renderer failed.
std::optional<LinePicture> picture_lines(PictureJob& job, PictureDevice device, PictureSize size);
// Writes the bytes through the job's writer; the message names the file.
PictureResult picture_write_bytes(PictureJob& job, const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes);

// The size a raster export makes by the settings' size code (VGA for the
// printer and screen codes, which only printing and View Picture use).
PictureSize picture_export_size(const PictureSettings& settings);

}  // namespace fg
