/*
 * Turns one picture job and a Save As type into a file. The type is looked up in a fixed table,
 * which settles the path: a line type goes to vector_export, while a raster type is set up,
 * rendered to a bitmap, encoded in memory and then written in one call. Nothing reaches the writer
 * until encoding has succeeded, so each earlier failure returns a message and leaves the file
 * alone. The job's settings are shared state: picture_export changes them by clearing the outline
 * option.
 */
#include "picture/picture_export.h"

#include <array>

#include "picture/raster_files.h"
#include "picture/vector_files.h"
#include "platform/raster/png_io.h"

namespace fg {

namespace {

struct PictureTypeRow {
    SaveAsType type;
    PictureDevice device;
    bool raster;
};

constexpr std::array<PictureTypeRow, 10> kPictureTypes = {{
    {SaveAsType::Bmp, PictureDevice::Bitmap, true},
    {SaveAsType::Rdi, PictureDevice::Bitmap, true},
    {SaveAsType::Pcx, PictureDevice::Pcx, true},
    {SaveAsType::Gif, PictureDevice::Gif, true},
    {SaveAsType::Png, PictureDevice::Bitmap, true},
    {SaveAsType::Drw, PictureDevice::Drw, false},
    {SaveAsType::Wmf, PictureDevice::Metafile, false},
    {SaveAsType::Svg, PictureDevice::Metafile, false},
    {SaveAsType::Plt, PictureDevice::Plotter, false},
    {SaveAsType::Pdf, PictureDevice::Bitmap, false},
}};

// The pointer leads into the constant table, so it stays valid for the whole run. Null means that
// the type is not a picture type, and callers test for that before reading the row.
const PictureTypeRow* row_of(SaveAsType type) {
    for (const PictureTypeRow& r : kPictureTypes)
        if (r.type == type) return &r;
    return nullptr;
}

// Adds the closing full stop itself, so the reasons given in this file are written without one:
// "the PNG encoder failed" becomes "Cannot write a.png: the PNG encoder failed."
PictureResult failed(const std::filesystem::path& path, const std::string& reason) {
    return {false, "Cannot write " + path.string() + ": " + reason + "."};
}

// An empty job.write selects file_write_atomic; one that is set replaces it completely.
PictureResult write_bytes(PictureJob& job, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const FileResult r = job.write ? job.write(path, bytes) : file_write_atomic(path, bytes, false);
    if (!r.ok) return failed(path, r.error);
    return {true, {}};
}

constexpr const char* kNothingToDraw = "there is nothing to draw in the head view";

// The outline option lasts for one picture, however it ends.
struct OutlineOnce {
    PictureSettings& settings;
    ~OutlineOnce() { settings.outline = false; }
};

}  // namespace

bool picture_type_is_picture(SaveAsType type) { return row_of(type) != nullptr; }

bool picture_type_is_raster(SaveAsType type) {
    const PictureTypeRow* r = row_of(type);
    return r && r->raster;
}

PictureSize picture_export_size(const PictureSettings& settings) {
    const PictureSize fixed = picture_fixed_size(settings.size_code);
    return fixed.width > 0 ? fixed : picture_fixed_size(PictureSizeCode::Vga);
}

// Works on a copy of the job's render options, so turning smooth shading off here does not carry
// over to the next picture. It holds no OutlineOnce, so the outline option is still set
// afterwards.
std::optional<Bitmap> picture_raster(PictureJob& job, PictureDevice device, PictureSize size) {
    auto frame = picture_setup(job.views, job.drawing, job.settings, device, size);
    if (!frame) return std::nullopt;
    PictureRender render = job.render;
    // The sixteen-colour files take Best Shade's dither, made for sixteen colours.
    if (device == PictureDevice::Pcx || device == PictureDevice::Gif) render.options.smooth_shading = false;
    return render_picture_raster(*frame, job.drawing, job.settings, render);
}

PictureResult picture_export(PictureJob& job, SaveAsType type, const std::filesystem::path& path) {
    const PictureTypeRow* row = row_of(type);
    if (!row) return failed(path, "this is not a picture type");
    // Placed after the type check, so an unknown type leaves the outline option alone. From here
    // on every return clears it, including those that pass through vector_export.
    OutlineOnce once{job.settings};
    if (!row->raster) return vector_export(job, type, path);

    // A size in the job wins over the size code: a job size of 800 x 600 is used even when the
    // code says 640 x 480.
    auto frame = picture_setup(job.views, job.drawing, job.settings, row->device,
                               job.size.value_or(picture_export_size(job.settings)));
    if (!frame) return failed(path, kNothingToDraw);
    PictureRender render = job.render;
    if (row->device == PictureDevice::Pcx || row->device == PictureDevice::Gif) render.options.smooth_shading = false;
    const std::optional<Bitmap> picture = render_picture_raster(*frame, job.drawing, job.settings, render);
    if (!picture) return failed(path, "the picture could not be rendered");

    std::vector<std::uint8_t> bytes;
    // A type marked raster in the table needs a case here too, or its picture is rendered and then
    // refused by the default.
    switch (type) {
        case SaveAsType::Bmp:
        case SaveAsType::Rdi: bytes = dib_file_bytes(bitmap_to_dib(*picture), type == SaveAsType::Rdi); break;
        case SaveAsType::Pcx: bytes = pcx_file_bytes(capture_raster_from(*picture)); break;
        case SaveAsType::Gif: {
            auto gif = gif_file_bytes(capture_raster_from(*picture));
            if (!gif) return failed(path, "not enough memory for GIF");
            bytes = std::move(*gif);
            break;
        }
        case SaveAsType::Png:
            if (!bitmap_encode_png(*picture, bytes)) return failed(path, "the PNG encoder failed");
            break;
        default: return failed(path, "this is not a raster type");
    }
    return write_bytes(job, path, bytes);
}

PictureResult picture_write_bytes(PictureJob& job, const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes) {
    return write_bytes(job, path, bytes);
}

}  // namespace fg
