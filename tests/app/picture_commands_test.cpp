// Save As for a picture type, Page Setup and Print through the program's
// commands, on the headless platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "test_dir.h"
#include "app/app_context.h"
#include "app/commands.h"
#include "app/file_commands.h"
#include "app/picture_commands.h"
#include "app/shell.h"
#include "base/file_io.h"
#include "picture/image_print.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "render/scene.h"
#include "resources/dialogs/picture_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {
namespace {

namespace fs = std::filesystem;
using namespace picture_ids;

struct Pictures : ::testing::Test {
    DialogTemplateRegistry templates;
    HeadlessPlatform headless{templates};
    HeadlessMainWindow window{800, 600};
    std::unique_ptr<AppContext> app;
    fs::path root;

    void SetUp() override {
        program_dialogs_add(templates);
        root = test::fresh_test_dir("fg_pictures_");
        app = std::make_unique<AppContext>(headless.platform(), window, templates, ShellOptions{0, {}});
        app->picture_source = [](const std::string&) { return bitmap_make(4, 4); };
        shell_start(*app, "");
        test::add_box(app->drawing, ObjectType::Solid, {0, 0, 0}, {20, 30, 10}, rgb_pack(0, 168, 0));
        app->drawing.modified = true;
    }
    void TearDown() override { fs::remove_all(root); }
    std::string last_message() const {
        return headless.messages.shown.empty() ? std::string() : headless.messages.shown.back().text;
    }
};

TEST_F(Pictures, PageSetupTakesOnlyAScaleAboveZero) {
    int beeps_at_zero = -1;
    headless.dialogs.push_script([&](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kFitExtents));
        EXPECT_FALSE(d.is_enabled(kScaleEdit));
        d.click(kFitUser);
        EXPECT_TRUE(d.is_enabled(kScaleEdit));
        for (const char* bad : {"0", "-1", "two", ""}) {
            d.type_text(kScaleEdit, bad);
            const int beeps = headless.messages.beeps;
            d.click(kIdOk);
            EXPECT_FALSE(d.ended()) << bad;
            EXPECT_EQ(headless.messages.beeps, beeps + 1) << bad;
        }
        beeps_at_zero = headless.messages.beeps;
        d.click(kPageColour + 1);  // B && W
        d.type_text(kScaleEdit, "2.5");
        d.click(kIdOk);
        EXPECT_TRUE(d.ended());
    });
    app->picture.inversion = PictureInversion::Invert;
    dispatch_command(*app, Command::PageSetup);
    EXPECT_GT(beeps_at_zero, 0);
    EXPECT_EQ(app->picture.fit, PictureFit::UserScale);
    EXPECT_FLOAT_EQ(app->picture.scale, 2.5f);
    EXPECT_EQ(app->picture.format, PictureFormat::BlackWhite);
    EXPECT_EQ(app->picture.inversion, PictureInversion::Normal);

    // Cancel keeps everything; Fit to Stage needs no scale.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kScaleEdit), "2.5");
        d.click(kFitStage);
        d.click(kIdCancel);
    });
    dispatch_command(*app, Command::PageSetup);
    EXPECT_EQ(app->picture.fit, PictureFit::UserScale);
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.click(kFitStage);
        d.click(kIdOk);
    });
    dispatch_command(*app, Command::PageSetup);
    EXPECT_EQ(app->picture.fit, PictureFit::Stage);
}

// Save As *.bmp: CONVERTPAINT's size, then the file; the drawing keeps its
// name and stays unsaved; the typed scale is for printing only.
TEST_F(Pictures, SaveAsBitmapWritesThePictureOfTheChosenSize) {
    app->picture.scale = 3;
    const fs::path file = root / "picture.bmp";
    headless.files.answers.push_back({true, file, 2});
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kSizeEga + 1)) << "VGA for a fresh drawing";
        EXPECT_FALSE(d.is_enabled(kInversionNormal));
        d.click(kSizeEga);
        d.click(kIdOk);
    });
    EXPECT_TRUE(file_save_as(*app));
    std::vector<std::uint8_t> b;
    ASSERT_TRUE(file_read_all(file, 1 << 24, b).ok);
    ASSERT_GT(b.size(), 54u);
    EXPECT_EQ(b[18] | b[19] << 8, 640);
    EXPECT_EQ(b[22] | b[23] << 8, 350);
    EXPECT_EQ(app->picture.size_code, PictureSizeCode::Ega);
    EXPECT_FLOAT_EQ(app->picture.scale, 1.0f);
    EXPECT_TRUE(app->drawing.modified);
    EXPECT_TRUE(app->file_name.empty());

    // Cancel in the options writes nothing.
    const fs::path other = root / "other.gif";
    headless.files.answers.push_back({true, other, 6});
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdCancel); });
    EXPECT_FALSE(file_save_as(*app));
    EXPECT_FALSE(fs::exists(other));
}

