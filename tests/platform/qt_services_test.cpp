#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_services.h"

namespace fg {
namespace {

// Runs action on the modal dialog that is about to open, from the event loop.
template <class F>
void when_modal_opens(F action) {
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) action(modal);
    });
}

TEST(QtMessageService, ShowsTheTextAndReturnsTheButtonPressed) {
    QtMessageService messages(nullptr);
    QString seen_text, seen_caption;
    when_modal_opens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen_text = box->text();
        seen_caption = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    const MessageAnswer a = messages.message_show(
        {"FigurantoPRO", "Save changes?", MessageButtons::YesNoCancel, MessageIcon::Question, false});
    EXPECT_EQ(a, MessageAnswer::No);
    EXPECT_EQ(seen_text, "Save changes?");
    EXPECT_EQ(seen_caption, "FigurantoPRO");
}

TEST(QtMessageService, EscapeCancelsWhereThereIsACancelButton) {
    QtMessageService messages(nullptr);
    when_modal_opens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(messages.message_show({"FigurantoPRO", "Replace?", MessageButtons::OkCancel, MessageIcon::Warning, true}),
              MessageAnswer::Cancel);
}

TEST(QtFileDialogs, ReturnsTheChosenFileAndFilter) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_qtfd_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "room.fgw") << "x";
    QtFileDialogs files(nullptr);
    QStringList offered;
    when_modal_opens([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        dialog->selectNameFilter(offered.value(1));
        dialog->selectFile(QString::fromStdString((dir / "room.fgw").string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    FileDialogRequest request;
    request.filters = {{"FigurantoPRO Files (*.fgp;*.fgw)", {"*.fgp", "*.fgw"}}, {"All Files", {"*"}}};
    request.directory = dir;
    const FileDialogResult r = files.file_dialog_run(request);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.path.filename(), "room.fgw");
    EXPECT_EQ(r.filter_index, 1);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], "FigurantoPRO Files (*.fgp *.fgw)");  // patterns Qt can read
}

TEST(QtColorDialog, CancelKeepsNoColourButCustomColoursComeBack) {
    QtColorDialog colors(nullptr);
    CustomColors custom{};
    custom[3] = 0x00112233;
    when_modal_opens([](QWidget* w) {
        QColorDialog::setCustomColor(5, QColor(10, 20, 30));
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(colors.color_choose(0x000000FF, custom).has_value());
    EXPECT_EQ(custom[3], 0x00112233u);
    EXPECT_EQ(custom[5], 0x001E140Au);  // red in the low byte
}

TEST(QtTimers, FireOnTheEventLoopUntilStopped) {
    QtTimers timers;
    int ticks = 0;
    timers.timer_start(7, 0, [&] {
        if (++ticks == 3) timers.timer_stop(7);
    });
    for (int i = 0; i < 50 && timers.timer_running(7); ++i) QApplication::processEvents();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timers.timer_running(7));
}

TEST(QtInputPoll, LatchesEscapeAndSwallowsInputDuringLongLoops) {
    QtInputPoll input;
    QLineEdit edit;
    edit.show();
    input.interrupt_reset();
    EXPECT_FALSE(input.interrupt_requested());

    // A key typed while a loop polls reaches no widget, but Escape is latched.
    QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_TRUE(input.interrupt_requested());  // released again, but pressed since the reset
    EXPECT_TRUE(edit.text().isEmpty());
    input.interrupt_reset();
    EXPECT_FALSE(input.interrupt_requested());

    // Outside a poll, input reaches the widgets as usual.
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(&edit, &b);
    EXPECT_EQ(edit.text(), "b");
}

TEST(QtInputPoll, DiscardsPendingKeysOnly) {
    QtInputPoll input;
    QLineEdit edit;
    edit.show();
    // Keys typed during a long operation, still waiting when its question comes.
    QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y"));
    QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, "y"));
    QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    int timer_ticks = 0;
    QTimer::singleShot(0, [&] { ++timer_ticks; });
    input.discard_key_messages();
    QApplication::processEvents();
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(timer_ticks, 1);  // other pending work still runs

    // Afterwards keys reach the widgets again.
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(&edit, &b);
    EXPECT_EQ(edit.text(), "b");
}

