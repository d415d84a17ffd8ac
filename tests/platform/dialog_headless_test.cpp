#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dialog_host.h"
#include "platform/dialog_rules.h"
#include "platform/headless/headless_dialog_host.h"
#include "platform/headless/message_box.h"
#include "platform/raster/raster_frames.h"
#include "resources/dialogs/program_dialogs.h"
#include "test_dialogs.h"

namespace fg {
namespace {

using namespace fg::test;

struct Fixture : ::testing::Test {
    DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    HeadlessDialog dialog{tmpl, handler, {}};
    void SetUp() override { dialog.start(); }
};

using HeadlessDialogTest = Fixture;

void run(HeadlessDialog& d, const UserAction& a) {
    switch (a.kind) {
        case UserAction::Click: d.click(a.id); break;
        case UserAction::Type: d.type_text(a.id, a.text); break;
        case UserAction::Select: d.select_item(a.id, a.index); break;
        case UserAction::Scroll: d.scroll(a.id, a.scroll); break;
        case UserAction::Enter: d.press_enter(); break;
        case UserAction::Escape: d.press_escape(); break;
    }
}

TEST(DialogTemplates, TestTemplateIsSoundAndFaultsAreFound) {
    EXPECT_TRUE(dialog_template_check(test_template()).empty());

    DialogTemplate bad = test_template();
    bad.controls[1].id = kLabel;                // numbered twice
    bad.controls[2].rect.width = 500;           // outside
    bad.controls[3].id = -1;                    // an edit with no number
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

// Every template the program ships, and the test template, builds with every
// control in its template state.
TEST(DialogTemplates, EveryTemplateBuildsHeadless) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(program_dialogs_add(registry));
    ASSERT_TRUE(registry.add(test_template()));
    for (const DialogTemplate& t : registry.all()) {
        SCOPED_TRACE(t.name);
        DialogHandler plain;
        HeadlessDialog d(t, plain, {});
        d.start();
        EXPECT_EQ(d.caption(), t.caption);
        for (const ControlTemplate& c : t.controls) {
            if (c.id == -1) continue;
            SCOPED_TRACE(c.id);
            ASSERT_TRUE(d.has_control(c.id));
            EXPECT_EQ(d.is_enabled(c.id), !(c.flags & kControlDisabled));
            EXPECT_EQ(d.is_visible(c.id), !(c.flags & kControlHidden));
            EXPECT_EQ(d.control_rect(c.id), c.rect);
            if (c.kind == ControlKind::Edit) {
                EXPECT_EQ(d.text_limit(c.id), c.text_limit);
            }
            if (c.kind != ControlKind::ComboBox && c.kind != ControlKind::ListBox) {
                EXPECT_EQ(d.text(c.id), c.text);
            }
        }
    }
}

TEST_F(HeadlessDialogTest, StartsInTemplateState) {
    EXPECT_EQ(handler.log, init_log());
    EXPECT_EQ(dialog.text(kName), "abc");
    EXPECT_EQ(dialog.text(kFixed), "fixed");
    EXPECT_EQ(dialog.text(kLabel), "&Name:");
    EXPECT_EQ(dialog.text(kArrow), "UPARROW");
    EXPECT_EQ(dialog.text_limit(kName), 8);
    EXPECT_FALSE(dialog.is_enabled(kApply));
    EXPECT_EQ(dialog.focus(), kName) << "the first tab stop has the focus";
    EXPECT_EQ(dialog.meter_range(kMeter), 100);
    EXPECT_EQ(dialog.meter_position(kMeter), 50);
    EXPECT_EQ(dialog.scroll_pos(kAcross), 5);
    EXPECT_EQ(dialog.items_selection(kJoint), -1) << "adding strings selects nothing";
    EXPECT_EQ(dialog.text(kJoint), "");
    EXPECT_EQ(dialog_control_pixels(dialog, kName), (ScreenRect{75, 7, 195, 26}));
}

// The same table runs against the Qt dialog (dialog_qt_test.cpp).
TEST(HeadlessDialogActions, NotifyAsTheTableSays) {
    for (const ActionCase& c : action_cases()) {
        SCOPED_TRACE(c.name);
        const DialogTemplate tmpl = test_template();
        RecordingHandler handler;
        HeadlessDialog d(tmpl, handler, {});
        d.start();
        for (const UserAction& a : c.actions) run(d, a);
        std::vector<std::string> expected = init_log();
        expected.insert(expected.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(handler.log, expected);
        EXPECT_EQ(d.ended(), c.ended);
        if (c.ended) {
            EXPECT_EQ(d.result(), c.result);
        }
    }
}

TEST_F(HeadlessDialogTest, RadioClickTouchesOnlyItsGroup) {
    dialog.check_radio_button(kSmall, kLarge, kSmall);
    dialog.set_checked(kRight, true);
    EXPECT_EQ(handler.log, init_log()) << "checking from code notifies nothing";
    EXPECT_TRUE(dialog.click(kLarge));
    EXPECT_FALSE(dialog.is_checked(kSmall));
    EXPECT_FALSE(dialog.is_checked(kMedium));
    EXPECT_TRUE(dialog.is_checked(kLarge));
    EXPECT_TRUE(dialog.is_checked(kRight)) << "another group is left alone";
    EXPECT_TRUE(dialog.click(kLeft));
    EXPECT_FALSE(dialog.is_checked(kRight));
    EXPECT_TRUE(dialog.is_checked(kLarge));
    EXPECT_TRUE(dialog.click(kMirror));
    EXPECT_TRUE(dialog.is_checked(kMirror));
    EXPECT_TRUE(dialog.click(kMirror));
    EXPECT_FALSE(dialog.is_checked(kMirror));
}

TEST_F(HeadlessDialogTest, TypingAndTextRules) {
    EXPECT_TRUE(dialog.type_text(kName, "123456789"));
    EXPECT_EQ(dialog.text(kName), "12345678");
    EXPECT_TRUE(dialog.type_text(kCount, "4a2"));
    EXPECT_EQ(dialog.text(kCount), "42");
    EXPECT_FALSE(dialog.type_text(kFixed, "x"));
    EXPECT_EQ(dialog.text(kFixed), "fixed");
    EXPECT_FALSE(dialog.type_text(kLabel, "x"));

    handler.log.clear();
    dialog.set_text(kName, "12345678");
    EXPECT_EQ(handler.log, (std::vector<std::string>{"command 101 changed"})) << "even the same text notifies";
    dialog.set_text(kName, "far too long a name");
    EXPECT_EQ(dialog.text(kName), "far too ");
    dialog.set_text_limit(kName, 3);
    EXPECT_EQ(dialog.text(kName), "far");
    dialog.set_text(kLabel, "Other:");
    EXPECT_EQ(dialog.text(kLabel), "Other:");
    EXPECT_EQ(handler.log.size(), 2u) << "labels do not notify";
}

TEST_F(HeadlessDialogTest, ComboAndListItems) {
    EXPECT_EQ(dialog.items_count(kFiles), 3);
    EXPECT_EQ(dialog.item_text(kFiles, 0), "Apple");
    EXPECT_EQ(dialog.item_text(kFiles, 1), "fig");
    EXPECT_EQ(dialog.item_text(kFiles, 2), "pear");
    EXPECT_EQ(dialog.items_add(kFiles, "banana"), 1);
    EXPECT_EQ(dialog.items_add(kJoint, "Aardvark"), 3) << "an unsorted combo appends";

    EXPECT_TRUE(dialog.select_item(kFiles, 2));  // fig
    EXPECT_EQ(dialog.text(kFiles), "fig");
    EXPECT_EQ(dialog.items_insert(kFiles, 0, "zero"), 0);
    EXPECT_EQ(dialog.items_selection(kFiles), 3) << "the selection moves with its item";
    EXPECT_EQ(dialog.items_delete(kFiles, 0), 4);
    EXPECT_EQ(dialog.items_selection(kFiles), 2);
    EXPECT_EQ(dialog.items_delete(kFiles, 2), 3);
    EXPECT_EQ(dialog.items_selection(kFiles), -1) << "deleting the selected item clears the selection";
    EXPECT_EQ(dialog.items_delete(kFiles, 3), -1);
    EXPECT_EQ(dialog.items_insert(kFiles, 4, "x"), -1);

    EXPECT_EQ(dialog.items_find(kJoint, -1, "g"), 2);
    EXPECT_EQ(dialog.items_find(kJoint, -1, "a"), 0);
    EXPECT_EQ(dialog.items_find(kJoint, 0, "a"), 3) << "the search starts after start";
    EXPECT_EQ(dialog.items_find(kJoint, 3, "al"), 0) << "and wraps round";
    EXPECT_EQ(dialog.items_find(kJoint, -1, "z"), -1);

    EXPECT_TRUE(dialog.items_select(kJoint, 1));
    EXPECT_EQ(dialog.text(kJoint), "Beta");
    EXPECT_FALSE(dialog.items_select(kJoint, 9));
    dialog.items_clear(kJoint);
    EXPECT_EQ(dialog.items_count(kJoint), 0);
    EXPECT_EQ(dialog.items_selection(kJoint), -1);

    handler.log.clear();
    EXPECT_TRUE(dialog.double_click_item(kFiles, 1));
    EXPECT_EQ(handler.log, (std::vector<std::string>{"command 131 selection-changed", "command 131 double-clicked"}));
    EXPECT_FALSE(dialog.double_click_item(kJoint, 0)) << "combo boxes have no double click";
    EXPECT_FALSE(dialog.select_item(kFiles, 7));
}

TEST_F(HeadlessDialogTest, ScrollBarsStayWhereTheProgramPutsThem) {
    DialogHandler silent;  // reports are ignored: the bar does not move
    HeadlessDialog d(tmpl, silent, {});
    d.start();
    EXPECT_EQ(d.scroll_min(kAcross), 0);
    EXPECT_EQ(d.scroll_max(kAcross), 100);
    EXPECT_TRUE(d.scroll(kAcross, ScrollAction::PageDown));
    EXPECT_EQ(d.scroll_pos(kAcross), 0);

    dialog.scroll(kAcross, ScrollAction::ThumbTrack, 9);
    EXPECT_EQ(dialog.scroll_pos(kAcross), 5) << "dragging reports only";
    dialog.scroll(kAcross, ScrollAction::ThumbPosition, 9);
    EXPECT_EQ(dialog.scroll_pos(kAcross), 9);
    dialog.set_scroll_range(kAcross, 0, 4);
    EXPECT_EQ(dialog.scroll_pos(kAcross), 4) << "a smaller range brings the position into it";
    EXPECT_FALSE(dialog.scroll(kName, ScrollAction::LineDown));
}

TEST_F(HeadlessDialogTest, FocusNotifiesEditsListsAndCombos) {
    handler.log.clear();
    EXPECT_TRUE(dialog.move_focus(kFiles));
    EXPECT_TRUE(dialog.move_focus(kReset));
    EXPECT_TRUE(dialog.move_focus(kJoint));
    EXPECT_FALSE(dialog.move_focus(kLabel));
    EXPECT_EQ(handler.log, (std::vector<std::string>{"command 101 kill-focus", "command 131 set-focus",
                                                     "command 131 kill-focus", "command 130 set-focus"}));
    dialog.set_focus(kName);
    EXPECT_EQ(dialog.focus(), kName);
    EXPECT_EQ(handler.log.back(), "command 101 set-focus");
}

TEST_F(HeadlessDialogTest, EnterPressesTheFocusedButtonElseTheDefault) {
    dialog.move_focus(kReset);
    handler.log.clear();
    EXPECT_TRUE(dialog.press_enter());
    EXPECT_EQ(handler.log.front(), "command 181 clicked");
    EXPECT_FALSE(dialog.ended());

    dialog.move_focus(kNotes);
    EXPECT_FALSE(dialog.press_enter()) << "Enter starts a new line in a multi-line edit";

    dialog.set_enabled(kIdCancel, false);
    EXPECT_FALSE(dialog.press_escape()) << "a disabled Cancel cannot be pressed by Escape either";
    dialog.set_enabled(kIdOk, false);
    dialog.move_focus(kName);
    EXPECT_FALSE(dialog.press_enter());
    EXPECT_FALSE(dialog.ended());
    dialog.set_enabled(kIdCancel, true);
    dialog.close_box();
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.result(), kIdCancel);
}

TEST_F(HeadlessDialogTest, DisabledAndHiddenControlsAreOutOfReach) {
    EXPECT_FALSE(dialog.click(kApply));
    dialog.set_enabled(kApply, true);
    EXPECT_TRUE(dialog.click(kApply));
    dialog.set_visible(kReset, false);
    EXPECT_FALSE(dialog.click(kReset));
    EXPECT_FALSE(dialog.click(999));
    EXPECT_FALSE(dialog.click(kLabel));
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

TEST_F(OpenDialogTest, UnknownTemplateIsReportedAndGivesMinusOne) {
    HeadlessDialogHost host(registry);
    EXPECT_EQ(open_dialog(host, messages, "NOSUCHDLG", handler), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot create dialog box NOSUCHDLG");
    EXPECT_EQ(messages.shown[0].caption, "FigurantoPRO");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.modal_runs(), 0);
    EXPECT_TRUE(handler.log.empty());

    EXPECT_EQ(open_modeless_dialog(host, messages, "GONE", handler), nullptr);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Cannot create dialog box GONE");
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

TEST_F(OpenDialogTest, ModelessStaysUntilClosed) {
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
    EXPECT_EQ(closer.log.back(), "close");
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
