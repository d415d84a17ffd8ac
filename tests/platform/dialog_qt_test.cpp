#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "platform/headless/message_box.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_raster_frames.h"
#include "resources/dialogs/program_dialogs.h"
#include "test_dialogs.h"

namespace fg {
namespace {

using namespace fg::test;

QAbstractSlider::SliderAction qt_action(ScrollAction a) {
    switch (a) {
        case ScrollAction::LineUp: return QAbstractSlider::SliderSingleStepSub;
        case ScrollAction::LineDown: return QAbstractSlider::SliderSingleStepAdd;
        case ScrollAction::PageUp: return QAbstractSlider::SliderPageStepSub;
        case ScrollAction::PageDown: return QAbstractSlider::SliderPageStepAdd;
        case ScrollAction::Top: return QAbstractSlider::SliderToMinimum;
        case ScrollAction::Bottom: return QAbstractSlider::SliderToMaximum;
        default: return QAbstractSlider::SliderMove;
    }
}

// Acts on the Qt widgets as the user would: clicks, keys, scroll bar actions.
void run(QtDialog& d, const UserAction& a) {
    QWidget* w = d.control_widget(a.id);
    switch (a.kind) {
        case UserAction::Click:
            static_cast<QAbstractButton*>(w)->click();
            break;
        case UserAction::Type: {
            if (auto* notes = qobject_cast<QPlainTextEdit*>(w)) {
                QTest::keyClicks(notes, QString::fromStdString(a.text));
                break;
            }
            auto* edit = qobject_cast<QLineEdit*>(w);
            if (!edit->text().isEmpty()) {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
            }
            QTest::keyClicks(edit, QString::fromStdString(a.text));
            break;
        }
        case UserAction::Select: {
            // One arrow key per item, from where the selection is.
            const int current = d.items_selection(a.id);
            for (int i = current; i < a.index; ++i) QTest::keyClick(w, Qt::Key_Down);
            for (int i = current; i > a.index; --i) QTest::keyClick(w, Qt::Key_Up);
            break;
        }
        case UserAction::Scroll:
            static_cast<QScrollBar*>(w)->triggerAction(qt_action(a.scroll));
            break;
        case UserAction::Enter:
            QTest::keyClick(&d.window(), Qt::Key_Return);
            break;
        case UserAction::Escape:
            QTest::keyClick(&d.window(), Qt::Key_Escape);
            break;
    }
}

bool widget_fits(ControlKind kind, QWidget* w) {
    switch (kind) {
        case ControlKind::Static: return qobject_cast<QLabel*>(w);
        case ControlKind::Edit: return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        case ControlKind::RadioButton: return qobject_cast<QRadioButton*>(w);
        case ControlKind::CheckBox: return qobject_cast<QCheckBox*>(w);
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::BitmapButton: return qobject_cast<QPushButton*>(w);
        case ControlKind::GroupBox: return qobject_cast<QGroupBox*>(w);
        case ControlKind::ComboBox: return qobject_cast<QComboBox*>(w);
        case ControlKind::ListBox: return qobject_cast<QListWidget*>(w);
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: return qobject_cast<QScrollBar*>(w);
        case ControlKind::Frame: return w != nullptr;
        case ControlKind::Meter: return qobject_cast<QProgressBar*>(w);
    }
    return false;
}

TEST(QtDialogBuild, EveryTemplateBuildsWithEveryControl) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(program_dialogs_add(registry));
    ASSERT_TRUE(registry.add(test_template()));
    for (const DialogTemplate& t : registry.all()) {
        SCOPED_TRACE(t.name);
        DialogHandler plain;
        QtDialog d(t, plain, {});
        d.start();
        const DialogBaseUnits base = d.base_units();
        ASSERT_GT(base.width, 0);
        ASSERT_GT(base.height, 0);
        const ScreenRect size = dialog_rect_to_pixels({0, 0, t.rect.width, t.rect.height}, base);
        EXPECT_EQ(d.window().size(), QSize(rect_width(size), rect_height(size)));
        EXPECT_EQ(d.caption(), t.caption);
        for (const ControlTemplate& c : t.controls) {
            if (c.id == -1) continue;
            SCOPED_TRACE(c.id);
            QWidget* w = d.control_widget(c.id);
            ASSERT_TRUE(widget_fits(c.kind, w));
            const ScreenRect px = dialog_rect_to_pixels(c.rect, base);
            EXPECT_EQ(w->geometry(), QRect(px.left, px.top, rect_width(px), rect_height(px)));
            EXPECT_EQ(w->isEnabled(), !(c.flags & kControlDisabled));
            EXPECT_EQ(d.is_enabled(c.id), !(c.flags & kControlDisabled));
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                EXPECT_EQ(edit->maxLength(), c.text_limit > 0 ? c.text_limit : 32767);
                EXPECT_EQ(edit->isReadOnly(), (c.flags & kControlReadOnly) != 0);
            }
            if (c.kind != ControlKind::ComboBox && c.kind != ControlKind::ListBox) {
                EXPECT_EQ(d.text(c.id), c.text);
            }
        }
    }
}

