// The dimension button and tool, driven through the headless shell: the
// DIMENSION dialog, the points and label of each kind, the readout while
// measuring, and hiding every dimension.

#include <gtest/gtest.h>

#include <functional>

#include "app/headless_shell.h"
#include "edit_shell.h"
#include "app/palette.h"
#include "app/status_line.h"
#include "app/view_commands.h"
#include "base/byte_writer.h"
#include "drawing/object_codec.h"
#include "platform/headless/headless_dialog.h"
#include "resources/dialogs/text_dialog_ids.h"
#include "text/text_bytes.h"

namespace fg::test {
namespace {

using namespace text_ids;

// Dialogs are answered by scripts that must be queued before the mouse action that opens them, so
// each test first pushes its answer and then drags or clicks.
struct DimensionShell : EditShell<HeadlessShell> {
    void SetUp() override { start_shell(); }
    // The dimension button with the kind's radio button and OK.
    void start(int kind_button) {
        headless.dialogs.push_script([kind_button](HeadlessDialog& d) {
            EXPECT_TRUE(d.is_checked(kDimensionKindFirst));  // every opening starts horizontal
            d.click(kind_button);
            d.click(kIdOk);
        });
        palette_click(app, PaletteButton::Dimension);
    }
    // TEXTENTER's offered label is kept, and reported.
    void accept_label(std::string* offered) {
        // The script writes through the pointer when the dialog runs, so the string must outlive
        // the mouse action that completes the measurement.
        headless.dialogs.push_script([offered](HeadlessDialog& d) {
            *offered = d.text(kText);
            d.click(kIdOk);
        });
    }
    // Walks the record list afresh on each call, so a call after a click sees the new record. The
    // pointers still belong to the drawing.
    std::vector<ObjectRecord*> dimensions() {
        std::vector<ObjectRecord*> out;
        for (ObjectRecord* r = app.drawing.first; r; r = r->next)
            if (r->type == ObjectType::Dimension) out.push_back(r);
        return out;
    }
    std::string readout() const { return status_line_text(app.status, 1); }
    // Offsets are pixels from the head view's centre and y grows downwards, so a negative dy lies
    // above it.
    ScreenPoint at(int dx, int dy) { return {head().centre_px.x + dx, head().centre_px.y + dy}; }
};

TEST_F(DimensionShell, AHorizontalDimensionMeasuresTheDragAndTakesTheLabel) {
    start(kDimensionKindFirst);
    EXPECT_EQ(app.tool.current, kToolDimension);
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Dimension));
    const ScreenPoint a = at(-60, 20), b = at(60, 40), label = at(0, -40);
    std::string offered;
    // Queued before the drag, because releasing at the second point opens the label dialog at
    // once.
    accept_label(&offered);
    drag(a, b);
    const Vec3 wa = world_at(a), wb = world_at(b);
    // Only the x difference counts for this kind: the drag is 120 pixels wide, and its 20 pixel
    // drop must not enter the label.
    const std::string want = unit_suffix(app.units, format_length(app.units, std::abs(double(wb.x) - wa.x)));
    EXPECT_EQ(offered, want);
    EXPECT_TRUE(dimensions().empty());  // the label's place is still to come
    click(label);
    ASSERT_EQ(dimensions().size(), 1u);
    const ObjectRecord& r = *dimensions()[0];
    const auto& d = std::get<DimensionPayload>(r.payload);
    EXPECT_EQ(r.name, "DIMENSN");
    EXPECT_EQ(d.kind, DimensionKind::Horizontal);
    EXPECT_EQ(text_bytes_to_utf8(d.bytes), want);
    // Points 0 to 2 place the label and points 3 and 4 are the two measured ends, in the order
    // they were dragged.
    ASSERT_EQ(d.points.size(), 5u);
    EXPECT_NEAR(d.points[3].x, wa.x, 1e-3);
    EXPECT_NEAR(d.points[4].x, wb.x, 1e-3);
    // The label is centred on the click and stands at the text height.
    const Vec3 wl = world_at(label);
    EXPECT_NEAR((d.points[0].y + d.points[2].y) / 2, wl.y, 1e-3);
    // The text height is cut to a whole number: a setting of 2.7 would give a label 2 high.
    EXPECT_NEAR(vec3_distance(d.points[0], d.points[2]), std::trunc(app.settings.text_height), 1e-4);
    EXPECT_NEAR(r.ref_point.x, wl.x, 1e-3);
    EXPECT_TRUE(app.drawing.modified);
    // The tool stays chosen and returns to its first step, ready for another dimension.
    EXPECT_EQ(app.tool.current, kToolDimension);
    EXPECT_EQ(app.tool.step, 0);
}

