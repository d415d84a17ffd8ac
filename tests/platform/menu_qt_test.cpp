#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include "platform/qt/qt_menu.h"
#include "common/small_menu.h"

namespace fg {
namespace {

using test::small_menu;

struct QtMenuTest : ::testing::Test {
    MenuState menu = small_menu();
    QMenuBar bar;
    std::vector<int> dispatched;
    QtMenuBinding binding{menu, bar, [this](int id) { dispatched.push_back(id); }};
};

TEST_F(QtMenuTest, BarShowsTheModel) {
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0]->text(), "&File");
    QMenu* file = bar.actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(file->actions()[0]->text(), "&New\tCtrl+N");
    EXPECT_TRUE(file->actions()[2]->isSeparator());
    EXPECT_EQ(binding.action_at({1, 1, 0})->text(), "&Frame");
}

TEST_F(QtMenuTest, FollowsGreyingChecksAndInsertions) {
    menu_enable(menu, 11, false);
    EXPECT_FALSE(binding.action_at({0, 1})->isEnabled());
    menu_check(menu, 21, true);
    EXPECT_TRUE(binding.action_at({1, 1, 0})->isChecked());
    EXPECT_FALSE(binding.action_at({1, 1, 1})->isChecked());
    menu_enable_at(menu, {1}, false);
    EXPECT_FALSE(bar.actions()[1]->isEnabled());
    menu_set_text(menu, 20, "&Zoom");
    EXPECT_EQ(binding.action_at({1, 0})->text(), "&Zoom");

    menu_insert_before(menu, 19, menu_command(4301, "&1 a.fgp"));
    menu_insert_before(menu, 19, menu_separator(4300));
    QMenu* file = bar.actions()[0]->menu();
    ASSERT_EQ(file->actions().size(), 6);
    EXPECT_EQ(file->actions()[3]->text(), "&1 a.fgp");
    EXPECT_TRUE(file->actions()[4]->isSeparator());
    EXPECT_FALSE(file->actions()[1]->isEnabled()) << "a rebuilt menu keeps the states";
    menu_remove(menu, 4301);
    menu_remove(menu, 4300);
    EXPECT_EQ(bar.actions()[0]->menu()->actions().size(), 4);
}

TEST_F(QtMenuTest, ItemsDispatchTheirNumber) {
    binding.action_at({0, 0})->trigger();
    menu_check(menu, 22, true);
    binding.action_at({1, 1, 1})->trigger();
    EXPECT_EQ(dispatched, (std::vector<int>{10, 22}));
    EXPECT_TRUE(binding.action_at({1, 1, 1})->isChecked()) << "the model, not Qt, decides the check";

    // A command that rebuilds the very menu it came from.
    MenuState m2 = small_menu();
    QMenuBar bar2;
    QtMenuBinding rebuilding(m2, bar2, [&](int id) {
        dispatched.push_back(id);
        menu_insert_before(m2, 19, menu_command(4301, "&1 a.fgp"));
    });
    rebuilding.action_at({0, 1})->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dispatched.back(), 11);
    EXPECT_EQ(bar2.actions()[0]->menu()->actions().size(), 5);
}

TEST(QtAccelerators, KeysMapToQtKeys) {
    EXPECT_EQ(qt_key_of('a'), Qt::Key_A);
    EXPECT_EQ(qt_key_of('7'), Qt::Key_7);
    EXPECT_EQ(qt_key_of('+'), Qt::Key_Plus);
    EXPECT_EQ(qt_key_of('_'), Qt::Key_Underscore);
    EXPECT_EQ(qt_key_of(kAccelF1 + 2), Qt::Key_F3);
    EXPECT_EQ(qt_key_of(kAccelDelete), Qt::Key_Delete);
    EXPECT_EQ(qt_key_of(0x1fff), 0);
}

TEST(QtAccelerators, ShortcutsDispatchTheirNumber) {
    QWidget window;
    std::vector<int> dispatched;
    const AcceleratorTable table = {
        {'N', kModCtrl, 4000}, {kAccelF1 + 2, 0, 9021}, {kAccelF1 + 3, kModAlt, 4012}, {kAccelDelete, 0, 4035}};
    const auto shortcuts = qt_accelerators_install(window, table, [&](int id) { dispatched.push_back(id); });
    EXPECT_EQ(shortcuts.size(), 4u);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F3);
    QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_N);  // no accelerator
    QTest::keyClick(&window, Qt::Key_Delete);
    EXPECT_EQ(dispatched, (std::vector<int>{4000, 9021, 4012, 4035}));
}

}  // namespace
}  // namespace fg
