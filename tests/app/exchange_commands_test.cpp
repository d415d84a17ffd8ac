// Save As to the CAD exchange types through the headless shell: the
// warning about bodies that are not exported, each options dialog and what
// its choices do to the file, the progress window and its Cancel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "test_dir.h"
#include "app/exchange_commands.h"
#include "app/exchange_meter.h"
#include "app/commands.h"
#include "app/file_commands.h"
#include "app/headless_shell.h"
#include "exchange/dxf_groups.h"
#include "platform/headless/headless_dialog.h"
#include "render/scene.h"

namespace fg::test {
namespace {

namespace fs = std::filesystem;

// File dialogs number their filters from 1, so the first export type gives 1. A type that is not
// in the list gives -1.
int filter_of(SaveAsType type) {
    const auto types = save_as_export_types();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].type == type) return int(i) + 1;
    return -1;
}

// Read in binary, so that zero bytes and line ends arrive unchanged. A file that cannot be opened
// gives an empty string.
std::string file_text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Gives each test a new directory and removes it with its contents afterwards, so a check that no
// file was written cannot be misled by an earlier run.
struct ExchangeShell : HeadlessShell {
    fs::path dir;
    void SetUp() override {
        dir = test::fresh_test_dir("fg_exchange_app_");
        start_shell();
    }
    void TearDown() override { fs::remove_all(dir); }
    bool save_as(SaveAsType type, const fs::path& path) {
        // The answer is queued first, because file_save_as asks for the path while it runs. The
        // result is false when the user cancels on the way.
        headless.files.answers.push_back({true, path, filter_of(type)});
        return file_save_as(app);
    }
};

TEST_F(ExchangeShell, Dxf3dOptionsChooseUnitEncodingAndSeparation) {
    add_box(app.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, 0)->name = "BOX";
    // The script runs when the options dialog opens. It checks the defaults first, since the
    // clicks after that change them.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "DXF 3D Options");
        EXPECT_TRUE(d.is_checked(101));  // inches
        EXPECT_TRUE(d.is_checked(110));  // Release 11-13
        EXPECT_TRUE(d.is_checked(115));  // layers
        EXPECT_TRUE(d.is_checked(119));  // ASCII
        EXPECT_TRUE(d.is_checked(111));  // aligned axes
        d.click(103);                    // millimetres
        d.click(120);                    // binary
        d.click(116);                    // blocks
        d.click(kIdOk);
    });
    const fs::path out = dir / "box.dxf";
    ASSERT_TRUE(save_as(SaveAsType::Dxf3d, out));
    const std::string text = file_text(out);
    // Checked before the comparison, so a file cut short is reported as such.
    ASSERT_GE(text.size(), kDxfBinarySentinel.size());
    EXPECT_EQ(text.substr(0, kDxfBinarySentinel.size()), kDxfBinarySentinel);
    // INSERT is the DXF entity that places a block, so finding it shows that the choice of blocks
    // over layers reached the writer. Strings stay readable in a binary DXF.
    EXPECT_NE(text.find("INSERT"), std::string::npos);
    EXPECT_EQ(headless.dialogs.scripts_left(), 0u);
    const HeadlessDialog* meter = headless.dialogs.modeless("METERDLG");
    // The window may be gone altogether or still be known but closed, and either will do.
    EXPECT_TRUE(!meter || meter->closed()) << "the progress window is closed afterwards";
    // The choices are kept in the app after the save. Aligned axes were not touched, so that
    // default stays on.
    EXPECT_EQ(app.cad_exchange.unit, DisplayUnit::Millimetres);
    EXPECT_TRUE(app.cad_exchange.align);
}

