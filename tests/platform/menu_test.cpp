#include <gtest/gtest.h>

#include "platform/menu.h"
#include "common/small_menu.h"

namespace fg {
namespace {

using test::small_menu;

TEST(Menu, FindAndPositions) {
    const MenuState m = small_menu();
    MenuPath path;
    ASSERT_TRUE(menu_find(m, 22, path));
    EXPECT_EQ(path, (MenuPath{1, 1, 1}));
    EXPECT_EQ(menu_item_at(m, path)->text, "&Quick");
    EXPECT_FALSE(menu_find(m, 99, path));
    EXPECT_EQ(menu_item_count(m, {}), 2);
    EXPECT_EQ(menu_item_count(m, {1, 1}), 2);
    EXPECT_EQ(menu_item_count(m, {0, 0}), -1) << "a command is no popup";
    EXPECT_EQ(menu_item_at(m, {5}), nullptr);
    EXPECT_EQ(menu_item_at(m, {}), nullptr);
}

TEST(Menu, GreyAndCheckByNumberAndByPosition) {
    MenuState m = small_menu();
    std::vector<MenuChange> changes;
    m.changed = [&](const MenuChange& c) { changes.push_back(c); };

    EXPECT_TRUE(menu_enable(m, 11, false));
    EXPECT_FALSE(menu_is_enabled(m, 11));
    EXPECT_TRUE(menu_check(m, 21, true));
    EXPECT_TRUE(menu_is_checked(m, 21));
    EXPECT_FALSE(menu_is_checked(m, 22));
    EXPECT_FALSE(menu_enable(m, 99, false));

    EXPECT_TRUE(menu_enable_at(m, {1}, false));  // the whole View menu
    EXPECT_TRUE(menu_item_at(m, {1})->grayed);
    EXPECT_TRUE(menu_is_enabled(m, 20)) << "greying a popup leaves its items as they were";
    EXPECT_TRUE(menu_check_at(m, {1, 1, 1}, true));
    EXPECT_TRUE(menu_is_checked(m, 22));
    EXPECT_FALSE(menu_enable_at(m, {1, 7}, false));
    EXPECT_FALSE(menu_check_at(m, {0, 0, 0}, true));

    EXPECT_TRUE(menu_set_text(m, 20, "&Zoom Window"));
    EXPECT_EQ(menu_item_at(m, {1, 0})->text, "&Zoom Window");

    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].kind, MenuChangeKind::ItemState);
    EXPECT_EQ(changes[0].path, (MenuPath{0, 1}));
    EXPECT_EQ(changes[2].path, (MenuPath{1}));
}

TEST(Menu, InsertAndRemoveRecentFileSlots) {
    MenuState m = small_menu();
    std::vector<MenuChange> changes;
    m.changed = [&](const MenuChange& c) { changes.push_back(c); };

    EXPECT_TRUE(menu_insert_before(m, 19, menu_command(4301, "&1 a.fgp")));
    EXPECT_TRUE(menu_insert_before(m, 19, menu_command(4302, "&2 b.fgp")));
    EXPECT_TRUE(menu_insert_before(m, 19, menu_separator(4300)));
    EXPECT_EQ(menu_item_count(m, {0}), 7);
    MenuPath path;
    ASSERT_TRUE(menu_find(m, 4300, path)) << "a separator can be found by its number";
    EXPECT_EQ(path, (MenuPath{0, 5}));
    EXPECT_EQ(menu_item_at(m, {0, 6})->id, 19);
    EXPECT_EQ(changes.back().kind, MenuChangeKind::Items);
    EXPECT_EQ(changes.back().path, (MenuPath{0}));

    for (int id : {4301, 4302, 4300}) EXPECT_TRUE(menu_remove(m, id));
    EXPECT_FALSE(menu_remove(m, 4301));
    EXPECT_EQ(menu_item_count(m, {0}), 4);

    EXPECT_TRUE(menu_insert_at(m, {1, 1, 2}, menu_command(23, "&Best")));  // append to Shade
    EXPECT_EQ(menu_item_at(m, {1, 1, 2})->id, 23);
    EXPECT_FALSE(menu_insert_at(m, {1, 1, 4}, menu_command(24, "x")));
    EXPECT_TRUE(menu_insert_at(m, {2}, menu_popup("&Help", {menu_command(30, "&About")})));
    EXPECT_EQ(changes.back().path, MenuPath{}) << "the bar itself changed";
    EXPECT_TRUE(menu_remove_at(m, {1, 1}));
    EXPECT_FALSE(menu_find(m, 21, path)) << "a removed popup takes its items with it";
    EXPECT_FALSE(menu_remove_at(m, {}));
}

TEST(Accelerators, KeyAndModifiersGiveTheCommand) {
    const AcceleratorTable table = {
        {'N', kModCtrl, 4000}, {kAccelF1 + 2, 0, 9021}, {kAccelF1 + 3, kModAlt, 4012},
        {'+', 0, 4033},        {'=', 0, 4033},          {kAccelEscape, 0, 9006},
    };
    EXPECT_EQ(accelerator_command(table, 'N', kModCtrl), 4000);
    EXPECT_EQ(accelerator_command(table, 'N', 0), 0);
    EXPECT_EQ(accelerator_command(table, 'N', kModCtrl | kModShift), 0);
    EXPECT_EQ(accelerator_command(table, kAccelF1 + 2, 0), 9021);
    EXPECT_EQ(accelerator_command(table, kAccelF1 + 3, kModAlt), 4012);
    EXPECT_EQ(accelerator_command(table, '=', 0), 4033);
    EXPECT_EQ(accelerator_command(table, kAccelEscape, 0), 9006);
}

}  // namespace
}  // namespace fg
