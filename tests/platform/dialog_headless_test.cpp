#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/dialog_host.h"
#include "platform/dialog_rules.h"
#include "platform/headless/headless_dialog_host.h"
#include "platform/headless/message_box.h"
#include "platform/raster/raster_frames.h"
#include "resources/dialogs/program_dialogs.h"
#include "dialog_contract.h"
#include "test_dialogs.h"

namespace fg {
namespace {

using namespace fg::test;

// The headless dialog acted on through its driver.
struct HeadlessBackend {
    using Window = HeadlessDialog;

    static std::unique_ptr<HeadlessDialog> open_with(const DialogTemplate& t, DialogHandler& handler,
                                                     HeadlessDialogOptions options) {
        auto d = std::make_unique<HeadlessDialog>(t, handler, std::move(options));
        d->start();
        return d;
    }
    static std::unique_ptr<HeadlessDialog> open(const DialogTemplate& t, DialogHandler& handler) {
        return open_with(t, handler, {});
    }
    static std::unique_ptr<HeadlessDialog> open_with_frames(const DialogTemplate& t, DialogHandler& handler) {
        HeadlessDialogOptions options;
        options.frame_canvas = raster_frame_canvas_factory();
        return open_with(t, handler, std::move(options));
    }

    static void act(HeadlessDialog& d, const UserAction& a) {
        switch (a.kind) {
            case UserAction::Click: d.click(a.id); break;
            case UserAction::Type: d.type_text(a.id, a.text); break;
            case UserAction::Select: d.select_item(a.id, a.index); break;
            case UserAction::DoubleClick: d.double_click_item(a.id, a.index); break;
            case UserAction::Scroll: d.scroll(a.id, a.scroll, a.pos); break;
            case UserAction::Focus: d.move_focus(a.id); break;
            case UserAction::Enter: d.press_enter(); break;
            case UserAction::Escape: d.press_escape(); break;
            case UserAction::CloseBox: d.close_box(); break;
        }
    }