TEST_F(ExchangeShell, Dxf2dShowsTheHeadViewAndCancelWritesNothing) {
    add_box(app.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, 0)->name = "BOX";
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(107), "FRONT");
        d.click(kIdCancel);
    });
    const fs::path out = dir / "flat.dxf";
    // Cancel in the options dialog has to end the save before the output file is created, so there
    // is not even an empty one.
    EXPECT_FALSE(save_as(SaveAsType::Dxf2d, out));
    EXPECT_FALSE(fs::exists(out));

    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    // The same path is used again, so the earlier Cancel must not have left anything that blocks a
    // second try.
    ASSERT_TRUE(save_as(SaveAsType::Dxf2d, out));
    EXPECT_NE(file_text(out).find("POLYLINE"), std::string::npos);
}

TEST_F(ExchangeShell, SkeletonWarningCancelAbandonsAndOkLeavesTheFigureOut) {
    ObjectRecord* f = add_block_figure(app.drawing, 0, 1);
    std::get<FigurePayload>(f->payload).body_kind = 8;
    add_box(app.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, 0)->name = "BOX";
    const fs::path out = dir / "skeleton.dxf";
    // No dialog script is queued here: Cancel on the warning has to end the save before the
    // options dialog opens.
    headless.messages.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(save_as(SaveAsType::Dxf3d, out));
    EXPECT_EQ(last_message(), kMsgNotExportable);
    EXPECT_FALSE(fs::exists(out));

    headless.messages.answers = {MessageAnswer::Ok};
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    ASSERT_TRUE(save_as(SaveAsType::Dxf3d, out));
    const std::string text = file_text(out);
    // The line breaks around the name make it match a whole line of the file, not a part of some
    // longer name.
    EXPECT_NE(text.find("\nBOX\n"), std::string::npos);
    EXPECT_EQ(text.find("P0_1"), std::string::npos);
}

TEST_F(ExchangeShell, MeterWindowTakesClicksWhileTheWorkPolls) {
    {
        // The inner scope ends the meter's life before the last check, because it is the
        // destructor that stops input from being passed on.
        ExchangeMeter meter(app, "Save As DXF");
        ASSERT_NE(headless.input.passed_window, nullptr);
        // The cast brings the headless dialog to its base type, so that two pointers of the same
        // type are compared.
        EXPECT_EQ(static_cast<Dialog*>(headless.dialogs.modeless("METERDLG")), headless.input.passed_window);
    }
    EXPECT_EQ(headless.input.passed_window, nullptr) << "all input is swallowed again afterwards";
}

TEST_F(ExchangeShell, MeterAsksBeforeCancellingAndStopsOnYes) {
    ExchangeMeter meter(app, "Save As DXF");
    HeadlessDialog* d = headless.dialogs.modeless("METERDLG");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption(), "Save As DXF");
    meter.progress().say("Writing entities section...");
    // Position first, then the total: the meter shows 3 in a range of 12.
    meter.progress().at(3, 12);
    EXPECT_EQ(d->text(501), "Writing entities section...");
    EXPECT_EQ(d->meter_range(100), 12);
    EXPECT_EQ(d->meter_position(100), 3);
    EXPECT_FALSE(meter.progress().stop());

    // The click alone asks nothing. The question comes when the work next calls stop(), so the
    // answer can still be set after the click.
    d->click(kIdCancel);
    headless.messages.answers = {MessageAnswer::No};
    EXPECT_FALSE(meter.progress().stop());
    EXPECT_EQ(last_message(), kMsgConversionCancel);
    // After No the button must work again, or the user could not cancel later on.
    EXPECT_TRUE(d->is_enabled(kIdCancel));

    d->click(kIdCancel);
    headless.messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(meter.progress().stop());
    EXPECT_FALSE(d->is_enabled(kIdCancel));
    EXPECT_TRUE(meter.progress().stop()) << "once confirmed, it stays cancelled without asking again";
}