TEST(QtDialogBuild, LabelsAndBitmapButtons) {
    const DialogTemplate t = test_template();
    DialogHandler plain;
    QtDialogOptions options;
    options.bitmap = [](std::string_view name) {
        QPixmap p(8, 8);
        p.fill(Qt::black);
        return name == "UPARROW" ? p : QPixmap();
    };
    QtDialog d(t, plain, options);
    EXPECT_EQ(static_cast<QLabel*>(d.control_widget(kLabel))->text(), "Name:") << "the mnemonic mark is not shown";
    auto* arrow = static_cast<QPushButton*>(d.control_widget(kArrow));
    EXPECT_FALSE(arrow->icon().isNull());
    EXPECT_TRUE(arrow->text().isEmpty());

    QtDialog without(t, plain, {});
    EXPECT_EQ(static_cast<QPushButton*>(without.control_widget(kArrow))->text(), "UPARROW");
}

// The headless dialog runs the same table (dialog_headless_test.cpp).
TEST(QtDialogActions, NotifyAsTheHeadlessDialogDoes) {
    for (const ActionCase& c : action_cases()) {
        SCOPED_TRACE(c.name);
        const DialogTemplate tmpl = test_template();
        RecordingHandler handler;
        QtDialog d(tmpl, handler, {});
        d.start();
        d.window().show();
        for (const UserAction& a : c.actions) run(d, a);
        std::vector<std::string> expected = init_log();
        expected.insert(expected.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(handler.log, expected);
        EXPECT_EQ(d.ended(), c.ended);
        if (c.ended) {
            EXPECT_EQ(d.result(), c.result);
            EXPECT_FALSE(d.window().isVisible());
        }
    }
}

TEST(QtDialogActions, StateFollowsTheRules) {
    const DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    QtDialog d(tmpl, handler, {});
    d.start();
    d.window().show();

    d.set_checked(kRight, true);
    d.check_radio_button(kSmall, kLarge, kSmall);
    run(d, click(kLarge));
    EXPECT_FALSE(d.is_checked(kSmall));
    EXPECT_TRUE(d.is_checked(kLarge));
    EXPECT_TRUE(d.is_checked(kRight));
    run(d, click(kLarge));
    EXPECT_TRUE(d.is_checked(kLarge)) << "clicking a checked radio button keeps it checked";

    EXPECT_EQ(d.items_selection(kJoint), -1) << "adding to an empty combo box selects nothing";
    EXPECT_EQ(d.item_text(kFiles, 0), "Apple");
    EXPECT_EQ(d.item_text(kFiles, 2), "pear");
    EXPECT_TRUE(d.items_select(kFiles, 1));
    EXPECT_EQ(d.items_insert(kFiles, 0, "zero"), 0);
    EXPECT_EQ(d.items_selection(kFiles), 2);
    EXPECT_EQ(d.items_delete(kFiles, 2), 3);
    EXPECT_EQ(d.items_selection(kFiles), -1);
    EXPECT_EQ(d.items_find(kJoint, -1, "GA"), 2);

    run(d, type(kNotes, "line one and two"));
    EXPECT_EQ(d.text(kNotes), "line one a");
    QTest::keyClick(d.control_widget(kNotes), Qt::Key_Return);
    EXPECT_EQ(d.text(kNotes), "line one a") << "the limit holds for a new line too";
    EXPECT_FALSE(d.ended()) << "Enter in a multi-line edit presses no button";
    run(d, type(kName, "123456789"));
    EXPECT_EQ(d.text(kName), "12345678");
    d.set_text_limit(kName, 3);
    EXPECT_EQ(d.text(kName), "123");

    const std::size_t before = handler.log.size();
    DialogHandler silent;
    QtDialog still(tmpl, silent, {});
    still.start();
    static_cast<QScrollBar*>(still.control_widget(kAcross))->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(still.scroll_pos(kAcross), 0);
    EXPECT_EQ(static_cast<QScrollBar*>(still.control_widget(kAcross))->value(), 0)
        << "the bar does not move unless the program moves it";
    EXPECT_EQ(handler.log.size(), before);

    d.set_meter_range(kMeter, 200);
    d.set_meter_position(kMeter, 50);
    EXPECT_EQ(static_cast<QProgressBar*>(d.control_widget(kMeter))->text(), "25%");
    d.set_meter_range(kMeter, 0);
    EXPECT_EQ(static_cast<QProgressBar*>(d.control_widget(kMeter))->text(), "0%");
}

TEST(QtDialogActions, FocusIsNotifiedOnce) {
    const DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    QtDialog d(tmpl, handler, {});
    d.start();
    d.window().show();
    d.window().activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d.control_widget(kName));
    handler.log.clear();
    d.control_widget(kFiles)->setFocus(Qt::MouseFocusReason);  // the user clicks into the list
    EXPECT_EQ(d.focus(), kFiles);
    d.set_focus(kName);  // from code: notified at once, not again by Qt's focus event
    EXPECT_EQ(QApplication::focusWidget(), d.control_widget(kName));
    EXPECT_EQ(handler.log, (std::vector<std::string>{"command 101 kill-focus", "command 131 set-focus",
                                                     "command 131 kill-focus", "command 101 set-focus"}));
}

