/*
 * Drives a dialog through Backend::act and compares the handler's log and the dialog's state with
 * expected values. The fixture opens one dialog for each test, and its RecordingHandler already
 * holds the init_log() lines by then, so tests expect those lines, strip them with since_init() or
 * clear the log first. Tests that need another handler, a fresh dialog or canvases open their own
 * through TypeParam. The host tests go through open_dialog and open_modeless_dialog instead, and a
 * user action for a modal dialog has to be queued before the call that runs it.
 */
#pragma once
// The rules of platform/dialog.h written once, as a typed test suite run on
// every dialog backend: a handler sees the same calls, and the dialog holds
// the same state, whichever backend runs it. Each backend's test file
// instantiates the suite with a Backend type that has
//
//   using Window = ...;  // the backend's Dialog, with ended() and result()
//   // Built from the template, started and shown, ready for the user.
//   static std::unique_ptr<Window> open(const DialogTemplate&, DialogHandler&);
//   // The same with raster canvases for program-painted frames.
//   static std::unique_ptr<Window> open_with_frames(const DialogTemplate&, DialogHandler&);
//   // Does what the user does, with the backend's own input (a user can
//   // only act on what is shown).
//   static void act(Window&, const UserAction&);
//   // Its dialog host, and what the user does in the next modal dialog it
//   // runs (Enter, Escape or the close box).
//   static std::unique_ptr<DialogHost> host(const DialogTemplateRegistry&);
//   static void next_modal(DialogHost&, const UserAction&);
//
// What only one backend has (the headless driver's answers and scripts,
// Qt's widgets) is tested beside its instantiation.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/headless/message_box.h"
#include "resources/dialogs/program_dialogs.h"
#include "test_dialogs.h"

namespace fg::test {

// The base class depends on the backend type, so tests must reach its members through this->; a
// bare name would not be looked up there.
template <typename Backend>
class DialogContract : public ::testing::Test {
protected:
    using Window = typename Backend::Window;

    void act(const UserAction& a) { Backend::act(*dialog, a); }
    // For dialogs a test has opened itself; the other overload acts on the fixture's own dialog.
    void act(Window& d, const UserAction& a) { Backend::act(d, a); }
    // The handler's calls since on_init.
    std::vector<std::string> since_init() const {
        // Skips as many lines as init_log() has, so the log must still begin with them. Do not
        // call this after handler.log.clear(): the start of the range could then lie past its end.
        return {handler.log.begin() + static_cast<std::ptrdiff_t>(init_log().size()), handler.log.end()};
    }

    // The order of these three members matters. The dialog is opened with references to tmpl and
    // handler, so both must be built before it, and reverse destruction removes the dialog first.
    DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    std::unique_ptr<Window> dialog = Backend::open(tmpl, handler);
};

TYPED_TEST_SUITE_P(DialogContract);

// Every template the program ships, and the test template, builds with
// every control in its template state.
TYPED_TEST_P(DialogContract, EveryTemplateBuildsInItsTemplateState) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(program_dialogs_add(registry));
    ASSERT_TRUE(registry.add(test_template()));
    for (const DialogTemplate& t : registry.all()) {
        SCOPED_TRACE(t.name);
        // A plain handler leaves the controls as the template made them. RecordingHandler would
        // not do: with it the scroll bar kAcross starts at 5, not 0.
        DialogHandler plain;
        const auto d = TypeParam::open(t, plain);
        EXPECT_GT(d->base_units().width, 0);
        EXPECT_GT(d->base_units().height, 0);
        EXPECT_EQ(d->caption(), t.caption);
        for (const ControlTemplate& c : t.controls) {
            // Controls with id -1 are passed over, because an id that several controls may share
            // cannot pick out one of them.
            if (c.id == -1) continue;
            SCOPED_TRACE(c.id);
            ASSERT_TRUE(d->has_control(c.id));
            // The flags are negative: a control without the disabled or hidden bit must come up
            // enabled and visible.
            EXPECT_EQ(d->is_enabled(c.id), !(c.flags & kControlDisabled));
            EXPECT_EQ(d->is_visible(c.id), !(c.flags & kControlHidden));
            // The rectangle comes back in the template's own units; dialog_control_pixels is what
            // gives pixels.
            EXPECT_EQ(d->control_rect(c.id), c.rect);
            if (c.kind == ControlKind::Edit) {
                EXPECT_EQ(d->text_limit(c.id), c.text_limit);
            }
            // The text of a combo or list follows its selection, so it cannot be compared with the
            // template's text.
            if (c.kind != ControlKind::ComboBox && c.kind != ControlKind::ListBox) {
                EXPECT_EQ(d->text(c.id), c.text);
            }
        }
    }
}