TEST_F(DimensionShell, AnAngleTakesTheVertexBothLegsAndTheLabel) {
    start(kDimensionKindFirst + 3);
    EXPECT_EQ(app.tool_options.dimension_kind, DimensionKind::Angled);
    const ScreenPoint v = at(0, 0), leg1 = at(80, 0), leg2 = at(0, -80), label = at(40, -40);
    drag(v, leg1);
    // One drag supplies two points, the vertex at the press and the first leg at the release, so
    // the tool is already waiting for the second leg.
    EXPECT_EQ(app.tool.step, 2);
    move(leg2);
    // One leg points right and the other straight up, hence 90 degrees. The two escaped bytes are
    // the degree sign in UTF-8.
    EXPECT_EQ(readout(), "Angle: 90.000\xC2\xB0");
    std::string offered;
    accept_label(&offered);
    click(leg2);
    EXPECT_EQ(offered, "90.000\xC2\xB0");
    click(label);
    ASSERT_EQ(dimensions().size(), 1u);
    const auto& d = std::get<DimensionPayload>(dimensions()[0]->payload);
    EXPECT_EQ(d.kind, DimensionKind::Angled);
    // An angle stores one point more than a horizontal dimension, and the second leg comes last.
    ASSERT_EQ(d.points.size(), 6u);
    EXPECT_NEAR(d.points[5].y, world_at(leg2).y, 1e-3);
}

TEST_F(DimensionShell, AClickWithoutADragWaitsForTheSecondPoint) {
    start(kDimensionKindFirst + 2);
    click(at(0, 0));
    // A release at the pressed point sets only the first point, so the step is 1, where a drag
    // would have reached 2.
    EXPECT_EQ(app.tool.step, 1);
    EXPECT_EQ(headless.dialogs.modal_runs(), 1);  // only DIMENSION so far
    std::string offered;
    accept_label(&offered);
    drag(at(30, 40), at(60, 80));  // the second point is dragged from anywhere
    EXPECT_EQ(app.tool.step, 2);
    EXPECT_FALSE(offered.empty());
}

TEST_F(DimensionShell, CancellingTheLabelMakesNothing) {
    start(kDimensionKindFirst);
    // This answers the label dialog, not DIMENSION, whose script start() has already used.
    // Cancelling must also forget the measured points, which the step of 0 shows.
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdCancel); });
    drag(at(-50, 0), at(50, 0));
    EXPECT_EQ(app.tool.step, 0);
    click(at(0, -30));  // starts a new dimension rather than placing a label
    EXPECT_TRUE(dimensions().empty());
    EXPECT_FALSE(app.drawing.modified);
}

TEST_F(DimensionShell, CancellingTheDialogKeepsTheToolAndItsButton) {
    // Another tool is chosen first, so that there is a tool and a pressed button to fall back to.
    palette_click(app, PaletteButton::Text);
    ASSERT_EQ(app.tool.current, kToolText);
    headless.dialogs.push_script([](HeadlessDialog& d) {
        // The kind is changed before Cancel, so the dialog is left with a choice that must not
        // start the tool.
        d.click(kDimensionKindFirst + 1);
        d.click(kIdCancel);
    });
    palette_click(app, PaletteButton::Dimension);
    EXPECT_EQ(app.tool.current, kToolText);
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Text));
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::Dimension));
}

TEST_F(DimensionShell, TheReadoutShowsTheMeasuredDistanceWhileDragging) {
    start(kDimensionKindFirst + 1);  // vertical
    const ScreenPoint a = at(0, 0), b = at(70, -50);
    press(a);
    move(b);
    // A vertical dimension measures the 50 pixel rise and ignores the 70 pixels sideways.
    const double dy = std::abs(double(world_at(b).y) - world_at(a).y);
    EXPECT_EQ(readout(), "Distance: " + unit_suffix(app.units, format_length(app.units, dy)));
    // The release completes the measurement and opens the label dialog, so an answer has to be
    // waiting even though the readout is already checked.
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdCancel); });
    release(b);
}

TEST_F(DimensionShell, HidingDimensionsAndShowingThemAgainRestoresThem) {
    start(kDimensionKindFirst);
    std::string offered;
    accept_label(&offered);
    drag(at(-50, 0), at(50, 0));
    click(at(0, -30));
    ASSERT_EQ(dimensions().size(), 1u);
    // The whole record is encoded before hiding. Comparing bytes afterwards catches any stored
    // field that hiding changed and showing did not put back.
    ByteWriter before;
    object_encode(*dimensions()[0], before);

    palette_click(app, PaletteButton::HideDimensions);
    EXPECT_TRUE(object_is_hidden(*dimensions()[0]));
    // The same button works both ways: the first click hides and the second shows again.
    palette_click(app, PaletteButton::HideDimensions);
    EXPECT_FALSE(object_is_hidden(*dimensions()[0]));
    ByteWriter after;
    object_encode(*dimensions()[0], after);
    EXPECT_EQ(after.take(), before.take());
}

}  // namespace
}  // namespace fg::test