    static std::unique_ptr<DialogHost> host(const DialogTemplateRegistry& templates) {
        return std::make_unique<HeadlessDialogHost>(templates);
    }
    static void next_modal(DialogHost& host, const UserAction& a) {
        static_cast<HeadlessDialogHost&>(host).push_script([a](HeadlessDialog& d) { act(d, a); });
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Headless, DialogContract, HeadlessBackend);

struct Fixture : ::testing::Test {
    DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    HeadlessDialog dialog{tmpl, handler, {}};
    void SetUp() override { dialog.start(); }
};

using HeadlessDialogTest = Fixture;

TEST(DialogTemplates, TestTemplateIsSoundAndFaultsAreFound) {
    EXPECT_TRUE(dialog_template_check(test_template()).empty());

    DialogTemplate bad = test_template();
    bad.controls[1].id = kLabel;       // numbered twice
    bad.controls[2].rect.width = 500;  // outside
    bad.controls[3].id = -1;           // an edit with no number
    bad.controls[4].text_limit = -2;
    EXPECT_EQ(dialog_template_check(bad).size(), 4u);

    DialogTemplateRegistry registry;
    EXPECT_FALSE(registry.add(bad));
    EXPECT_TRUE(registry.add(test_template()));
    EXPECT_FALSE(registry.add(test_template())) << "a name is taken once";
    const DialogTemplate* found = dialog_template_find(registry, "testdlg");
    ASSERT_NE(found, nullptr) << "names are found whatever their case";
    EXPECT_EQ(found->caption, "Every Control");
    EXPECT_EQ(dialog_template_find(registry, "TESTDLG2"), nullptr);
}

TEST(DialogTemplates, DialogUnitsToPixels) {
    const DialogBaseUnits base{6, 13};
    // 20 * 13 / 8 = 32.5 and 60 * 13 / 8 = 97.5 round up, as MulDiv does.
    EXPECT_EQ(dialog_rect_to_pixels({10, 20, 30, 40}, base), (ScreenRect{15, 33, 60, 98}));
    EXPECT_EQ(dialog_rect_to_pixels({3, 1, 1, 1}, {7, 16}), (ScreenRect{5, 2, 7, 4}));
    // Neighbours share their edge exactly.
    EXPECT_EQ(dialog_rect_to_pixels({0, 0, 33, 10}, base).right, dialog_rect_to_pixels({33, 0, 5, 10}, base).left);
}

TEST(DialogTemplates, RadioGroupsRunFromGroupStartToTheNext) {
    const DialogTemplate t = test_template();
    EXPECT_EQ(radio_group_of(t, kMedium), (std::vector<int>{kSmall, kMedium, kLarge}));
    EXPECT_EQ(radio_group_of(t, kRight), (std::vector<int>{kLeft, kRight}));
    EXPECT_TRUE(radio_group_of(t, kMirror).empty());
    EXPECT_EQ(dialog_default_button(t), kIdOk);
}

// The dialog's rules themselves are in dialog_contract.h; what follows is
// the headless driver's own: it answers whether the user could have acted.

TEST_F(HeadlessDialogTest, ControlPixelsFollowTheBaseUnits) {
    EXPECT_EQ(dialog.base_units().width, 6);
    EXPECT_EQ(dialog.base_units().height, 13);
    EXPECT_EQ(dialog_control_pixels(dialog, kName), (ScreenRect{75, 7, 195, 26}));
}

TEST_F(HeadlessDialogTest, DriverSaysWhetherTheUserCouldAct) {
    EXPECT_TRUE(dialog.type_text(kName, "123456789"));
    EXPECT_TRUE(dialog.type_text(kCount, "4a2")) << "some characters were taken";
    EXPECT_FALSE(dialog.type_text(kFixed, "x")) << "read-only";
    EXPECT_FALSE(dialog.type_text(kLabel, "x")) << "not an edit";

    EXPECT_TRUE(dialog.select_item(kFiles, 2));
    EXPECT_FALSE(dialog.select_item(kFiles, 7));
    EXPECT_TRUE(dialog.double_click_item(kFiles, 1));
    EXPECT_FALSE(dialog.double_click_item(kJoint, 0)) << "combo boxes have no double click";

    EXPECT_TRUE(dialog.scroll(kAcross, ScrollAction::LineDown));
    EXPECT_FALSE(dialog.scroll(kName, ScrollAction::LineDown));

    EXPECT_TRUE(dialog.move_focus(kFiles));
    EXPECT_FALSE(dialog.move_focus(kLabel));

    EXPECT_FALSE(dialog.click(kApply)) << "disabled";
    dialog.set_enabled(kApply, true);
    EXPECT_TRUE(dialog.click(kApply));
    dialog.set_visible(kReset, false);
    EXPECT_FALSE(dialog.click(kReset)) << "hidden";
    EXPECT_FALSE(dialog.click(999));
    EXPECT_FALSE(dialog.click(kLabel));

    EXPECT_TRUE(dialog.move_focus(kNotes));
    EXPECT_FALSE(dialog.press_enter()) << "Enter starts a new line in a multi-line edit";
    dialog.set_enabled(kIdCancel, false);
    EXPECT_FALSE(dialog.press_escape()) << "a disabled Cancel cannot be pressed by Escape either";
    dialog.set_enabled(kIdCancel, true);
    EXPECT_TRUE(dialog.press_escape());
    EXPECT_TRUE(dialog.ended());
    EXPECT_FALSE(dialog.click(kMirror)) << "nothing reaches an ended dialog";
}

TEST(HeadlessDialogFrames, PaintedAfterStartAndOnceAfterEachInvalidation) {
    const DialogTemplate tmpl = test_template();
    struct Painter : RecordingHandler {
        bool on_command(Dialog& d, int id, Notify n) override {
            if (id == kReset) {
                d.invalidate_frame(kPicture);
                d.invalidate_frame(kPicture);
            }
            return RecordingHandler::on_command(d, id, n);
        }
    } handler;
    std::vector<std::pair<int, int>> sizes;
    std::shared_ptr<Canvas> canvas;
    HeadlessDialogOptions options;
    options.frame_canvas = [&, make = raster_frame_canvas_factory()](int w, int h) {
        sizes.emplace_back(w, h);
        canvas = make(w, h);
        return canvas;
    };
    HeadlessDialog d(tmpl, handler, options);
    ASSERT_EQ(sizes, (std::vector<std::pair<int, int>>{{90, 65}}));  // 60 x 40 units at 6 x 13
    EXPECT_EQ(d.frame_canvas(kPicture), canvas.get());
    EXPECT_EQ(canvas->width(), 90);
    EXPECT_EQ(canvas->height(), 65);
    EXPECT_EQ(d.frame_canvas(kMeter), nullptr);
    d.start();
    EXPECT_EQ(d.paint_count(kPicture), 1);
    EXPECT_EQ(handler.last_canvas, canvas.get());
    d.click(kMirror);
    EXPECT_EQ(d.paint_count(kPicture), 1);
    d.click(kReset);
    EXPECT_EQ(d.paint_count(kPicture), 2) << "two invalidations, one paint";

    RecordingHandler plain;
    HeadlessDialog without(tmpl, plain, {});
    without.start();
    EXPECT_EQ(without.frame_canvas(kPicture), nullptr);
    EXPECT_EQ(without.paint_count(kPicture), 0);
}

struct HostFixture : ::testing::Test {
    DialogTemplateRegistry registry;
    HeadlessMessageService messages;
    RecordingHandler handler;
    void SetUp() override { ASSERT_TRUE(registry.add(test_template())); }
};

using OpenDialogTest = HostFixture;

// The message and the -1 are in the contract; headless, no run is counted.
TEST_F(OpenDialogTest, UnknownTemplateRunsNothing) {
    HeadlessDialogHost host(registry);
    EXPECT_EQ(open_dialog(host, messages, "NOSUCHDLG", handler), -1);
    EXPECT_EQ(host.modal_runs(), 0);
    EXPECT_EQ(host.scripts_left(), 0u);
}

TEST_F(OpenDialogTest, ModalRunsItsScriptAndReturnsTheResult) {
    HeadlessDialogHost host(registry);
    host.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kName), "abc") << "the script comes after on_init";
        d.type_text(kName, "Bob");
        d.press_enter();
    });
    EXPECT_EQ(open_dialog(host, messages, "TestDlg", handler), kIdOk);
    EXPECT_EQ(handler.log.back(), "close");
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_THROW(open_dialog(host, messages, "TESTDLG", handler), std::logic_error) << "no script";
    host.push_script([](HeadlessDialog& d) { d.click(kMirror); });
    EXPECT_THROW(open_dialog(host, messages, "TESTDLG", handler), std::logic_error) << "left open";

    struct EndsAtOnce : DialogHandler {
        void on_init(Dialog& d) override { d.end(7); }
    } at_once;
    EXPECT_EQ(open_dialog(host, messages, "TESTDLG", at_once), 7) << "no script needed";
}