// A click posted onto a button, as the window system delivers it.
void post_click(QWidget* button) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                    Qt::NoButton, Qt::NoModifier));
}

struct CountsCommands : DialogHandler {
    int cancels = 0;
    bool on_command(Dialog&, int id, Notify) override {
        cancels += id == kIdCancel;
        return true;
    }
};

// The cancel window of a print job: its clicks pass the polls that swallow
// every other input, and it stays usable while the main window is disabled.
TEST(QtInputPoll, LetsThePassedWindowsInputThrough) {
    DialogTemplateRegistry templates;
    DialogTemplate t;
    t.name = "JOB";
    t.rect = {0, 0, 120, 50};
    t.controls = {dialog_control(ControlKind::DefaultPushButton, kIdCancel, "Cancel", {36, 20, 48, 14})};
    ASSERT_TRUE(templates.add(t));
    QtMainWindow main;
    main.menuBar();  // made by attach_menu in the program
    main.show();
    QtDialogOptions options;
    options.parent = &main;
    QtDialogHost host(templates, options);
    CountsCommands handler;
    Dialog* job = host.open_modeless(*dialog_template_find(templates, "JOB"), handler);
    ASSERT_NE(job, nullptr);
    QWidget* cancel = static_cast<QtDialog*>(job)->control_widget(kIdCancel);
    ASSERT_NE(cancel, nullptr);
    QLineEdit other;
    other.show();

    main.main_window_set_enabled(false);
    EXPECT_FALSE(main.main_window_enabled());
    EXPECT_FALSE(main.menuBar()->isEnabled());
    EXPECT_FALSE(main.client_area()->isEnabled());
    EXPECT_TRUE(job->window_enabled()) << "the job's own window stays usable";
    EXPECT_TRUE(cancel->isEnabled());

    QtInputPoll input;
    post_click(cancel);
    input.process_pending_events();
    EXPECT_EQ(handler.cancels, 0) << "swallowed like all input during a poll";

    input.poll_pass_window(job);
    post_click(cancel);
    QApplication::postEvent(&other, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    input.process_pending_events();
    EXPECT_EQ(handler.cancels, 1);
    EXPECT_TRUE(other.text().isEmpty()) << "other windows' input is still swallowed";

    input.poll_pass_window(nullptr);
    post_click(cancel);
    input.process_pending_events();
    EXPECT_EQ(handler.cancels, 1);

    main.main_window_set_enabled(true);
    EXPECT_TRUE(main.menuBar()->isEnabled());
    job->close();
}

TEST(QtInputPoll, RightButtonHeldInterrupts) {
    QtInputPoll input;
    QWidget w;
    w.show();
    QTest::mousePress(&w, Qt::RightButton);
    input.interrupt_reset();
    EXPECT_TRUE(input.interrupt_requested());  // still held
    QTest::mouseRelease(&w, Qt::RightButton);
    input.interrupt_reset();
    EXPECT_FALSE(input.interrupt_requested());
}

TEST(QtHelp, ShowsAPageOnceAndRefusesMissingOnes) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_qthelp_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "niosh.html") << "<html><head><title>Lifting equation</title></head><body>"
                                         "<h1 id='hm'>Horizontal multiplier</h1></body></html>";
    QtHelp help(dir);
    EXPECT_TRUE(help.help_show("NIOSH.HLP", ""));
    EXPECT_TRUE(help.help_show("NIOSH.HLP", "hm"));  // same window, new topic
    ASSERT_EQ(help.help_windows().size(), 1u);
    EXPECT_EQ(help.help_windows()[0]->windowTitle(), "Lifting equation");
    EXPECT_TRUE(help.help_windows()[0]->toPlainText().contains("Horizontal multiplier"));
    EXPECT_FALSE(help.help_show("BODYINFO.HLP", ""));
    help.help_close_all();
    QApplication::processEvents();
    EXPECT_TRUE(help.help_windows().empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg
