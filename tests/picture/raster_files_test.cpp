// The raster picture files: header fields for a known picture, the coding
// rules, and each file decoded and compared pixel for pixel with the
// renderer's golden picture; real readers where they are installed.

#include <gif_lib.h>

#include <fstream>

#include "drawing/palette.h"
#include "render/paint_view.h"
#include "picture/raster_files.h"
#include "picture_scene.h"
#include "platform/raster/png_io.h"

namespace fg {
namespace {

using test::PictureScene;

// Writes known pictures as BMP, RDI, PCX, GIF and PNG and checks them by header fields at fixed
// offsets, by decoding them back to pixels, and with ImageMagick where it is installed. A frame
// from picture_setup is painted by render_picture_raster; the bitmap then goes through
// bitmap_to_dib and dib_file_bytes, or through capture_raster_from to the PCX and GIF writers.
// picture_export runs the whole path in one call. The BMP and PCX decoders here handle just the
// variants these tests produce, while GIF files are read with giflib. The 8-bit tests skip the
// scene and start from a raster made by hand.
std::vector<std::uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Lowest byte first: 80 02 00 00 in hexadecimal gives 640. The top byte is made unsigned
    // before the shift, because a value of 128 or more would otherwise move into the sign bit of
    // an int. The caller must make sure that at + 3 is inside the buffer.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// A BMP file of 4 or 24 bits a pixel back to a bitmap.
Bitmap bmp_decode(const std::vector<std::uint8_t>& file) {
    const std::uint32_t offset = u32_at(file, 10);
    const int width = static_cast<int>(u32_at(file, 18)), height = static_cast<int>(u32_at(file, 22));
    const int bits = u16_at(file, 28);
    // Each row is padded to a multiple of 4 bytes. At 4 bits and 17 pixels, 68 bits plus 31 is 99,
    // which holds 3 whole groups of 32, so the row takes 12 bytes.
    const std::size_t row_bytes = std::size_t((bits * width + 31) / 32) * 4;
    Bitmap b = bitmap_make(width, height);
    for (int y = 0; y < height; ++y) {
        // BMP rows are stored from the bottom up, so row 0 of the bitmap is the last one in the
        // file.
        const std::uint8_t* row = file.data() + offset + std::size_t(height - 1 - y) * row_bytes;
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                // The file holds blue, green, red, so the bytes are taken in reverse.
                bitmap_set(b, x, y, rgb_pack(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
            } else {
                // One byte holds two pixels, the left one in the high four bits.
                const int i = x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
                // The colour table follows the 14-byte file header and the 40-byte info header,
                // hence 54. An entry is 4 bytes, blue first.
                const std::size_t e = 54 + 4 * std::size_t(i);
                bitmap_set(b, x, y, rgb_pack(file[e + 2], file[e + 1], file[e]));
            }
        }
    }
    return b;
}

// A 16-colour, four-plane PCX file back to a bitmap.
Bitmap pcx_decode(const std::vector<std::uint8_t>& file) {
    // The header stores the last column and row, not the size: 639 means 640 pixels.
    const int width = u16_at(file, 8) + 1, height = u16_at(file, 10) + 1;
    const int row_bytes = u16_at(file, 66);
    Bitmap b = bitmap_make(width, height);
    // The coded lines start straight after the fixed 128-byte header.
    std::size_t at = 128;
    std::vector<std::uint8_t> line;
    for (int y = 0; y < height; ++y) {
        line.clear();
        // One pass gathers the four planes of a line together, so a run may pass from one plane to
        // the next but not into the next line.
        while (line.size() < std::size_t(4 * row_bytes)) {
            const std::uint8_t c = file.at(at++);
            // A byte of 192 or more is a run: the count is what exceeds 192, and the next byte is
            // the value. So 194, 200 stands for two bytes of 200. Reading with at() makes data
            // that ends too soon throw instead of running past the buffer.
            if (c >= 192) {
                line.insert(line.end(), c - 192u, file.at(at++));
            } else {
                line.push_back(c);
            }
        }
        EXPECT_EQ(line.size(), std::size_t(4 * row_bytes)) << "a run crosses the end of line " << y;
        for (int x = 0; x < width; ++x) {
            // Plane k supplies bit k of the colour number, and the leftmost pixel is the highest
            // bit of its byte. Pixel 9 is therefore bit 0x40 of byte 1 in each plane.
            int i = 0;
            for (int k = 0; k < 4; ++k)
                if (line[std::size_t(k * row_bytes + x / 8)] & (0x80 >> (x % 8))) i |= 1 << k;
            // The header's palette starts at byte 16 with 3 bytes a colour, red first, unlike the
            // BMP table.
            bitmap_set(b, x, y, rgb_pack(file[16 + 3 * i], file[17 + 3 * i], file[18 + 3 * i]));
        }
    }
    return b;
}

Bitmap gif_decode(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    Bitmap b;
    // A file that cannot be opened or read, or that does not hold exactly one image, gives an
    // empty bitmap, so the caller's comparison fails.
    if (!gif) return b;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const ColorMapObject* map = gif->SColorMap;
        b = bitmap_make(gif->SWidth, gif->SHeight);
        const SavedImage& image = gif->SavedImages[0];
        for (int y = 0; y < gif->SHeight; ++y)
            for (int x = 0; x < gif->SWidth; ++x) {
                // Rows are stepped by the screen width, which is right as long as the single image
                // fills the whole screen.
                const GifColorType c = map->Colors[image.RasterBits[y * gif->SWidth + x]];
                bitmap_set(b, x, y, rgb_pack(c.Red, c.Green, c.Blue));
            }
    }
    DGifCloseFile(gif, &error);
    return b;
}

// The golden picture reduced to the sixteen export colours, as the PCX and
// GIF files hold it.
Bitmap in_export_colours(Bitmap b) {
    // Even plain white changes here, from 255 to 252 a channel, so PCX and GIF files cannot be
    // compared with the golden picture directly.
    for (Rgb& p : b.pixels) p = export_palette()[export_index_nearest(p)];
    return b;
}

// The golden renderer's picture written through each raster file, read back.
TEST_F(PictureScene, RasterFilesHoldTheGoldenPicture) {
    Bitmap golden;
    ASSERT_TRUE(bitmap_read_png(std::filesystem::path(FIGURANTO_GOLDEN_DIR) / "figure_frame_front.png", golden).ok);
    // AsItShows keeps the head view's own scale and centre. Fitting to the extents would move the
    // figure, and the pixels would no longer match the stored picture.
    auto frame = picture_setup(views, drawing, settings, PictureDevice::Bitmap, {160, 120}, PictureFraming::AsItShows);
    ASSERT_TRUE(frame);
    const auto picture = render_picture_raster(*frame, drawing, settings, {});
    ASSERT_TRUE(picture);
    // The differing picture goes into the scratch folder, which TearDown keeps after a failure, so
    // it can be laid beside the golden one.
    if (*picture != golden) bitmap_write_png(*picture, file("actual.png"));
    ASSERT_EQ(*picture, golden);

    for (const bool riff : {false, true}) {
        // Inside this loop the name hides the fixture's file() function. The RIFF wrapper is 20
        // bytes, three tags, the total size and the chunk size at 4 bytes each, and must go
        // because bmp_decode counts its offsets from the start of the BMP.
        std::vector<std::uint8_t> file = dib_file_bytes(bitmap_to_dib(*picture), riff);
        if (riff) file.erase(file.begin(), file.begin() + 20);  // the BMP inside the "data" chunk
        EXPECT_EQ(bmp_decode(file), golden) << (riff ? "RDI" : "BMP");
    }
    EXPECT_EQ(pcx_decode(pcx_file_bytes(capture_raster_from(*picture))), in_export_colours(golden));
    const auto gif = gif_file_bytes(capture_raster_from(*picture));
    ASSERT_TRUE(gif);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before gif_decode opens the file.
    std::ofstream(file("g.gif"), std::ios::binary).write(reinterpret_cast<const char*>(gif->data()), std::streamsize(gif->size()));
    EXPECT_EQ(gif_decode(file("g.gif")), in_export_colours(golden));
}

// A fresh drawing's settings: 640 x 480, fitted to the extents, in each file's own header.
TEST_F(PictureScene, HeadersOfAFreshDrawingsExports) {
    // Objects in the drawing palette's colours draw only export colours.
    for (ObjectRecord* r = drawing.first; r; r = r->next) r->color = palette_color(9);
    for (SaveAsType t : {SaveAsType::Bmp, SaveAsType::Rdi, SaveAsType::Pcx, SaveAsType::Gif, SaveAsType::Png}) {
        PictureJob j = job();
        ASSERT_TRUE(picture_export(j, t, file("p")).ok);
        const auto b = read_file(file("p"));

        switch (t) {
            case SaveAsType::Bmp:
            case SaveAsType::Rdi: {
                // The BMP inside an RDI starts after the wrapper, so one set of checks shifted by
                // this amount serves both types.
                const std::size_t at = t == SaveAsType::Rdi ? 20 : 0;
                if (t == SaveAsType::Rdi) {
                    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
                    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "RDIBdata");
                    EXPECT_EQ(u32_at(b, 4), b.size() - 8);      // the BMP's size + 12
                    EXPECT_EQ(u32_at(b, 16), b.size() - 20);    // the whole BMP
                    EXPECT_EQ(u32_at(b, 4), u32_at(b, 16) + 12);
                }
                EXPECT_EQ(b[at], 'B');
                EXPECT_EQ(b[at + 1], 'M');
                EXPECT_EQ(u32_at(b, at + 2), b.size() - at);
                EXPECT_EQ(u32_at(b, at + 14), 40u);
                EXPECT_EQ(u32_at(b, at + 18), 640u);
                EXPECT_EQ(u32_at(b, at + 22), 480u);
                EXPECT_EQ(u16_at(b, at + 26), 1);
                // Frame pictures hold only the sixteen colours: four bits and the export palette.
                EXPECT_EQ(u16_at(b, at + 28), 4);
                // File header, info header and 16 colours of 4 bytes: the pixels start at byte
                // 118.
                EXPECT_EQ(u32_at(b, at + 10), 14u + 40u + 64u);
                // At 4 bits, 640 pixels take 320 bytes, already a multiple of 4, so no padding is
                // counted.
                EXPECT_EQ(u32_at(b, at + 34), 320u * 480u);
                EXPECT_EQ(b[at + 54 + 4 * 1 + 2], 168);  // entry 1: blue 0, green 0, red 168
                break;
            }
            case SaveAsType::Pcx: {
                // Numbers are low byte first: 0x7F, 2 is 639 and 0xDF, 1 is 479, the last column
                // and row, while the closing pairs hold 640 and 480.
                const std::uint8_t head[] = {10, 5, 1, 1, 0, 0, 0, 0, 0x7F, 2, 0xDF, 1, 0x80, 2, 0xE0, 1};
                EXPECT_TRUE(std::equal(std::begin(head), std::end(head), b.begin()));
                EXPECT_EQ(b[65], 4);
                // One plane has one bit a pixel, so 640 pixels need 80 bytes.
                EXPECT_EQ(u16_at(b, 66), 80);
                EXPECT_EQ(u16_at(b, 68), 1);
                EXPECT_EQ(b[16 + 3 * 9], 252);  // entry 9 is bright red
                break;
            }
            case SaveAsType::Gif: {
                // The sizes are again low byte first: 128, 2 is 640 and 224, 1 is 480. In 0xE7 the
                // high bit announces a global colour table, and the low three bits, 7, give it 2
                // to the power 8, or 256, entries.
                const std::uint8_t head[] = {'G', 'I', 'F', '8', '7', 'a', 128, 2, 224, 1, 0xE7, 0, 0};
                EXPECT_TRUE(std::equal(std::begin(head), std::end(head), b.begin()));
                // The table starts after the 13 header bytes and repeats the sixteen colours 16
                // times, so a pixel's byte shows the colour of its low four bits.
                for (int i = 0; i < 256; ++i) {
                    const Rgb c = export_palette()[std::size_t(i % 16)];
                    ASSERT_EQ(b[13 + 3 * std::size_t(i)], rgb_r(c)) << i;
                    ASSERT_EQ(b[15 + 3 * std::size_t(i)], rgb_b(c)) << i;
                }
                // The table's 768 bytes are followed by the image descriptor. Its flag byte is 9
                // bytes in, and the compressed data's code size comes next.
                EXPECT_EQ(b[13 + 768], ',');
                EXPECT_EQ(b[13 + 768 + 9], 0);   // no local table, not interlaced
                EXPECT_EQ(b[13 + 768 + 10], 8);  // LZW minimum code size
                EXPECT_EQ(b[b.size() - 1], ';');
                break;
            }
            default: {
                Bitmap png;
                ASSERT_TRUE(bitmap_read_png(file("p"), png).ok);
                EXPECT_EQ(png.width, 640);
                EXPECT_EQ(png.height, 480);
            }
        }
    }
}

