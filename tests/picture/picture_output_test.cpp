// The common picture output: the colour mapping, fitting the head view
// without changing it, refusals, failures reported with the file, and the
// outline option lasting one picture.

#include <fstream>

#include "picture_scene.h"

namespace fg {
namespace {

using test::PictureScene;

// Follows a picture from the scene to a file and checks what each stage promises. The colour
// mapping and the export palette are tried alone; then picture_setup makes a frame,
// render_picture_raster paints it, and picture_export does the whole job to a path. The scene
// tests share the fixture's drawing, views and settings, so a test sets its options before it
// builds the frame or runs the job. Files go into the fixture's scratch folder, which is kept when
// a test fails.
struct ColourCase {
    PictureFormat format;
    PictureInversion inversion;
    Rgb in;
    Rgb out;
};

TEST(ExportColor, MapsByFormatThenInversion) {
    const Rgb red = rgb_pack(255, 0, 0);
    // The order of the two steps shows in red under BlackWhite and Invert: red becomes white
    // first, and the inversion then makes it black. Inverting first would give cyan, which is not
    // black and would end up white. ReverseBlackWhite swaps black with white and the two greys
    // with each other, but leaves red alone.
    const ColourCase cases[] = {
        {PictureFormat::Colour, PictureInversion::Normal, red, red},
        {PictureFormat::BlackWhite, PictureInversion::Normal, red, kRgbWhite},
        {PictureFormat::BlackWhite, PictureInversion::Normal, kRgbBlack, kRgbBlack},
        {PictureFormat::BlackWhite, PictureInversion::Invert, red, kRgbBlack},
        {PictureFormat::BlackWhite, PictureInversion::Invert, kRgbBlack, kRgbWhite},
        {PictureFormat::BlackWhite, PictureInversion::ReverseBlackWhite, red, kRgbBlack},
        {PictureFormat::Colour, PictureInversion::ReverseBlackWhite, kRgbWhite, kRgbBlack},
        {PictureFormat::Colour, PictureInversion::ReverseBlackWhite, 0x808080, 0xC0C0C0},
        {PictureFormat::Colour, PictureInversion::ReverseBlackWhite, 0xC0C0C0, 0x808080},
        {PictureFormat::Colour, PictureInversion::ReverseBlackWhite, red, red},
        {PictureFormat::Colour, PictureInversion::Invert, rgb_pack(10, 20, 30), rgb_pack(245, 235, 225)},
        {PictureFormat::Grayscale, PictureInversion::Normal, red, red},
    };
    for (const ColourCase& c : cases) {
        PictureSettings s;
        s.format = c.format;
        s.inversion = c.inversion;
        EXPECT_EQ(export_color(s, c.in), c.out) << int(c.format) << " " << int(c.inversion) << " " << c.in;
    }
}

TEST(ExportPalette, IsTheDrawingPaletteInFileOrder) {
    // Entry 1 of picture files is red; colour number 1 of drawings is blue.
    EXPECT_EQ(export_palette()[1], rgb_pack(168, 0, 0));
    EXPECT_EQ(export_palette()[4], rgb_pack(0, 0, 168));
    EXPECT_EQ(export_palette()[kExportWhite], rgb_pack(252, 252, 252));
    // Screen white is 255 in each channel and the palette's white is 252, so an exact lookup would
    // miss it; the nearest entry is what brings the background to kExportWhite.
    EXPECT_EQ(export_index_nearest(kRgbWhite), kExportWhite);
    EXPECT_EQ(export_index_nearest(rgb_pack(0, 128, 0)), 2);
}

// The picture is drawn from a fitted copy: the head view and the drawing's
// modified flag stay as they were.
TEST_F(PictureScene, ExportLeavesTheViewsAndTheDrawingAlone) {
    // This refers to the live head view, so the values below are copied before the export and
    // compared with the view afterwards.
    const View& v = *views_head(views);
    const float scale = v.scale;
    const Vec3 centre = v.centre;
    const ScreenRect canvas = v.canvas;
    PictureJob j = job();
    ASSERT_TRUE(picture_export(j, SaveAsType::Bmp, file("a.bmp")).ok);
    EXPECT_EQ(v.scale, scale);
    EXPECT_EQ(v.canvas, canvas);
    EXPECT_TRUE(vec3_equal(v.centre, centre));
    EXPECT_FALSE(drawing.modified);
}

TEST_F(PictureScene, FitsTheExtentsIntoThePicture) {
    auto frame = picture_setup(views, drawing, settings, PictureDevice::Bitmap, {640, 480});
    ASSERT_TRUE(frame);
    const auto picture = render_picture_raster(*frame, drawing, settings, {});
    ASSERT_TRUE(picture);
    // Something is drawn near every edge's middle band, top and bottom: the figure's head and feet.
    int top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (bitmap_get(*picture, x, y) != kRgbWhite) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The rows run from 0 to 479, so both limits allow two blank rows at an edge. A blank picture
    // leaves top at 480 and bottom at -1 and fails both checks.
    EXPECT_LE(top, 2);
    EXPECT_GE(bottom, 477);
}

TEST_F(PictureScene, UserScaleDoublesThePicture) {
    settings.fit = PictureFit::UserScale;
    settings.scale = 2;
    auto frame = picture_setup(views, drawing, settings, PictureDevice::Bitmap, {160, 120});
    ASSERT_TRUE(frame);
    // The picture's height of 120 pixels over the head view's 80 inches gives 1.5 pixels an inch,
    // and the user scale of 2 makes it 3.
    EXPECT_FLOAT_EQ(frame->view().scale, 2 * 120 / 80.0f);
    // A scale of zero or less is refused twice: picture_setup returns nothing, and picture_export
    // reports failure without leaving a file.
    for (const float bad : {0.0f, -1.0f}) {
        settings.scale = bad;
        EXPECT_FALSE(picture_setup(views, drawing, settings, PictureDevice::Bitmap, {160, 120}));
        PictureJob j = job();
        const PictureResult r = picture_export(j, SaveAsType::Gif, file("s.gif"));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(std::filesystem::exists(file("s.gif")));
    }
}

TEST_F(PictureScene, EmptyDrawingMakesNoFile) {
    Drawing empty;
    // The views must name the same drawing as the job, so both are pointed at the empty one. The
    // job is built by hand because job() would take the fixture's drawing.
    views.drawing = &empty;
    for (SaveAsType t : {SaveAsType::Bmp, SaveAsType::Pcx, SaveAsType::Drw, SaveAsType::Wmf, SaveAsType::Plt}) {
        PictureJob j{views, empty, settings, {}, {}, std::nullopt};
        const PictureResult r = picture_export(j, t, file("empty"));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(file("empty").string()), std::string::npos) << r.message;
        EXPECT_FALSE(std::filesystem::exists(file("empty")));
    }
}

// A failed write is reported with the file and the reason, and leaves nothing.
TEST_F(PictureScene, WriteFailuresAreReportedAndLeaveNoFile) {
    PictureJob full = job();
    // The job's write function stands between the finished bytes and the disk, so replacing it
    // imitates a full disk after the picture has been made.
    full.write = [](const std::filesystem::path&, std::span<const std::uint8_t>) {
        return FileResult{false, "No space left on device"};
    };
    for (SaveAsType t : {SaveAsType::Bmp, SaveAsType::Gif, SaveAsType::Svg, SaveAsType::Plt}) {
        const PictureResult r = picture_export(full, t, file("full"));
        EXPECT_FALSE(r.ok);
        // The export adds the words around the path and the reason, and the closing full stop; the
        // writer supplies the bare reason.
        EXPECT_EQ(r.message, "Cannot write " + file("full").string() + ": No space left on device.");
        EXPECT_FALSE(std::filesystem::exists(file("full")));
    }
    // This job keeps the default writer, so the missing folder makes a real write fail. The reason
    // is then the system's wording, and the test looks for the path alone.
    PictureJob j = job();
    const PictureResult r = picture_export(j, SaveAsType::Pcx, file("no/such/dir/p.pcx"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no/such/dir/p.pcx"), std::string::npos) << r.message;

    // An existing picture is not lost when the new one cannot be written.
    std::ofstream(file("kept.bmp")) << "old";
    // This writer never touches the disk, so a lost or emptied kept.bmp could come only from
    // picture_export itself. The 3 bytes checked below are the word "old".
    full.write = [](const std::filesystem::path&, std::span<const std::uint8_t>) { return FileResult{false, "x"}; };
    EXPECT_FALSE(picture_export(full, SaveAsType::Bmp, file("kept.bmp")).ok);
    EXPECT_EQ(std::filesystem::file_size(file("kept.bmp")), 3u);
}

TEST_F(PictureScene, OutlineLastsOnePicture) {
    settings.outline = true;
    PictureJob j = job();
    ASSERT_TRUE(picture_export(j, SaveAsType::Bmp, file("o.bmp")).ok);
    // The export clears the flag in the fixture's own settings, not in a private copy, so a caller
    // who wants a second outline picture must set it again.
    EXPECT_FALSE(settings.outline);
}

TEST_F(PictureScene, BlackAndWhiteDrawsEveryColourButBlackWhite) {
    settings.format = PictureFormat::BlackWhite;
    auto frame = picture_setup(views, drawing, settings, PictureDevice::Bitmap, {160, 120});
    ASSERT_TRUE(frame);
    const auto picture = render_picture_raster(*frame, drawing, settings, {});
    ASSERT_TRUE(picture);
    // An assertion that stops at the first wrong pixel keeps a bad picture from reporting up to
    // 19,200 failures.
    for (const Rgb p : picture->pixels) ASSERT_TRUE(p == kRgbWhite || p == kRgbBlack) << p;
    // The objects have their own colours back.
    EXPECT_EQ(drawing.last->color, rgb_pack(255, 0, 0));
}

}  // namespace
}  // namespace fg
