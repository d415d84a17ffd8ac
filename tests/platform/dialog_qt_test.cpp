#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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
#include "dialog_contract.h"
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

// Shows the window and makes it the active one, so that the focus moves
// and keys arrive as they do for the user.
void show_active(QWidget& window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Keys go where the user's keyboard goes: to the focused control, else to
// the window.
void press_key(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget();
    QTest::keyClick(target ? target : &window, key);
}

// The Qt dialog acted on through its widgets, as the user would: clicks,
// keys and scroll bar actions.
struct QtBackend {
    using Window = QtDialog;

    static std::unique_ptr<QtDialog> open_with(const DialogTemplate& t, DialogHandler& handler,
                                               const QtDialogOptions& options) {
        auto d = std::make_unique<QtDialog>(t, handler, options);
        d->start();
        show_active(d->window());
        return d;
    }
    static std::unique_ptr<QtDialog> open(const DialogTemplate& t, DialogHandler& handler) {
        return open_with(t, handler, {});
    }
    static std::unique_ptr<QtDialog> open_with_frames(const DialogTemplate& t, DialogHandler& handler) {
        QtDialogOptions options;
        qt_dialog_use_raster_frames(options);
        return open_with(t, handler, options);
    }

    static void act(QtDialog& d, const UserAction& a) {
        switch (a.kind) {
            case UserAction::Enter: press_key(d.window(), Qt::Key_Return); return;
            case UserAction::Escape: press_key(d.window(), Qt::Key_Escape); return;
            case UserAction::CloseBox: d.window().close(); return;
            default: break;
        }
        QWidget* w = d.control_widget(a.id);
        if (!w || !w->isVisible()) return;  // nothing there the user could see
        switch (a.kind) {
            case UserAction::Click:
                // A disabled button ignores the click; a label has nothing to click.
                if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
                break;
            case UserAction::Type: type_into(w, a.text); break;
            case UserAction::Select: select_by_keys(d, w, a.id, a.index); break;
            case UserAction::DoubleClick: {
                auto* list = qobject_cast<QListWidget*>(w);
                if (!list || !list->item(a.index)) break;
                // What the mouse sends: press, release, then the second
                // press as a double click, and its release.
                QWidget* view = list->viewport();
                const QPoint at = list->visualItemRect(list->item(a.index)).center();
                QTest::mousePress(view, Qt::LeftButton, {}, at);
                QTest::mouseRelease(view, Qt::LeftButton, {}, at);
                QTest::mouseDClick(view, Qt::LeftButton, {}, at);
                QTest::mouseRelease(view, Qt::LeftButton, {}, at);
                break;
            }
            case UserAction::Scroll:
                if (auto* bar = qobject_cast<QScrollBar*>(w)) scroll_bar(*bar, a.scroll, a.pos);
                break;
            case UserAction::Focus:
                // A click gives the focus only to a control that takes it.
                if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) w->setFocus(Qt::MouseFocusReason);
                break;
            default: break;
        }
    }

    static std::unique_ptr<DialogHost> host(const DialogTemplateRegistry& templates) {
        return std::make_unique<QtDialogHost>(templates, QtDialogOptions{});
    }
    // The user acts once the modal dialog's own event loop runs.
    static void next_modal(DialogHost&, const UserAction& a) {
        QTimer::singleShot(0, [a] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            if (a.kind == UserAction::CloseBox) {
                modal->close();
                return;
            }
            ASSERT_TRUE(a.kind == UserAction::Enter || a.kind == UserAction::Escape);
            press_key(*modal, a.kind == UserAction::Enter ? Qt::Key_Return : Qt::Key_Escape);
        });
    }

private:
    static void type_into(QWidget* w, const std::string& text) {
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->text().isEmpty()) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QTest::keyClicks(w, QString::fromStdString(text));
    }

    // One arrow key per item, from where the selection is.
    static void select_by_keys(QtDialog& d, QWidget* w, int id, int index) {
        const int current = d.items_selection(id);
        for (int i = current; i < index; ++i) QTest::keyClick(w, Qt::Key_Down);
        for (int i = current; i > index; --i) QTest::keyClick(w, Qt::Key_Up);
    }

    // The thumb is dragged by holding it down and moving it; it is dropped
    // where it is when released.
    static void scroll_bar(QScrollBar& bar, ScrollAction action, int pos) {
        switch (action) {
            case ScrollAction::ThumbTrack:
                bar.setSliderDown(true);
                bar.setSliderPosition(pos);
                break;
            case ScrollAction::ThumbPosition:
                if (!bar.isSliderDown()) {
                    bar.setSliderDown(true);
                    bar.setSliderPosition(pos);
                }
                bar.setSliderDown(false);
                break;
            default: bar.triggerAction(qt_action(action)); break;
        }
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, DialogContract, QtBackend);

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