TEST_F(ExchangeShell, Studio3dsOptionsAndGlbWriteTheirFiles) {
    add_box(app.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, 0)->name = "BOX";
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "3DS Options");
        EXPECT_TRUE(d.is_checked(101));
        EXPECT_TRUE(d.is_checked(107));   // body pieces smoothed
        EXPECT_FALSE(d.is_checked(108));  // solids not
        // The drawing holds only a solid, so smoothing has to be switched on for solids if the
        // file is to contain a smoothing chunk.
        d.click(108);
        d.click(kIdOk);
    });
    const fs::path studio = dir / "box.3ds", gltf = dir / "box.glb";
    ASSERT_TRUE(save_as(SaveAsType::Studio3ds, studio));
    // The smoothing chunk (0x4150) follows the faces of the solid.
    EXPECT_NE(file_text(studio).find(std::string("\x50\x41", 2)), std::string::npos);
    // GLB has no options dialog, so no script is queued for it. The file has to open with the four
    // letters that mark the format.
    ASSERT_TRUE(save_as(SaveAsType::Glb, gltf));
    EXPECT_EQ(file_text(gltf).substr(0, 4), "glTF");
}

// The stream is a temporary and closes at the end of the statement, so the text is on disk before
// the importer reads it. Binary mode keeps the line ends as written.
void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Pairs of a group code and its value, one per line. The first LINE runs from (1, 2, 3) to (2, 2,
// 3), the second from (0, 0, 0) to (1, 0, 0), so they share no end point.
constexpr const char* kTwoLinesFeet =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nA\n10\n1\n20\n2\n30\n3\n11\n2\n21\n2\n31\n3\n"
    "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST_F(ExchangeShell, DxfImportAsksUnitAxesAndCombining) {
    const fs::path file = dir / "plan.dxf";
    write_text(file, kTwoLinesFeet);
    headless.files.answers.push_back({true, file, 1});
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "DXF Import Options");
        EXPECT_TRUE(d.is_checked(101));
        EXPECT_FALSE(d.is_checked(111));
        EXPECT_FALSE(d.is_checked(112));
        d.click(102);  // feet
        d.click(111);  // align
        d.click(112);  // combine
        d.click(kIdOk);
    });
    dispatch_command(app, Command::FileImport);
    // Combining puts both lines into one flat shape with four points, two for each line.
    ASSERT_EQ(count_of_type(app.drawing, ObjectType::FlatShape), 1u) << last_message();
    const auto& p = std::get<FlatShapePayload>(app.drawing.first->payload).vertices;
    ASSERT_EQ(p.size(), 4u);
    // The first point is (1, 2, 3) in feet, which is (12, 24, 36) in inches. Aligning the axes
    // makes the file's z the height and its y the negative depth, giving (12, 36, -24).
    EXPECT_NEAR(p[0].x, 12, 1e-4);
    EXPECT_NEAR(p[0].y, 36, 1e-4);
    EXPECT_NEAR(p[0].z, -24, 1e-4);
    EXPECT_TRUE(app.drawing.modified);
    EXPECT_EQ(app.cad_exchange.unit, DisplayUnit::Feet) << "the next import offers the same choices";
    EXPECT_TRUE(app.cad_exchange.combine);
}

TEST_F(ExchangeShell, DamagedDxfIsReportedAndAppendsNothing) {
    const fs::path file = dir / "bad.dxf";
    std::string text = kTwoLinesFeet;
    text.replace(text.find("21\n0"), 2, "XY");
    write_text(file, text);
    headless.files.answers.push_back({true, file, 1});
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    dispatch_command(app, Command::FileImport);
    // The first LINE was read without trouble but must not be added either: an import that fails
    // leaves the drawing empty and unmodified.
    EXPECT_EQ(app.drawing.first, nullptr);
    // rfind from position 0 gives 0 only if the message starts with this text, so whatever follows
    // it is left open.
    EXPECT_EQ(last_message().rfind("Error in DXF file on line 33.", 0), 0u) << last_message();
    EXPECT_FALSE(app.drawing.modified);
}

}  // namespace
}  // namespace fg::test
