/*
 * Turns the head view's picture into pen steps and those into a line file. picture_lines runs the
 * shared renderer on a device that records instead of drawing; vector_export chooses the device
 * and size, has the format's writer make the bytes and passes them to picture_write_bytes. The
 * outline option is read here but not cleared: picture_export does that around its call.
 */
#include "picture/picture_export.h"

#include "platform/raster/raster_canvas.h"

namespace fg {

namespace {

// Only a view of the string. A temporary passed in below lives until the full expression ends,
// which covers the write.
std::span<const std::uint8_t> text_bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Counts every record in the list, including objects that are hidden and give no lines.
std::uint32_t drawing_record_count(const Drawing& drawing) {
    std::uint32_t n = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next) ++n;
    return n;
}

}  // namespace

std::optional<LinePicture> picture_lines(PictureJob& job, PictureDevice device, PictureSize size) {
    auto frame = picture_setup(job.views, job.drawing, job.settings, device, size);
    if (!frame) return std::nullopt;
    LinePicture picture;
    // Taken from the frame because picture_setup replaces the size for a plotter.
    picture.size = frame->size;
    picture.record_count = drawing_record_count(job.drawing);
    // The renderers set the pen of each line on the canvas; the lines
    // themselves go to the sink.
    RasterCanvas pen_holder(1, 1);
    OutputDevice lines;
    lines.canvas = &pen_holder;
    // Each step takes the pen's colour at the moment of the call, so a renderer must set the pen
    // before it sends the line. The captured picture and canvas are locals that outlive the
    // rendering.
    lines.sink = [&picture, &pen_holder](int x, int y, bool pen_down) {
        picture.steps.push_back({x, y, pen_down, pen_holder.pen().color & 0xFFFFFF});
    };
    // Drops the steps gathered so far, so a failed rendering never becomes a partial file.
    if (!render_picture_lines(*frame, job.drawing, job.settings, job.render, lines)) return std::nullopt;
    return picture;
}

PictureResult vector_export(PictureJob& job, SaveAsType type, const std::filesystem::path& path) {
    const PictureDevice device = type == SaveAsType::Drw   ? PictureDevice::Drw
                                 : type == SaveAsType::Plt ? PictureDevice::Plotter
                                                           : PictureDevice::Metafile;
    // The metafile, and the formats made from the same lines, are 640 x 480.
    PictureSize size = type == SaveAsType::Drw ? picture_export_size(job.settings)
                                               : picture_fixed_size(PictureSizeCode::Vga);
    // With a job size of 800 x 600, SVG, PDF and DRW use it, while WMF stays at 640 x 480. A plot
    // would get its fixed canvas in picture_setup in any case.
    if (job.size && type != SaveAsType::Wmf && type != SaveAsType::Plt) size = *job.size;
    const std::optional<LinePicture> picture = picture_lines(job, device, size);
    if (!picture) return {false, "Cannot write " + path.string() + ": there is nothing to draw in the head view."};
    switch (type) {
        case SaveAsType::Drw: return picture_write_bytes(job, path, drw_file_bytes(*picture));
        case SaveAsType::Wmf: return picture_write_bytes(job, path, wmf_file_bytes(*picture));
        case SaveAsType::Svg: return picture_write_bytes(job, path, text_bytes(svg_text(*picture)));
        case SaveAsType::Pdf: return picture_write_bytes(job, path, text_bytes(pdf_text(*picture)));
        case SaveAsType::Plt: return picture_write_bytes(job, path, text_bytes(hpgl_text(*picture)));
        default: return {false, "Cannot write " + path.string() + ": this is not a line picture type."};
    }
}

}  // namespace fg
