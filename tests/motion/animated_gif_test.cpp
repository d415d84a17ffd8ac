#include "motion/animated_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "motion/motion_fixture.h"
#include "platform/raster/png_io.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// A frame of few colours (kept exactly): stripes whose place depends on the seed.
Bitmap striped(int width, int height, int seed) {
    Bitmap b = bitmap_make(width, height, kRgbWhite);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + seed * 3) % 7 < 2 || y == seed) bitmap_set(b, x, y, rgb_pack(200, static_cast<std::uint8_t>(seed * 40), 10));
    return b;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<Bitmap> frames;
    std::vector<int> delays;
    bool loops = false;
};

// Reads the GIF back with giflib's own decoder.
bool gif_decode(const fs::path& path, Decoded& out) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return false;
    const bool ok = DGifSlurp(gif) == GIF_OK;
    if (ok) {
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            Bitmap b = bitmap_make(image.ImageDesc.Width, image.ImageDesc.Height);
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) {
                    const GifColorType c = map->Colors[image.RasterBits[y * b.width + x]];
                    bitmap_set(b, x, y, rgb_pack(c.Red, c.Green, c.Blue));
                }
            out.frames.push_back(std::move(b));
            GraphicsControlBlock gcb{};
            DGifSavedExtensionToGCB(gif, i, &gcb);
            out.delays.push_back(gcb.DelayTime);
            for (int e = 0; e < image.ExtensionBlockCount; ++e) {
                const ExtensionBlock& block = image.ExtensionBlocks[e];
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                    std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                    out.loops = true;
            }
        }
    }
    DGifCloseFile(gif, &error);
    return ok;
}

class SharingFrames : public test::MotionScratch {};

TEST_F(SharingFrames, GifHoldsEveryFrameWithItsDelayAndLoops) {
    const std::vector<Bitmap> frames{striped(40, 30, 1), striped(40, 30, 2), striped(36, 20, 3)};
    const fs::path path = dir_ / "walk.gif";
    std::string error;
    ASSERT_TRUE(animated_gif_write(path, frames, 0.25, error)) << error;
    Decoded d;
    ASSERT_TRUE(gif_decode(path, d));
    EXPECT_EQ(d.width, 40);
    EXPECT_EQ(d.height, 30);
    ASSERT_EQ(d.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(d.frames[i], frames[i]) << "frame " << i;
    EXPECT_EQ(d.delays, (std::vector<int>{25, 25, 25}));
    EXPECT_TRUE(d.loops);
}

TEST_F(SharingFrames, ManyColoursAreReducedCloselyToTheGifsPalette) {
    const std::vector<Bitmap> frames{test::test_picture(64, 64, 1)};
    const fs::path path = dir_ / "shaded.gif";
    std::string error;
    ASSERT_TRUE(animated_gif_write(path, frames, 0.5, error)) << error;
    Decoded d;
    ASSERT_TRUE(gif_decode(path, d));
    ASSERT_EQ(d.frames.size(), 1u);
    long worst = 0;
    for (std::size_t k = 0; k < frames[0].pixels.size(); ++k) {
        const Rgb a = frames[0].pixels[k], b = d.frames[0].pixels[k];
        worst = std::max({worst, std::labs(long(rgb_r(a)) - rgb_r(b)), std::labs(long(rgb_g(a)) - rgb_g(b)),
                          std::labs(long(rgb_b(a)) - rgb_b(b))});
    }
    EXPECT_LE(worst, 64) << "each channel stays near its colour";
}

TEST_F(SharingFrames, RefusalsLeaveNoFile) {
    struct Case {
        const char* what;
        std::vector<Bitmap> frames;
    };
    const std::vector<Case> cases{{"no frames", {}}, {"an empty frame", {striped(4, 4, 1), Bitmap{}}}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(animated_gif_write(dir_ / "x.gif", c.frames, 0.5, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(fs::exists(dir_ / "x.gif")) << c.what;
    }
}

TEST_F(SharingFrames, ImageMagickListsTheFrames) {
    if (std::system("command -v identify >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's identify is absent";
    const std::vector<Bitmap> frames{striped(40, 30, 1), striped(40, 30, 2), striped(40, 30, 3), striped(40, 30, 4)};
    const fs::path path = dir_ / "walk.gif";
    std::string error;
    ASSERT_TRUE(animated_gif_write(path, frames, 0.1, error)) << error;
    const fs::path listing = dir_ / "identify.txt";
    const std::string command = "identify -format '%W %H %T\\n' '" + path.string() + "' > '" + listing.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(listing);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>(4, "40 30 10"));
}

TEST_F(SharingFrames, PngSequenceIsNumberedInOrder) {
    const std::vector<Bitmap> frames{striped(10, 8, 1), test::test_picture(10, 8, 2)};
    std::string error;
    std::vector<fs::path> written;
    ASSERT_TRUE(png_sequence_write(dir_ / "out", "WALK", frames, error, &written)) << error;
    EXPECT_EQ(written, (std::vector<fs::path>{dir_ / "out" / "WALK0001.png", dir_ / "out" / "WALK0002.png"}));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Bitmap back;
        ASSERT_TRUE(bitmap_read_png(written[i], back).ok);
        EXPECT_EQ(back, frames[i]);
    }
}

}  // namespace
}  // namespace fg
