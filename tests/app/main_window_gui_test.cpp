// The real main window under Qt's offscreen platform, with scripted
// services so no box waits for a user.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <set>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/shell.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/surface_widget.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/menus/generic_menu.h"
#include "../render/scene.h"
#include "view/view.h"
#include "menu_walk.h"

namespace fg {
namespace {

enum class CloseBy { Key, MouseButton };

// What the full-screen picture window looked like while it was up.
struct FullScreenSeen {
    bool found = false;
    bool full_screen = false;
    bool frameless = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QImage shot;
};

// The picture window is modal: it is the one taking input while it shows.
// Ends it as a user would, after noting what it looked like.
FullScreenSeen close_full_screen(CloseBy how) {
    FullScreenSeen seen;
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return seen;
    seen.found = true;
    seen.full_screen = w->isFullScreen();
    seen.frameless = (w->windowFlags() & Qt::FramelessWindowHint) != 0;
    seen.cursor = w->cursor().shape();
    seen.shot = w->grab().toImage();
    if (how == CloseBy::Key)
        QTest::keyClick(w, Qt::Key_Space);
    else
        QTest::mouseClick(w, Qt::RightButton);
    return seen;
}

struct MainWindowGui : ::testing::Test {
    DialogTemplateRegistry templates;
    HeadlessPlatform headless{templates};
    QtMainWindow window;
    AppContext app{headless.platform(), window, templates, ShellOptions{0, {}}};
    std::vector<int> dispatched;

    void SetUp() override {
        ASSERT_TRUE(program_dialogs_add(templates));
        app.picture_source = [](const std::string&) { return bitmap_make(28, 26, rgb_pack(192, 192, 192)); };
        window.attach_menu(app.menu, app.accelerators);
        window.events.command = [this](int id) {
            dispatched.push_back(id);
            const Command c{id};
            test::escape_its_dialog(headless, c);
            if (c == Command::ViewPicture) QTimer::singleShot(0, [] { close_full_screen(CloseBy::Key); });
            if (c != Command::Exit) dispatch_command(app, c);
        };
        window.events.resized = [this](int w, int h) { shell_layout(app, w, h); };
        window.events.close_request = [this] { return shell_close(app); };
        shell_start(app, "");
        window.resize(900, 640);
        window.show();
        QApplication::processEvents();
    }

    static void collect_actions(const QList<QAction*>& actions, std::vector<QAction*>& out) {
        for (QAction* a : actions) {
            if (a->menu())
                collect_actions(a->menu()->actions(), out);
            else if (!a->isSeparator())
                out.push_back(a);
        }
    }
};

TEST_F(MainWindowGui, TheWindowShowsThePaletteViewAndStatusLine) {
    EXPECT_EQ(window.windowTitle(), "FigurantoPRO - Radoz Ivuririr Adadiz");
    SurfaceWidget* palette = window.surface_widget(app.palette_surface);
    SurfaceWidget* view = window.surface_widget(*app.views.list[0]->surface);
    SurfaceWidget* status = window.surface_widget(app.status_surface);
    ASSERT_TRUE(palette && view && status);
    EXPECT_EQ(palette->x(), 0);
    EXPECT_EQ(palette->width(), 56);
    EXPECT_EQ(view->x(), 56);
    EXPECT_EQ(view->width(), window.client_area()->width() - 56);
    EXPECT_EQ(status->geometry().bottom() + 1, window.client_area()->height());
    EXPECT_EQ(window.menuBar()->actions().size(), 9);
}

TEST_F(MainWindowGui, EveryMenuItemAndAcceleratorReachesTheDispatcher) {
    std::vector<QAction*> actions;
    collect_actions(window.menuBar()->actions(), actions);
    ASSERT_GT(actions.size(), 150u);
    std::set<int> expected;
    for (QAction* a : actions) {
        expected.insert(a->data().toInt());
        a->setEnabled(true);  // greyed items are still wired
        a->trigger();
    }
    EXPECT_EQ(std::set<int>(dispatched.begin(), dispatched.end()), expected);

    dispatched.clear();
    const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
    EXPECT_EQ(static_cast<std::size_t>(shortcuts.size()), app.accelerators.size());
    for (QShortcut* s : shortcuts) emit s->activated();
    std::set<int> accelerators;
    for (const Accelerator& a : app.accelerators) accelerators.insert(a.command);
    EXPECT_EQ(std::set<int>(dispatched.begin(), dispatched.end()), accelerators);
}

TEST_F(MainWindowGui, EveryPaletteButtonCanBeClicked) {
    SurfaceWidget* palette = window.surface_widget(app.palette_surface);
    ASSERT_NE(palette, nullptr);
    // The dimension button opens DIMENSION and the add-figure button the
    // body selection, in that order: cancel both.
    headless.dialogs.push_script([](HeadlessDialog& d) { d.press_escape(); });
    headless.dialogs.push_script([](HeadlessDialog& d) { d.press_escape(); });
    for (PaletteButton b : palette_buttons()) {
        const ScreenRect r = palette_button_rect(app.palette_layout, b);
        QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    QApplication::processEvents();
    // The last tool button clicked (Select) is the pressed one of its group.
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Select));
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::Rotate));
    EXPECT_EQ(app.tool.current, kToolSelect);
}

TEST_F(MainWindowGui, ClosesCleanlyWhenTheDrawingIsUnchanged) {
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(headless.messages.shown.empty());
}

TEST_F(MainWindowGui, StaysOpenWhenTheSaveQuestionIsCancelled) {
    app.drawing.modified = true;
    headless.messages.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    app.drawing.modified = false;
}

TEST_F(MainWindowGui, AFigureInFourViewsIsPaintedInEachWindow) {
    test::add_block_figure(app.drawing, 0, 1);
    test::add_box(app.drawing, ObjectType::Solid, {16, 0, -6}, {30, 30, 6}, rgb_pack(0, 128, 0));
    dispatch_command(app, Command::ShadeQuick);  // Quick Shade
    palette_click(app, PaletteButton::FourViews);
    QApplication::processEvents();
    ASSERT_EQ(view_count(app.views), 4);
    for (auto& v : app.views.list) {
        SurfaceWidget* widget = window.surface_widget(*v->surface);
        ASSERT_TRUE(widget);
        const QImage shot = widget->grab().toImage();
        bool painted = false;
        for (int y = 0; y < shot.height() && !painted; ++y)
            for (int x = 0; x < shot.width() && !painted; ++x) painted = (shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_TRUE(painted) << view_name(*v);
    }
    // For a look: the whole window as the user sees it.
    window.grab().save(QString::fromUtf8(FIGURANTO_SCREENSHOT_DIR "/main_window_four_views.png"));
}

TEST_F(MainWindowGui, TheFullScreenPictureHidesTheCursorUntilAKeyOrButton) {
    for (CloseBy how : {CloseBy::Key, CloseBy::MouseButton}) {
        Bitmap picture = bitmap_make(40, 30, rgb_pack(255, 0, 0));
        FullScreenSeen seen;
        QTimer::singleShot(0, [&] { seen = close_full_screen(how); });
        window.main_window_show_full_screen(picture);
        ASSERT_TRUE(seen.found);
        EXPECT_TRUE(seen.full_screen);
        EXPECT_TRUE(seen.frameless);
        EXPECT_EQ(seen.cursor, Qt::BlankCursor);
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(seen.shot.size(), screen->geometry().size());
        const QPoint middle = seen.shot.rect().center();
        EXPECT_EQ(seen.shot.pixel(middle) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(seen.shot.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        // Gone again: nothing modal left, the main window takes input.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace fg