// The dialog's state after building is in the contract; here, the widgets
// Qt shows for it.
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
        for (const ControlTemplate& c : t.controls) {
            if (c.id == -1) continue;
            SCOPED_TRACE(c.id);
            QWidget* w = d.control_widget(c.id);
            ASSERT_TRUE(widget_fits(c.kind, w));
            const ScreenRect px = dialog_rect_to_pixels(c.rect, base);
            // A combo box's template height holds its drop-down list; the
            // closed box is no higher than its style makes it.
            const int height =
                c.kind == ControlKind::ComboBox ? std::min(rect_height(px), w->sizeHint().height()) : rect_height(px);
            EXPECT_EQ(w->geometry(), QRect(px.left, px.top, rect_width(px), height));
            if (c.kind == ControlKind::ComboBox) {
                EXPECT_LT(height, rect_height(px)) << "the list is not shown closed";
            }
            EXPECT_EQ(w->isEnabled(), !(c.flags & kControlDisabled));
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                EXPECT_EQ(edit->maxLength(), c.text_limit > 0 ? c.text_limit : 32767);
                EXPECT_EQ(edit->isReadOnly(), (c.flags & kControlReadOnly) != 0);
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

TEST(QtDialogActions, AnEndedDialogsWindowIsHidden) {
    for (const ActionCase& c : action_cases()) {
        if (!c.ended) continue;
        SCOPED_TRACE(c.name);
        const DialogTemplate tmpl = test_template();
        RecordingHandler handler;
        const auto d = QtBackend::open(tmpl, handler);
        ASSERT_TRUE(d->window().isVisible());
        for (const UserAction& a : c.actions) QtBackend::act(*d, a);
        EXPECT_TRUE(d->ended());
        EXPECT_FALSE(d->window().isVisible());
    }
}

TEST(QtDialogActions, WidgetsShowWhatTheProgramSet) {
    const DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    const auto d = QtBackend::open(tmpl, handler);

    // A new line in a full multi-line edit is refused like any character.
    QtBackend::act(*d, type(kNotes, "line one and two"));
    QTest::keyClick(d->control_widget(kNotes), Qt::Key_Return);
    EXPECT_EQ(d->text(kNotes), "line one a") << "the limit holds for a new line too";
    EXPECT_FALSE(d->ended());

    auto* across = static_cast<QScrollBar*>(d->control_widget(kAcross));
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(across->value(), 8) << "the bar shows where the handler put it";
    DialogHandler silent;
    const auto still = QtBackend::open(tmpl, silent);
    auto* bar = static_cast<QScrollBar*>(still->control_widget(kAcross));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 0) << "the bar does not move unless the program moves it";

    auto* meter = static_cast<QProgressBar*>(d->control_widget(kMeter));
    d->set_meter_range(kMeter, 200);
    d->set_meter_position(kMeter, 50);
    EXPECT_EQ(meter->text(), "25%");
    d->set_meter_range(kMeter, 0);
    EXPECT_EQ(meter->text(), "0%");
}

TEST(QtDialogActions, FocusFromCodeMovesQtsFocus) {
    const DialogTemplate tmpl = test_template();
    RecordingHandler handler;
    const auto d = QtBackend::open(tmpl, handler);
    ASSERT_EQ(QApplication::focusWidget(), d->control_widget(kName));
    QtBackend::act(*d, focus_on(kFiles));
    EXPECT_EQ(QApplication::focusWidget(), d->control_widget(kFiles));
    d->set_focus(kName);
    EXPECT_EQ(QApplication::focusWidget(), d->control_widget(kName));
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

TEST(QtDialogHostTest, ModelessIsAWindowBesideTheProgramAndItsCloseBoxIsCancel) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(registry.add(test_template()));
    HeadlessMessageService messages;
    QtDialogHost host(registry, {});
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