TEST_F(OpenDialogTest, NestedModalDialogsTakeTheNextScript) {
    HeadlessDialogHost host(registry);
    struct Nesting : RecordingHandler {
        DialogHost* host = nullptr;
        MessageService* messages = nullptr;
        int inner = 0;
        bool on_command(Dialog& d, int id, Notify n) override {
            if (id == kReset) {
                RecordingHandler plain;
                inner = open_dialog(*host, *messages, "TESTDLG", plain);
            }
            return RecordingHandler::on_command(d, id, n);
        }
    } nesting;
    nesting.host = &host;
    nesting.messages = &messages;
    host.push_script([](HeadlessDialog& d) {
        d.click(kReset);
        d.press_escape();
    });
    host.push_script([](HeadlessDialog& d) { d.press_enter(); });
    EXPECT_EQ(open_dialog(host, messages, "TESTDLG", nesting), kIdCancel);
    EXPECT_EQ(nesting.inner, kIdOk);
    EXPECT_EQ(host.scripts_left(), 0u);
    EXPECT_EQ(host.modal_runs(), 2);
}

TEST_F(OpenDialogTest, ModelessIsFoundByNameUntilClosed) {
    HeadlessDialogHost host(registry);
    struct Closer : RecordingHandler {
        bool on_command(Dialog& d, int id, Notify n) override {
            if (id == kIdCancel) d.close();
            return RecordingHandler::on_command(d, id, n);
        }
    } closer;
    Dialog* opened = open_modeless_dialog(host, messages, "TESTDLG", closer);
    ASSERT_NE(opened, nullptr);
    HeadlessDialog* d = host.modeless("TESTDLG");
    ASSERT_EQ(d, opened);
    d->click(kMirror);
    EXPECT_FALSE(d->closed());
    d->press_escape();
    EXPECT_TRUE(d->closed());
    EXPECT_EQ(host.modeless("TESTDLG"), nullptr);
}

TEST(HeadlessMessages, AnswersFromTheQueueThenByDefault) {
    HeadlessMessageService messages;
    messages.answers = {MessageAnswer::No};
    MessageRequest ask{kProgramCaption, "Save?", MessageButtons::YesNoCancel, MessageIcon::Question, true};
    EXPECT_EQ(messages.message_show(ask), MessageAnswer::No);
    EXPECT_EQ(messages.message_show(ask), MessageAnswer::Yes);
    ask.buttons = MessageButtons::OkCancel;
    EXPECT_EQ(messages.message_show(ask), MessageAnswer::Ok);
    messages.beep();
    messages.beep();
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.beeps, 2);
}

}  // namespace
}  // namespace fg