// Each copy is its own document; Best Shade prints a 640 x 480 image at 0.8
// of its screen size, 20 mm from the left and top.
TEST_F(Pictures, PrintMakesADocumentPerCopyAndAnImageInBestShade) {
    headless.printing.dialog_copies = 3;
    dispatch_command(*app, Command::Print);
    ASSERT_EQ(headless.printing.documents.size(), 3u);
    for (const PrintedDocument& doc : headless.printing.documents) {
        EXPECT_EQ(doc.name, "ZERUV DRAWING");
        EXPECT_TRUE(doc.completed);
        ASSERT_EQ(doc.pages.size(), 1u);
        int drawn = 0;
        for (const Rgb p : doc.pages[0].pixels) drawn += p != kRgbWhite;
        EXPECT_GT(drawn, 50) << "the box is drawn on the page";
    }

    headless.printing.documents.clear();
    headless.printing.dialog_copies = 1;
    headless.printing.metrics = {2100, 2970, 10.0, 10.0};  // 10 dots a millimetre
    for (auto& v : app->views.list) view_set_render_mode(*v, kRenderBest);
    dispatch_command(*app, Command::Print);
    ASSERT_EQ(headless.printing.documents.size(), 1u);
    const Bitmap& page = headless.printing.documents[0].pages.at(0);
    // The image's corner: 200 dots in; 640 screen pixels at 96 an inch, 0.8 of it.
    const int right = 200 + static_cast<int>(640 * (10.0 / (96 / 25.4)) * 0.8);
    int leftmost = page.width, rightmost = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (bitmap_get(page, x, y) != kRgbWhite) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GE(leftmost, 200);
    EXPECT_LE(rightmost, right);
    EXPECT_GT(rightmost, 200);

    // The print dialog cancelled: nothing printed.
    headless.printing.documents.clear();
    headless.printing.dialog_cancels = true;
    dispatch_command(*app, Command::Print);
    EXPECT_TRUE(headless.printing.documents.empty());
}

// The cancel window of a running job, and what the user saw of the job
// at each poll.
struct JobWatch {
    HeadlessPlatform& headless;
    HeadlessMainWindow& window;
    int polls = 0;
    int polls_main_enabled = 0;
    int polls_without_cancel_window = 0;
    HeadlessDialog* cancel_window() { return headless.dialogs.modeless("PrintDlgBox"); }
    // Counts, and clicks Cancel once `when` says so.
    void watch(const std::function<bool()>& when) {
        headless.input.during_poll = [this, when](int) {
            ++polls;
            polls_main_enabled += window.main_window_enabled();
            HeadlessDialog* d = cancel_window();
            if (!d || d->closed()) {
                ++polls_without_cancel_window;
                return;
            }
            EXPECT_EQ(d->caption(), "Print");
            EXPECT_EQ(headless.input.passed_window, d) << "its clicks pass the polls";
            if (when()) {
                EXPECT_TRUE(d->click(kIdCancel));
            }
        };
    }
};

// Cancel in the job's window during the second band of the first copy's
// image: that band is the last one, the document is ended early keeping its
// page, no further copy starts, and the main window takes input again.
TEST_F(Pictures, CancelStopsAnImagePrintAfterItsBandAndTheRemainingCopies) {
    headless.printing.dialog_copies = 3;
    headless.printing.metrics = {2100, 2970, 10.0, 10.0};
    for (auto& v : app->views.list) view_set_render_mode(*v, kRenderBest);
    JobWatch job{headless, window};
    auto& docs = headless.printing.documents;
    job.watch([&] { return !docs.empty() && docs.back().bands.size() == 2; });
    dispatch_command(*app, Command::Print);

    ASSERT_EQ(docs.size(), 1u) << "no copy after the cancel";
    EXPECT_FALSE(docs[0].completed);
    EXPECT_EQ(docs[0].bands.size(), 2u);
    ASSERT_EQ(docs[0].pages.size(), 1u) << "the page printed so far is kept";
    const Bitmap& page = docs[0].pages[0];
    int below = 0;
    for (int y = 2 * kPrintBandRows; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) below += bitmap_get(page, x, y) != kRgbWhite;
    EXPECT_EQ(below, 0) << "nothing under the band where the job was cancelled";
    EXPECT_EQ(job.polls_main_enabled, 0) << "the main window is disabled while the job runs";
    EXPECT_TRUE(window.main_window_enabled());
    EXPECT_TRUE(job.cancel_window() == nullptr || job.cancel_window()->closed());
    EXPECT_EQ(headless.input.passed_window, nullptr);

    // A job not cancelled prints every copy and closes its window.
    docs.clear();
    job.watch([] { return false; });
    dispatch_command(*app, Command::Print);
    ASSERT_EQ(docs.size(), 3u);
    for (const PrintedDocument& d : docs) {
        EXPECT_TRUE(d.completed);
        EXPECT_EQ(d.bands.size(), 5u) << "page rows 200 to 1216";
    }
    EXPECT_TRUE(window.main_window_enabled());
    EXPECT_TRUE(job.cancel_window() == nullptr || job.cancel_window()->closed());
}

