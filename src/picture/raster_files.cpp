/*
 * Builds BMP, RDI, PCX and GIF files as byte vectors and leaves the writing to the caller. BMP and
 * RDI take two steps from a full-colour bitmap: bitmap_to_dib makes the header, table and rows,
 * and dib_file_bytes puts the file headers in front. PCX and GIF start from an indexed raster
 * instead. Indexed output draws on the one export palette, so pixel indexes and colour tables must
 * agree with it.
 */
#include "picture/raster_files.h"

#include <gif_lib.h>

#include "base/byte_writer.h"
#include "picture/picture_settings.h"

namespace fg {

namespace {

constexpr int kBitsIndexed = 4;
constexpr int kBitsTrue = 24;
constexpr std::uint16_t kPcxTwoByteRun = 192;
constexpr std::size_t kPcxLongestRun = 63;
constexpr int kGifColourResolution = 7;  // the packed screen byte 0xE7
constexpr int kGifTableSize = 256;
constexpr std::uint8_t kPcxPaletteMark = 12;  // the 256-colour trailer follows
constexpr int kPcxTrailerColours = 256;

// Rounds a row up to whole 32-bit words, as the DIB format demands. Five pixels at 24 bits are 120
// bits: (120 + 31) / 32 = 4 words, or 16 bytes, the last of them padding.
std::uint32_t dib_row_bytes(int bits, int width) { return std::uint32_t((bits * width + 31) / 32) * 4; }

}  // namespace

std::vector<std::uint8_t> bitmap_to_dib(const Bitmap& picture) {
    // One pixel outside the palette turns the whole picture to 24 bits, which decides the row
    // length, the table and the packing below.
    const bool indexed = bitmap_in_export_palette(picture);
    const int bits = indexed ? kBitsIndexed : kBitsTrue;
    const int entries = indexed ? kExportColours : 0;
    const std::uint32_t row_bytes = dib_row_bytes(bits, picture.width);
    const std::uint32_t image_size = row_bytes * std::uint32_t(picture.height);
    ByteWriter w;
    // For 640 x 480 with the palette: 40 for the header, 64 for the table and 320 * 480 = 153600
    // for the rows, 153704 bytes together.
    w.reserve(kDibHeaderSize + 4 * std::size_t(entries) + image_size);
    w.u32(kDibHeaderSize);
    w.i32(picture.width);
    w.i32(picture.height);  // positive: rows bottom-up
    w.u16(1);
    w.u16(static_cast<std::uint16_t>(bits));
    w.u32(0);  // no compression
    w.u32(image_size);
    w.i32(0);
    w.i32(0);
    w.u32(0);
    w.u32(0);
    for (int i = 0; i < entries; ++i) {
        const Rgb c = export_palette()[std::size_t(i)];
        // A DIB colour entry is stored blue, green, red and a zero byte, the reverse of the PCX
        // and GIF tables.
        w.u8(rgb_b(c));
        w.u8(rgb_g(c));
        w.u8(rgb_r(c));
        w.u8(0);
    }
    std::vector<std::uint8_t> row(row_bytes);
    for (int y = picture.height - 1; y >= 0; --y) {
        // The indexed branch ORs into the row, so pixels left from the row before would mix with
        // the new ones. Clearing also keeps the padding zero.
        std::fill(row.begin(), row.end(), std::uint8_t{0});
        const Rgb* src = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
        if (indexed) {
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t i = export_index_nearest(src[x]);
                // Two pixels share a byte, the left one in the high half: indexes 3 and 12 give
                // 0x3C.
                row[std::size_t(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? i : i << 4);
            }
        } else {
            for (int x = 0; x < picture.width; ++x) {
                row[std::size_t(3 * x)] = rgb_b(src[x]);
                row[std::size_t(3 * x + 1)] = rgb_g(src[x]);
                row[std::size_t(3 * x + 2)] = rgb_r(src[x]);
            }
        }
        w.write_bytes(row);
    }
    return w.take();
}

std::vector<std::uint8_t> dib_file_bytes(const std::vector<std::uint8_t>& dib, bool riff) {
    const std::uint32_t dib_size = static_cast<std::uint32_t>(dib.size());
    // Reads the bit count back from the DIB's own header, low byte first. Data too short to hold
    // it gives 0, which means no colour table.
    const std::uint16_t bits = dib.size() >= 16 ? static_cast<std::uint16_t>(dib[14] | dib[15] << 8) : 0;
    const std::uint32_t entries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    ByteWriter w;
    w.reserve(dib.size() + 40);
    if (riff) {
        w.write_bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("RIFF"), 4));
        // A RIFF length counts what follows it: 4 for "RDIB", 8 for the data chunk's name and
        // length, and 14 for the BMP file header, 26 besides the DIB. The chunk's own length below
        // covers only the BMP.
        w.u32(dib_size + 26);
        w.write_bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("RDIBdata"), 8));
        w.u32(dib_size + kBmpFileHeaderSize);
    }
    w.u8('B');
    w.u8('M');
    w.u32(dib_size + kBmpFileHeaderSize);
    w.u16(0);
    w.u16(0);
    // Where the pixels start: 14 + 40 + 64 = 118 with sixteen colours, 54 at 24 bits.
    w.u32(kBmpFileHeaderSize + kDibHeaderSize + 4 * entries);
    w.write_bytes(dib);
    return w.take();
}