TYPED_TEST_P(DialogContract, StartsInTemplateStateAfterInit) {
    // Opening the dialog in the fixture has already run on_init, so the values below are the
    // template's plus what the handler set there.
    Dialog& d = *this->dialog;
    EXPECT_EQ(this->handler.log, init_log());
    EXPECT_EQ(d.text(kName), "abc");
    EXPECT_EQ(d.text(kFixed), "fixed");
    EXPECT_EQ(d.text(kLabel), "&Name:");
    EXPECT_EQ(d.text(kArrow), "UPARROW");
    EXPECT_EQ(d.text_limit(kName), 8);
    EXPECT_FALSE(d.is_enabled(kApply));
    EXPECT_EQ(d.focus(), kName) << "the first tab stop has the focus";
    EXPECT_EQ(d.meter_range(kMeter), 100);
    EXPECT_EQ(d.meter_position(kMeter), 50);
    EXPECT_EQ(d.scroll_pos(kAcross), 5);
    EXPECT_EQ(d.items_selection(kJoint), -1) << "adding strings selects nothing";
    EXPECT_EQ(d.text(kJoint), "");
}

TYPED_TEST_P(DialogContract, UserActionsNotifyAsTheTableSays) {
    for (const ActionCase& c : action_cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a new recorder and dialog, so text, focus or an ended state cannot leak
        // from one case into the next.
        RecordingHandler recorder;
        const auto d = TypeParam::open(this->tmpl, recorder);
        for (const UserAction& a : c.actions) this->act(*d, a);
        std::vector<std::string> expected = init_log();
        expected.insert(expected.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(recorder.log, expected);
        EXPECT_EQ(d->ended(), c.ended);
        // The result is compared only for cases that end the dialog.
        if (c.ended) {
            EXPECT_EQ(d->result(), c.result);
        }
    }
}

TYPED_TEST_P(DialogContract, RadioClickTouchesOnlyItsGroup) {
    Dialog& d = *this->dialog;
    // Starts with one button checked in each of two groups, so that a click which clears too much
    // or too little will show.
    d.check_radio_button(kSmall, kLarge, kSmall);
    d.set_checked(kRight, true);
    EXPECT_EQ(this->handler.log, init_log()) << "checking from code notifies nothing";
    this->act(click(kLarge));
    EXPECT_FALSE(d.is_checked(kSmall));
    EXPECT_FALSE(d.is_checked(kMedium));
    EXPECT_TRUE(d.is_checked(kLarge));
    EXPECT_TRUE(d.is_checked(kRight)) << "another group is left alone";
    this->act(click(kLarge));
    EXPECT_TRUE(d.is_checked(kLarge)) << "clicking a checked radio button keeps it checked";
    this->act(click(kLeft));
    EXPECT_FALSE(d.is_checked(kRight));
    EXPECT_TRUE(d.is_checked(kLarge));
    // A check box toggles on each click, unlike the radio button above, which stays checked when
    // clicked again.
    this->act(click(kMirror));
    EXPECT_TRUE(d.is_checked(kMirror));
    this->act(click(kMirror));
    EXPECT_FALSE(d.is_checked(kMirror));
}

TYPED_TEST_P(DialogContract, TypingAndTextRules) {
    Dialog& d = *this->dialog;
    // Typing replaces the old text "abc" instead of adding to it, and the limit of 8 drops the
    // ninth digit. Appending would have given "abc12345".
    this->act(type(kName, "123456789"));
    EXPECT_EQ(d.text(kName), "12345678");
    // This edit takes digits only: the letter is dropped and the digits around it are kept.
    this->act(type(kCount, "4a2"));
    EXPECT_EQ(d.text(kCount), "42");
    this->act(type(kFixed, "x"));
    EXPECT_EQ(d.text(kFixed), "fixed");
    this->act(type(kLabel, "x"));
    EXPECT_EQ(d.text(kLabel), "&Name:");
    // The limit here is 10 characters, and spaces count: "line one a" is exactly that long.
    this->act(type(kNotes, "line one and two"));
    EXPECT_EQ(d.text(kNotes), "line one a");

    this->handler.log.clear();
    d.set_text(kName, "12345678");
    EXPECT_EQ(this->handler.log, (std::vector<std::string>{"command 101 changed"})) << "even the same text notifies";
    d.set_text(kName, "far too long a name");
    EXPECT_EQ(d.text(kName), "far too ");
    // Lowering the limit cuts the text already there at once, from "far too " to "far".
    d.set_text_limit(kName, 3);
    EXPECT_EQ(d.text(kName), "far");
    d.set_text(kLabel, "Other:");
    EXPECT_EQ(d.text(kLabel), "Other:");
    EXPECT_EQ(this->handler.log.size(), 2u) << "labels do not notify, nor does a new limit";
}

TYPED_TEST_P(DialogContract, ComboAndListItems) {
    Dialog& d = *this->dialog;
    EXPECT_EQ(d.items_count(kFiles), 3);
    EXPECT_EQ(d.item_text(kFiles, 0), "Apple");
    EXPECT_EQ(d.item_text(kFiles, 1), "fig");
    EXPECT_EQ(d.item_text(kFiles, 2), "pear");
    // The list is sorted, so "banana" goes between "Apple" and "fig" and its new index, 1, is
    // returned.
    EXPECT_EQ(d.items_add(kFiles, "banana"), 1);
    EXPECT_EQ(d.items_add(kJoint, "Aardvark"), 3) << "an unsorted combo appends";

    this->act(select(kFiles, 2));  // fig
    EXPECT_EQ(d.text(kFiles), "fig");
    // Inserting at an index ignores the sort order: "zero" lands at the top and pushes the
    // selected "fig" from 2 to 3.
    EXPECT_EQ(d.items_insert(kFiles, 0, "zero"), 0);
    EXPECT_EQ(d.items_selection(kFiles), 3) << "the selection moves with its item";
    // Deleting returns the number of items left, here 5 - 1 = 4, and the selection slides back
    // with its item.
    EXPECT_EQ(d.items_delete(kFiles, 0), 4);
    EXPECT_EQ(d.items_selection(kFiles), 2);
    EXPECT_EQ(d.items_delete(kFiles, 2), 3);
    EXPECT_EQ(d.items_selection(kFiles), -1) << "deleting the selected item clears the selection";
    // Three items remain, so index 3 is already out of range for deleting and index 4 for
    // inserting. Both calls answer -1.
    EXPECT_EQ(d.items_delete(kFiles, 3), -1);
    EXPECT_EQ(d.items_insert(kFiles, 4, "x"), -1);

    // A start of -1 searches from the first item, and the text need only match the beginning of an
    // item.
    EXPECT_EQ(d.items_find(kJoint, -1, "g"), 2);
    EXPECT_EQ(d.items_find(kJoint, -1, "GA"), 2) << "letter case is ignored";
    EXPECT_EQ(d.items_find(kJoint, -1, "a"), 0);
    EXPECT_EQ(d.items_find(kJoint, 0, "a"), 3) << "the search starts after start";
    // Searching after the last item, 3, goes on at the top. "Aardvark" does not begin with "al",
    // so the match is item 0.
    EXPECT_EQ(d.items_find(kJoint, 3, "al"), 0) << "and wraps round";
    EXPECT_EQ(d.items_find(kJoint, -1, "z"), -1);

    EXPECT_TRUE(d.items_select(kJoint, 1));
    EXPECT_EQ(d.text(kJoint), "Beta");
    EXPECT_FALSE(d.items_select(kJoint, 9));
    d.items_clear(kJoint);
    EXPECT_EQ(d.items_count(kJoint), 0);
    EXPECT_EQ(d.items_selection(kJoint), -1);

    // Taking the focus first, then clearing the log, keeps the focus notifications out of the
    // comparison below.
    this->act(focus_on(kFiles));  // the mouse is in the list already
    this->handler.log.clear();
    this->act(double_click(kFiles, 1));
    EXPECT_EQ(this->handler.log,
              (std::vector<std::string>{"command 131 selection-changed", "command 131 double-clicked"}));
}

TYPED_TEST_P(DialogContract, ScrollBarsStayWhereTheProgramPutsThem) {
    DialogHandler silent;  // reports are ignored: the bar does not move
    const auto still = TypeParam::open(this->tmpl, silent);
    EXPECT_EQ(still->scroll_min(kAcross), 0);
    EXPECT_EQ(still->scroll_max(kAcross), 100);
    this->act(*still, scroll(kAcross, ScrollAction::PageDown));
    EXPECT_EQ(still->scroll_pos(kAcross), 0);

    Dialog& d = *this->dialog;
    // The bar never moves by itself. RecordingHandler sets the position when the drag is finished
    // but not while it is under way, so 5 holds until ThumbPosition arrives.
    this->act(scroll(kAcross, ScrollAction::ThumbTrack, 9));
    EXPECT_EQ(d.scroll_pos(kAcross), 5) << "dragging reports only";
    this->act(scroll(kAcross, ScrollAction::ThumbPosition, 9));
    EXPECT_EQ(d.scroll_pos(kAcross), 9);
    EXPECT_EQ(this->since_init(),
              (std::vector<std::string>{"scroll 140 thumb-track 9", "scroll 140 thumb-position 9"}));
    // The position 9 no longer fits the range 0 to 4 and is pulled to its upper end.
    d.set_scroll_range(kAcross, 0, 4);
    EXPECT_EQ(d.scroll_pos(kAcross), 4) << "a smaller range brings the position into it";
}

TYPED_TEST_P(DialogContract, FocusNotifiesEditsListsAndCombosOnce) {
    Dialog& d = *this->dialog;
    // The focus starts on kName, so the first line expected is its kill-focus (101). The button
    // kReset and the label add no lines of their own, which is why 131's kill-focus is followed
    // directly by 130's set-focus.
    this->handler.log.clear();
    this->act(focus_on(kFiles));
    EXPECT_EQ(d.focus(), kFiles);
    this->act(focus_on(kReset));
    this->act(focus_on(kJoint));
    this->act(focus_on(kLabel));  // a label cannot take the focus
    EXPECT_EQ(d.focus(), kJoint);
    d.set_focus(kName);  // from code: notified at once, and only once
    EXPECT_EQ(d.focus(), kName);
    EXPECT_EQ(this->handler.log,
              (std::vector<std::string>{"command 101 kill-focus", "command 131 set-focus", "command 131 kill-focus",
                                        "command 130 set-focus", "command 130 kill-focus", "command 101 set-focus"}));
}

TYPED_TEST_P(DialogContract, EnterPressesTheFocusedButtonElseTheDefault) {
    auto& d = *this->dialog;
    // The space in " clicked" matters: it keeps "double-clicked" lines, which end in the same
    // word, out of the count.
    auto clicks = [&] {
        return std::count_if(this->handler.log.begin(), this->handler.log.end(),
                             [](const std::string& line) { return line.ends_with(" clicked"); });
    };
    this->act(focus_on(kReset));
    this->handler.log.clear();
    this->act(enter());
    ASSERT_FALSE(this->handler.log.empty());
    // Only the first line is compared, so whatever else the press may log does not matter here.
    EXPECT_EQ(this->handler.log.front(), "command 181 clicked");
    EXPECT_FALSE(d.ended());

    this->act(focus_on(kNotes));
    this->act(enter());
    EXPECT_EQ(clicks(), 1) << "Enter starts a new line in a multi-line edit and presses nothing";

    d.set_enabled(kIdCancel, false);
    this->act(escape());
    EXPECT_EQ(clicks(), 1) << "a disabled Cancel cannot be pressed by Escape either";
    // With OK disabled as well, Enter in a single-line edit has no default button to press, so the
    // count stays at 1.
    d.set_enabled(kIdOk, false);
    this->act(focus_on(kName));
    this->act(enter());
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(d.ended());
    // The close box acts as Cancel, so Cancel is enabled again before it is tried.
    d.set_enabled(kIdCancel, true);
    this->act(close_box());
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(d.result(), kIdCancel);
}

TYPED_TEST_P(DialogContract, DisabledAndHiddenControlsAreOutOfReach) {
    Dialog& d = *this->dialog;
    // kApply starts out disabled and a label is not clickable, so neither click may reach the
    // handler.
    this->act(click(kApply));
    this->act(click(kLabel));
    EXPECT_TRUE(this->since_init().empty());
    d.set_enabled(kApply, true);
    this->act(click(kApply));
    EXPECT_EQ(this->since_init(), (std::vector<std::string>{"command 180 clicked"}));
    d.set_visible(kReset, false);
    EXPECT_FALSE(d.is_visible(kReset));
    this->act(click(kReset));
    // The hidden edit keeps its starting text "7", and the log still holds just the one click on
    // kApply.
    d.set_visible(kCount, false);
    this->act(type(kCount, "5"));
    EXPECT_EQ(d.text(kCount), "7");
    EXPECT_EQ(this->since_init(), (std::vector<std::string>{"command 180 clicked"}));
}

// A frame's canvas is the frame's size in pixels; other controls and
// dialogs without a canvas factory have none.
TYPED_TEST_P(DialogContract, FramesHaveACanvasOfTheirSize) {
    RecordingHandler painter;
    const auto d = TypeParam::open_with_frames(this->tmpl, painter);
    Canvas* canvas = d->frame_canvas(kPicture);
    ASSERT_NE(canvas, nullptr);
    // The template's rectangle is converted to pixels with this dialog's own measurements, so the
    // test holds for any font size.
    const ScreenRect px = dialog_control_pixels(*d, kPicture);
    EXPECT_EQ(canvas->width(), rect_width(px));
    EXPECT_EQ(canvas->height(), rect_height(px));
    EXPECT_EQ(d->frame_canvas(kMeter), nullptr);
    // The fixture's dialog was opened without canvases, so even its frame has none.
    EXPECT_EQ(this->dialog->frame_canvas(kPicture), nullptr);
}

TYPED_TEST_P(DialogContract, HostReportsAnUnknownTemplate) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(registry.add(test_template()));
    // Keeps the messages in shown instead of putting them on screen, so their text, icon and
    // buttons can be compared.
    HeadlessMessageService messages;
    const auto host = TypeParam::host(registry);
    RecordingHandler recorder;
    EXPECT_EQ(open_dialog(*host, messages, "NOSUCHDLG", recorder), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot create dialog box NOSUCHDLG");
    EXPECT_EQ(messages.shown[0].caption, "FigurantoPRO");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    // The failure comes before the handler is involved: not even on_init is logged.
    EXPECT_TRUE(recorder.log.empty());

    EXPECT_EQ(open_modeless_dialog(*host, messages, "GONE", recorder), nullptr);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Cannot create dialog box GONE");
}

TYPED_TEST_P(DialogContract, HostRunsModalUntilTheHandlerEndsIt) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(registry.add(test_template()));
    HeadlessMessageService messages;
    const auto host = TypeParam::host(registry);

    RecordingHandler cancelled;
    // Must come before open_dialog, which returns only when the dialog has ended; there is no
    // later moment for the user to act.
    TypeParam::next_modal(*host, escape());
    EXPECT_EQ(open_dialog(*host, messages, "TestDlg", cancelled), kIdCancel) << "names are found whatever their case";
    EXPECT_EQ(cancelled.log.back(), "close");

    RecordingHandler confirmed;
    TypeParam::next_modal(*host, enter());
    EXPECT_EQ(open_dialog(*host, messages, "TESTDLG", confirmed), kIdOk);
    EXPECT_EQ(confirmed.log.back(), "close");
    EXPECT_TRUE(messages.shown.empty());

    // Ends the dialog from within on_init. No next_modal is queued, so a host that waited for
    // input anyway would not return 7 here.
    struct EndsAtOnce : DialogHandler {
        void on_init(Dialog& d) override { d.end(7); }
    } at_once;
    EXPECT_EQ(open_dialog(*host, messages, "TESTDLG", at_once), 7) << "nothing for the user to do";
}