// Escape during the line drawing's second copy: that copy is ended early, the third never starts.
TEST_F(Pictures, EscapeStopsALinePrintAtItsPageEnd) {
    headless.printing.dialog_copies = 3;
    // Polls: before copy 1, at its page end, before copy 2, at its page end.
    headless.input.interrupt_after_polls = 3;
    dispatch_command(*app, Command::Print);
    auto& docs = headless.printing.documents;
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_TRUE(docs[0].completed);
    EXPECT_FALSE(docs[1].completed);
    EXPECT_EQ(docs[1].pages.size(), 1u);
    EXPECT_TRUE(window.main_window_enabled());
}

// The printer refusing a band ends the page there; the document still ends normally.
TEST_F(Pictures, ARefusedBandEndsThePage) {
    headless.printing.metrics = {2100, 2970, 10.0, 10.0};
    headless.printing.faults.band_refused = 1;
    for (auto& v : app->views.list) view_set_render_mode(*v, kRenderBest);
    dispatch_command(*app, Command::Print);
    ASSERT_EQ(headless.printing.documents.size(), 1u);
    EXPECT_TRUE(headless.printing.documents[0].completed);
    EXPECT_EQ(headless.printing.documents[0].bands.size(), 1u);
}

// Without its cancel window a job prints nothing and says so.
TEST_F(Pictures, AJobWhoseCancelWindowCannotBeMadePrintsNothing) {
    headless.dialogs.modeless_refused = {"PrintDlgBox"};
    dispatch_command(*app, Command::Print);
    EXPECT_TRUE(headless.printing.documents.empty());
    EXPECT_EQ(last_message(), "PrintDlgBox");
    EXPECT_EQ(headless.messages.shown.back().icon, MessageIcon::Error);
    EXPECT_TRUE(window.main_window_enabled());
    EXPECT_EQ(window.enable_changes, 0);

    DialogHandler plain;
    Dialog* analysis = headless.dialogs.open_modeless(*dialog_template_find(templates, "PAGESETUP"), plain);
    ASSERT_NE(analysis, nullptr);
    window_snapshot_print(*app, *analysis);
    EXPECT_TRUE(headless.printing.documents.empty());
    EXPECT_EQ(last_message(), "Cannot create dialog box PrintDlgBox");
    EXPECT_TRUE(analysis->window_enabled());
}

// An analysis window's picture: its own window is disabled while it prints,
// and Cancel ends the document early.
TEST_F(Pictures, AWindowPicturePrintsWithItsWindowDisabled) {
    DialogHandler plain;
    Dialog* analysis = headless.dialogs.open_modeless(*dialog_template_find(templates, "PAGESETUP"), plain);
    ASSERT_NE(analysis, nullptr);
    JobWatch job{headless, window};
    int polls_analysis_enabled = 0;
    job.watch([&] {
        polls_analysis_enabled += analysis->window_enabled();
        return false;
    });
    window_snapshot_print(*app, *analysis);
    ASSERT_EQ(headless.printing.documents.size(), 1u);
    EXPECT_EQ(headless.printing.documents[0].name, "ZERUV DIALOG BOX");
    EXPECT_TRUE(headless.printing.documents[0].completed);
    EXPECT_GT(job.polls, 0);
    EXPECT_EQ(polls_analysis_enabled, 0);
    EXPECT_TRUE(analysis->window_enabled());
    EXPECT_EQ(job.polls_main_enabled, job.polls) << "the main window is not the owner here";

    headless.printing.documents.clear();
    job.watch([] { return true; });
    window_snapshot_print(*app, *analysis);
    ASSERT_EQ(headless.printing.documents.size(), 1u);
    EXPECT_FALSE(headless.printing.documents[0].completed);
    EXPECT_EQ(headless.printing.documents[0].bands.size(), 1u);
    EXPECT_TRUE(analysis->window_enabled());
}

}  // namespace
}  // namespace fg