void pcx_encode_line(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t b = bytes[i];
        std::size_t n = 1;
        while (i + n < count && n < kPcxLongestRun && bytes[i + n] == b) ++n;
        // A byte of 192 or more would be read as a run count, so even a single one needs a count
        // in front: 200 becomes 193, 200. Smaller single bytes stand for themselves.
        if (n == 1 && b < kPcxTwoByteRun) {
            out.push_back(b);
        } else {
            // The longest run, 63, gives 255, the largest count a byte can hold. So 64 bytes of 7
            // become 255, 7 and then a plain 7.
            out.push_back(static_cast<std::uint8_t>(kPcxTwoByteRun + n));
            out.push_back(b);
        }
        i += n;
    }
}

std::vector<std::uint8_t> pcx_file_bytes(const IndexRaster& raster) {
    const bool eight_bits = raster.depth == RasterDepth::EightBits;
    const int row_bytes = capture_row_bytes(raster);
    ByteWriter w;
    w.u8(10);  // ZSoft
    w.u8(5);   // version 5
    w.u8(1);   // run-length coded
    w.u8(eight_bits ? 8 : 1);  // bits per pixel of a plane
    w.u16(0);
    w.u16(0);
    // The window's corners are inclusive, hence one less than the width and the height.
    w.u16(static_cast<std::uint16_t>(raster.width - 1));
    w.u16(static_cast<std::uint16_t>(raster.height - 1));
    w.u16(static_cast<std::uint16_t>(raster.width));
    w.u16(static_cast<std::uint16_t>(raster.height));
    for (const Rgb c : export_palette()) {
        w.u8(rgb_r(c));
        w.u8(rgb_g(c));
        w.u8(rgb_b(c));
    }
    w.u8(0);
    w.u8(eight_bits ? 1 : 4);  // planes
    w.u16(static_cast<std::uint16_t>(row_bytes));
    w.u16(1);  // colour palette
    // Fills the header up to the 128 bytes PCX requires; the first line has to start right there.
    w.zeros(58);
    std::vector<std::uint8_t> out = w.take();
    out.reserve(out.size() + std::size_t(raster.height) * std::size_t(row_bytes));
    std::vector<std::uint8_t> line;  // one raster row at a time
    for (int y = 0; y < raster.height; ++y) {
        line.clear();
        capture_line(raster, y, line);
        pcx_encode_line(line.data(), line.size(), out);
    }
    if (eight_bits) {
        // An 8-bit picture's colours follow its lines; entry i is export colour i mod 16.
        out.push_back(kPcxPaletteMark);
        for (int i = 0; i < kPcxTrailerColours; ++i) {
            const Rgb c = export_palette()[std::size_t(i % kExportColours)];
            out.insert(out.end(), {rgb_r(c), rgb_g(c), rgb_b(c)});
        }
    }
    return out;
}

namespace {

// giflib calls this for each piece of output. UserData is the vector given to EGifOpen, and
// returning the full count reports that everything was taken.
int gif_append(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> gif_file_bytes(const IndexRaster& raster) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, gif_append, &error);
    if (!gif) return std::nullopt;
    // False selects GIF87a. It has to be set before the screen description, which writes the
    // file's signature.
    EGifSetGifVersion(gif, false);
    GifColorType colours[kGifTableSize];
    for (int i = 0; i < kGifTableSize; ++i) {
        const Rgb c = export_palette()[std::size_t(i % kExportColours)];
        colours[i] = {rgb_r(c), rgb_g(c), rgb_b(c)};
    }
    ColorMapObject* map = GifMakeMapObject(kGifTableSize, colours);
    // The steps are chained so that the first failure skips the rest, and the row loop as well.
    // Clean-up still runs, as the map and the open file both need releasing.
    bool ok = map && EGifPutScreenDesc(gif, raster.width, raster.height, kGifColourResolution, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, raster.width, raster.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(std::size_t(raster.width));
    for (int y = 0; ok && y < raster.height; ++y) {
        const std::uint8_t* src = raster.index.data() + std::size_t(y) * std::size_t(raster.width);
        for (int x = 0; x < raster.width; ++x) row[std::size_t(x)] = capture_pixel_index(raster, src[x]);
        ok = EGifPutLine(gif, row.data(), raster.width) == GIF_OK;
    }
    // giflib keeps its own copy of the colour map, so this one is freed here on success and
    // failure alike.
    if (map) GifFreeMapObject(map);
    // Closing writes the end of the file, so a failure here makes the bytes incomplete even when
    // every row went well.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace fg