TEST(QtDialogFrames, PaintedOncePerInvalidationAndShownEveryTime) {
    const DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    int presented = 0;
    Canvas* shown = nullptr;
    QtDialogOptions options;
    qt_dialog_use_raster_frames(options);
    options.frame_present = [&, present = options.frame_present](Canvas& c, QPainter& p) {
        ++presented;
        shown = &c;
        present(c, p);
    };
    QtDialog d(tmpl, handler, options);
    d.start();
    d.window().show();
    QWidget* frame = d.control_widget(kPicture);
    QPixmap screen(frame->size());
    frame->render(&screen);  // a paint event, whether or not the window is exposed
    EXPECT_EQ(std::count(handler.log.begin(), handler.log.end(), "paint 160"), 1);
    EXPECT_EQ(handler.last_canvas, d.frame_canvas(kPicture));
    EXPECT_EQ(shown, d.frame_canvas(kPicture));
    const int after_first = presented;
    EXPECT_GE(after_first, 1);

    // What the program draws into the frame's canvas is what the frame shows.
    Canvas* canvas = d.frame_canvas(kPicture);
    ASSERT_NE(canvas, nullptr);
    canvas->set_brush(Brush{BrushStyle::Solid, rgb_pack(200, 10, 20)});
    canvas->fill_rect({0, 0, canvas->width(), canvas->height()});
    frame->render(&screen);
    EXPECT_EQ(std::count(handler.log.begin(), handler.log.end(), "paint 160"), 1) << "no paint without invalidation";
    EXPECT_GT(presented, after_first) << "but the canvas is shown again";
    EXPECT_EQ(screen.toImage().pixelColor(5, 5), QColor(200, 10, 20));

    d.invalidate_frame(kPicture);
    frame->render(&screen);
    EXPECT_EQ(std::count(handler.log.begin(), handler.log.end(), "paint 160"), 2);
}

TEST(QtDialogHostTest, ModalAndModeless) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(registry.add(test_template()));
    HeadlessMessageService messages;
    QtDialogHost host(registry, {});

    RecordingHandler handler;
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(open_dialog(host, messages, "TESTDLG", handler), kIdCancel);
    EXPECT_EQ(handler.log.back(), "close");

    EXPECT_EQ(open_dialog(host, messages, "MISSING", handler), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot create dialog box MISSING");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].caption, "FigurantoPRO");

    struct Closer : RecordingHandler {
        bool on_command(Dialog& d, int id, Notify n) override {
            if (id == kIdCancel) d.close();
            return RecordingHandler::on_command(d, id, n);
        }
    } closer;
    Dialog* modeless = open_modeless_dialog(host, messages, "TESTDLG", closer);
    ASSERT_NE(modeless, nullptr);
    auto& qt = static_cast<QtDialog&>(*modeless);
    EXPECT_TRUE(qt.window().isVisible());
    EXPECT_FALSE(qt.window().isModal());
    qt.window().close();  // the title bar's close button is Cancel
    EXPECT_EQ(closer.log.back(), "close");
    EXPECT_FALSE(qt.window().isVisible());
}

// A label drawn over a button (the pane letters of Two View and Four View)
// lets the click through to the button, as a Windows static text does.
TEST(QtDialogActions, AClickOnALabelOverAButtonPressesTheButton) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(program_dialogs_add(registry));
    const DialogTemplate* two = dialog_template_find(registry, "TWOVIEW");
    ASSERT_NE(two, nullptr);
    struct Pressed : DialogHandler {
        std::vector<int> ids;
        bool on_command(Dialog&, int id, Notify n) override {
            if (n == Notify::Clicked) ids.push_back(id);
            return true;
        }
    } handler;
    QtDialog d(*two, handler, {});
    d.window().show();
    QApplication::processEvents();
    for (const auto& [label, pane] : {std::pair{113, 111}, std::pair{114, 112}}) {
        QWidget* letter = d.control_widget(label);
        ASSERT_NE(letter, nullptr);
        const QPoint centre = letter->geometry().center();
        QWidget* under = d.window().childAt(centre);
        ASSERT_EQ(under, d.control_widget(pane)) << "label " << label;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&d.window(), centre));
        ASSERT_FALSE(handler.ids.empty());
        EXPECT_EQ(handler.ids.back(), pane);
    }
}

}  // namespace
}  // namespace fg