// Best Shade in exact shades needs more than sixteen colours: the BMP keeps them all.
TEST_F(PictureScene, ShadedBitmapKeepsEveryShade) {
    // This replaces the fixture's frame view with a shaded one of the same size and centre.
    head(kViewFront, kRenderBest);
    auto frame = picture_setup(views, drawing, settings, PictureDevice::Bitmap, {160, 120}, PictureFraming::AsItShows);
    ASSERT_TRUE(frame);
    const auto picture = render_picture_raster(*frame, drawing, settings, {});
    ASSERT_TRUE(picture);
    PaintContext context{views, drawing, {}, nullptr, {}};
    // No stored picture is used here: the expected pixels come from painting the same head view
    // directly.
    const Bitmap golden = paint_view_picture(context, *views_head(views), 160, 120);
    ASSERT_EQ(*picture, golden);
    const std::vector<std::uint8_t> file = dib_file_bytes(bitmap_to_dib(*picture), false);
    EXPECT_EQ(u16_at(file, 28), 24);
    // A 24-bit file has no colour table, so the pixels follow the two headers of 14 and 40 bytes.
    EXPECT_EQ(u32_at(file, 10), 54u);
    EXPECT_EQ(bmp_decode(file), golden);
}

struct PcxRun {
    std::vector<std::uint8_t> line;
    std::vector<std::uint8_t> coded;
};

