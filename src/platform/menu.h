#pragma once
// The menu bar as a model, and the accelerator table.
//
// A menu table is a tree of items like a Windows MENU resource: commands
// with a number and a text ("&" before the mnemonic, "\t" before the
// shortcut label), separators (which may carry a number, so they can be
// removed by it) and popups holding further items. MenuState is the live
// menu: items are greyed, checked, renamed, inserted and removed by command
// number or by position (the path of indexes from the bar down), and every
// change is reported to the one listener (the Qt binding keeps the real
// menu bar in step). Accelerators are a separate table from keys to command
// numbers; menu items and accelerators all end in the same dispatch.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

enum class MenuItemKind { Command, Separator, Popup };

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    int id = 0;  // command number (popups: 0)
    std::string text;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> items;  // a popup's items
};

MenuItem menu_command(int id, std::string text);
MenuItem menu_separator(int id = 0);
MenuItem menu_popup(std::string text, std::vector<MenuItem> items);

// Indexes from the menu bar down: {2} is the bar's third popup, {2, 0} the
// first item in it.
using MenuPath = std::vector<int>;

enum class MenuChangeKind {
    ItemState,  // greyed, checked or text of the item at path changed
    Items,      // the items of the popup at path changed (path {} is the bar)
};

struct MenuChange {
    MenuChangeKind kind = MenuChangeKind::ItemState;
    MenuPath path;
};

struct MenuState {
    std::vector<MenuItem> bar;
    // Told of every change; the Qt binding installs it.
    std::function<void(const MenuChange&)> changed;
};

// The first item with the command number, depth first; none when absent.
bool menu_find(const MenuState& menu, int id, MenuPath& path);
const MenuItem* menu_item_at(const MenuState& menu, const MenuPath& path);
// How many items the popup at path holds (the bar for {}); -1 when path is no popup.
int menu_item_count(const MenuState& menu, const MenuPath& path);

// By command number; false when no item has it.
bool menu_enable(MenuState& menu, int id, bool enabled);
bool menu_check(MenuState& menu, int id, bool checked);
bool menu_set_text(MenuState& menu, int id, std::string_view text);
bool menu_is_enabled(const MenuState& menu, int id);
bool menu_is_checked(const MenuState& menu, int id);
// Inserts before the item numbered before_id, in its popup.
bool menu_insert_before(MenuState& menu, int before_id, MenuItem item);
// Removes the first item with the number.
bool menu_remove(MenuState& menu, int id);

// By position; false when the path leads nowhere.
bool menu_enable_at(MenuState& menu, const MenuPath& path, bool enabled);
bool menu_check_at(MenuState& menu, const MenuPath& path, bool checked);
// Inserts so that the item ends up at path; the last index may equal the
// count, which appends.
bool menu_insert_at(MenuState& menu, const MenuPath& path, MenuItem item);
bool menu_remove_at(MenuState& menu, const MenuPath& path);

// Keys of the accelerator table: letters and digits by their upper-case
// character ('A', '7'), other characters by themselves ('+', '-'), and the
// named keys below.
enum AcceleratorKey : int {
    kAccelF1 = 0x1001,  // kAccelF1 + n - 1 is Fn, up to F12
    kAccelUp = 0x1101,
    kAccelDown,
    kAccelLeft,
    kAccelRight,
    kAccelTab,
    kAccelDelete,
    kAccelEscape,
    kAccelEnter,
    kAccelInsert,
    kAccelHome,
    kAccelEnd,
    kAccelPageUp,
    kAccelPageDown,
    kAccelBackspace,
};

enum KeyModifier : unsigned {
    kModShift = 1u << 0,
    kModCtrl = 1u << 1,
    kModAlt = 1u << 2,
};

struct Accelerator {
    int key = 0;
    unsigned modifiers = 0;
    int command = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

// The command of the first entry for key and modifiers; 0 when none.
int accelerator_command(const AcceleratorTable& table, int key, unsigned modifiers);

}  // namespace fg