TYPED_TEST_P(DialogContract, HostKeepsModelessUntilClosed) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(registry.add(test_template()));
    HeadlessMessageService messages;
    const auto host = TypeParam::host(registry);
    // Calls close() itself on Cancel and then passes the command on, so the log stays complete.
    struct Closer : RecordingHandler {
        bool on_command(Dialog& d, int id, Notify n) override {
            if (id == kIdCancel) d.close();
            return RecordingHandler::on_command(d, id, n);
        }
    } closer;
    Dialog* opened = open_modeless_dialog(*host, messages, "TESTDLG", closer);
    ASSERT_NE(opened, nullptr);
    // The host returns the general Dialog, but act needs the backend's own type. The cast holds
    // because this backend's host made the dialog.
    auto& d = static_cast<typename TypeParam::Window&>(*opened);
    this->act(d, click(kMirror));
    EXPECT_EQ(closer.log.back(), "command 120 clicked") << "still open";
    this->act(d, escape());
    // From here only the handler's log is read, not d, since a closed modeless dialog may no
    // longer exist.
    EXPECT_EQ(closer.log.back(), "close");
}

// A new TYPED_TEST_P must be added to this list as well; GoogleTest stops with an error when a
// defined test is left out.
REGISTER_TYPED_TEST_SUITE_P(DialogContract, EveryTemplateBuildsInItsTemplateState, StartsInTemplateStateAfterInit,
                            UserActionsNotifyAsTheTableSays, RadioClickTouchesOnlyItsGroup, TypingAndTextRules,
                            ComboAndListItems, ScrollBarsStayWhereTheProgramPutsThem,
                            FocusNotifiesEditsListsAndCombosOnce, EnterPressesTheFocusedButtonElseTheDefault,
                            DisabledAndHiddenControlsAreOutOfReach, FramesHaveACanvasOfTheirSize,
                            HostReportsAnUnknownTemplate, HostRunsModalUntilTheHandlerEndsIt,
                            HostKeepsModelessUntilClosed);

}  // namespace fg::test