TEST(PcxLine, RunsAreCodedAsDescribed) {
    // A count has to fit in the six bits below 192, so 63 is the longest run: 70 sevens become
    // 255, 7 (192 + 63) and 199, 7 (192 + 7). A single 192 written bare would be read as a run
    // mark, hence its pair with a count of 1.
    const PcxRun cases[] = {
        {{5}, {5}},
        {{192}, {193, 192}},                  // a high byte alone is still a pair
        {{200, 200}, {194, 200}},
        {std::vector<std::uint8_t>(70, 7), {255, 7, 199, 7}},  // cut at 63
        {{1, 1, 2}, {194, 1, 2}},
    };
    for (const PcxRun& c : cases) {
        std::vector<std::uint8_t> out;
        pcx_encode_line(c.line.data(), c.line.size(), out);
        EXPECT_EQ(out, c.coded);
    }
}

// An 8-bit raster of odd width, every byte value somewhere: index 200 and
// index 8 both show export colour 8 (200 mod 16).
IndexRaster eight_bit_raster() {
    IndexRaster r;
    r.width = 17;
    r.height = 16;
    r.depth = RasterDepth::EightBits;
    r.index.resize(std::size_t(r.width * r.height));
    // The high four bits are the row and the low four the column, so 16 rows cover 0 to 255.
    // Column 16 wraps round and repeats the value of column 0.
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) r.index[std::size_t(y * r.width + x)] = std::uint8_t(y * 16 + x % 16);
    return r;
}

