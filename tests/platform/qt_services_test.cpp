#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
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

// A progress window's Cancel takes its click while a long loop polls;
// a button of any other window does not.
TEST(QtInputPoll, OnlyWindowsAnsweringDuringWorkTakeClicksInLongLoops) {
    QtInputPoll input;
    QWidget progress, other;
    progress.setProperty(kAnswersDuringWorkProperty, true);
    auto* cancel = new QPushButton("Cancel", &progress);
    auto* command = new QPushButton("Go", &other);
    progress.show();
    other.show();
    int cancels = 0, commands = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    QObject::connect(command, &QPushButton::clicked, [&] { ++commands; });
    for (QPushButton* b : {cancel, command}) {
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        const QPointF global(b->mapToGlobal(at.toPoint()));
        QApplication::postEvent(
            b, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QApplication::postEvent(
            b, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    input.interrupt_reset();
    EXPECT_FALSE(input.interrupt_requested());  // a left click is no interruption
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(commands, 0);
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