// One 8-bit PCX line back to its bytes; fails a run that crosses the line's end.
std::vector<std::uint8_t> pcx_line_decode(const std::vector<std::uint8_t>& file, std::size_t& at, std::size_t length) {
    // The caller's position is moved past the line, so lines must be read in order, and after the
    // last one it marks where the pixel data ends.
    std::vector<std::uint8_t> line;
    while (line.size() < length) {
        const std::uint8_t c = file.at(at++);
        if (c >= 192) {
            line.insert(line.end(), c - 192u, file.at(at++));
        } else {
            line.push_back(c);
        }
    }
    EXPECT_EQ(line.size(), length) << "a run crosses the end of the line";
    return line;
}

TEST(EightBitRaster, PcxHasOnePlaneOfBytesAndThePaletteTrailer) {
    const IndexRaster r = eight_bit_raster();
    const std::vector<std::uint8_t> b = pcx_file_bytes(r);
    EXPECT_EQ(b[3], 8) << "bits per pixel of a plane";
    EXPECT_EQ(b[65], 1) << "planes";
    EXPECT_EQ(u16_at(b, 66), 18) << "17 bytes padded to 16 bits";
    EXPECT_EQ(u16_at(b, 8), 16);
    EXPECT_EQ(b[16 + 3 * 9], 252) << "the header keeps the sixteen export colours";
    std::size_t at = 128;
    for (int y = 0; y < r.height; ++y) {
        const std::vector<std::uint8_t> line = pcx_line_decode(b, at, 18);
        for (int x = 0; x < r.width; ++x) ASSERT_EQ(line[std::size_t(x)], r.index[std::size_t(y * r.width + x)]);
        EXPECT_EQ(line[17], 0) << "padding";
    }
    // The size is asserted before the trailer is read, since the loop below indexes up to its last
    // byte.
    ASSERT_EQ(b.size(), at + 1 + 768) << "the mark and 256 colours end the file";
    EXPECT_EQ(b[at], 12);
    for (int i = 0; i < 256; ++i) {
        const Rgb c = export_palette()[std::size_t(i % 16)];
        const std::size_t e = at + 1 + 3 * std::size_t(i);
        ASSERT_EQ(rgb_pack(b[e], b[e + 1], b[e + 2]), c) << i;
    }

    // Only the depth changes; the index bytes stay the same, so any difference in the file comes
    // from the depth alone.
    IndexRaster four = r;
    four.depth = RasterDepth::FourPlanes;
    const std::vector<std::uint8_t> planes = pcx_file_bytes(four);
    EXPECT_EQ(planes[3], 1);
    EXPECT_EQ(planes[65], 4);
    // 17 pixels at one bit need 3 bytes, padded to an even 4. Four such planes make the 16 bytes a
    // line that are decoded below.
    EXPECT_EQ(u16_at(planes, 66), 4);
    std::size_t pat = 128;
    for (int y = 0; y < four.height; ++y) pcx_line_decode(planes, pat, 16);
    EXPECT_EQ(pat, planes.size()) << "no trailer after sixteen colours";
}

TEST_F(PictureScene, EightBitGifGivesEachPixelItsByte) {
    const IndexRaster r = eight_bit_raster();
    const auto gif = gif_file_bytes(r);
    ASSERT_TRUE(gif);
    std::ofstream(file("e.gif"), std::ios::binary).write(reinterpret_cast<const char*>(gif->data()), std::streamsize(gif->size()));
    int error = 0;
    GifFileType* g = DGifOpenFileName(file("e.gif").c_str(), &error);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(DGifSlurp(g), GIF_OK);
    // The width is settled first because the loop compares by flat position, which matches only
    // when both have rows of the same length.
    ASSERT_EQ(g->SWidth, 17);
    for (std::size_t i = 0; i < r.index.size(); ++i) ASSERT_EQ(g->SavedImages[0].RasterBits[i], r.index[i]) << i;
    DGifCloseFile(g, &error);

    IndexRaster four = r;  // four planes hold only the low four bits
    four.depth = RasterDepth::FourPlanes;
    const auto low = gif_file_bytes(four);
    ASSERT_TRUE(low);
    std::ofstream(file("f.gif"), std::ios::binary).write(reinterpret_cast<const char*>(low->data()), std::streamsize(low->size()));
    g = DGifOpenFileName(file("f.gif").c_str(), &error);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(DGifSlurp(g), GIF_OK);
    // The value 200 comes back as 8, which is the same export colour in the 256-entry table.
    for (std::size_t i = 0; i < r.index.size(); ++i) ASSERT_EQ(g->SavedImages[0].RasterBits[i], r.index[i] & 15) << i;
    DGifCloseFile(g, &error);
}

TEST_F(PictureScene, RealReadersReadEightBitRasters) {
    if (!test::have_tool("identify")) GTEST_SKIP() << "ImageMagick identify is not installed";
    const IndexRaster r = eight_bit_raster();
    const auto gif = gif_file_bytes(r);
    ASSERT_TRUE(gif);
    const std::pair<std::string, std::vector<std::uint8_t>> files[] = {{"pcx", pcx_file_bytes(r)}, {"gif", *gif}};
    for (const auto& [ext, bytes] : files) {
        const auto path = file("eight." + ext);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        const std::string out = file("eight.txt").string();
        // The pixel at (9, 12) holds 12 * 16 + 9 = 201: export colour 9, bright red.
        EXPECT_TRUE(test::run_tool("identify -format '%m %w %h %[pixel:p{9,12}]' " + path.string() + " > " + out +
                                   " 2>&1 < /dev/null"))
            << ext;
        std::ifstream in(out);
        // The command sends its error text to the same file, so a failing check can show what
        // identify said.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("17 16"), std::string::npos) << ext << ": " << text;
        // Only the bracketed numbers are sought, whatever the tool prints before them.
        EXPECT_NE(text.find("(252,0,0)"), std::string::npos) << ext << ": " << text;
    }
}

// Read by the real readers where installed: ImageMagick for the raster files.
TEST_F(PictureScene, RealReadersReadTheRasterFiles) {
    if (!test::have_tool("identify")) GTEST_SKIP() << "ImageMagick identify is not installed";
    const std::pair<SaveAsType, std::string> types[] = {
        {SaveAsType::Bmp, "bmp"}, {SaveAsType::Pcx, "pcx"}, {SaveAsType::Gif, "gif"}, {SaveAsType::Png, "png"}};
    for (const auto& [type, ext] : types) {
        PictureJob j = job();
        const auto path = file("picture." + ext);
        ASSERT_TRUE(picture_export(j, type, path).ok);
        const std::string out = file("size.txt").string();
        EXPECT_TRUE(test::run_tool("identify -format '%m %w %h' " + path.string() + " > " + out + " 2>&1 < /dev/null")) << ext;
        std::ifstream in(out);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The format name is printed before the size and differs by type, so the size is looked
        // for anywhere in the text.
        EXPECT_NE(text.find("640 480"), std::string::npos) << ext << ": " << text;
    }
}

}  // namespace
}  // namespace fg
