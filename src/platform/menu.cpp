#include "platform/menu.h"

#include <utility>

namespace fg {
namespace {

bool find_in(const std::vector<MenuItem>& items, int id, MenuPath& path) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        path.push_back(static_cast<int>(i));
        const MenuItem& item = items[i];
        if (item.kind != MenuItemKind::Popup && item.id == id) return true;
        if (item.kind == MenuItemKind::Popup && find_in(item.items, id, path)) return true;
        path.pop_back();
    }
    return false;
}

// The item list of the popup at path (the bar for {}); none when the path
// leads nowhere. A template so one walk serves const and non-const menus.
template <class Items>
Items* popup_items(Items& bar, const MenuPath& path) {
    Items* items = &bar;
    for (int i : path) {
        if (i < 0 || i >= static_cast<int>(items->size())) return nullptr;
        auto& item = (*items)[static_cast<std::size_t>(i)];
        if (item.kind != MenuItemKind::Popup) return nullptr;
        items = &item.items;
    }
    return items;
}

template <class Items>
auto item_at(Items& bar, const MenuPath& path) -> decltype(&bar[0]) {
    if (path.empty()) return nullptr;
    Items* items = popup_items(bar, MenuPath(path.begin(), path.end() - 1));
    const int i = path.back();
    if (!items || i < 0 || i >= static_cast<int>(items->size())) return nullptr;
    return &(*items)[static_cast<std::size_t>(i)];
}

void tell(MenuState& menu, MenuChangeKind kind, MenuPath path) {
    if (menu.changed) menu.changed(MenuChange{kind, std::move(path)});
}

template <class Change>
bool change_at(MenuState& menu, const MenuPath& path, Change change) {
    MenuItem* item = item_at(menu.bar, path);
    if (!item) return false;
    change(*item);
    tell(menu, MenuChangeKind::ItemState, path);
    return true;
}

template <class Change>
bool change_by_id(MenuState& menu, int id, Change change) {
    MenuPath path;
    return menu_find(menu, id, path) && change_at(menu, path, change);
}

}  // namespace

MenuItem menu_command(int id, std::string text) {
    MenuItem item;
    item.id = id;
    item.text = std::move(text);
    return item;
}

MenuItem menu_separator(int id) {
    MenuItem item;
    item.kind = MenuItemKind::Separator;
    item.id = id;
    return item;
}

MenuItem menu_popup(std::string text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItemKind::Popup;
    item.text = std::move(text);
    item.items = std::move(items);
    return item;
}

bool menu_find(const MenuState& menu, int id, MenuPath& path) {
    path.clear();
    return find_in(menu.bar, id, path);
}

const MenuItem* menu_item_at(const MenuState& menu, const MenuPath& path) { return item_at(menu.bar, path); }

int menu_item_count(const MenuState& menu, const MenuPath& path) {
    const std::vector<MenuItem>* items = popup_items(menu.bar, path);
    return items ? static_cast<int>(items->size()) : -1;
}

bool menu_enable(MenuState& menu, int id, bool enabled) {
    return change_by_id(menu, id, [&](MenuItem& item) { item.grayed = !enabled; });
}

bool menu_check(MenuState& menu, int id, bool checked) {
    return change_by_id(menu, id, [&](MenuItem& item) { item.checked = checked; });
}

bool menu_set_text(MenuState& menu, int id, std::string_view text) {
    return change_by_id(menu, id, [&](MenuItem& item) { item.text = std::string(text); });
}

bool menu_is_enabled(const MenuState& menu, int id) {
    MenuPath path;
    return menu_find(menu, id, path) && !menu_item_at(menu, path)->grayed;
}

bool menu_is_checked(const MenuState& menu, int id) {
    MenuPath path;
    return menu_find(menu, id, path) && menu_item_at(menu, path)->checked;
}

bool menu_insert_before(MenuState& menu, int before_id, MenuItem item) {
    MenuPath path;
    return menu_find(menu, before_id, path) && menu_insert_at(menu, path, std::move(item));
}

bool menu_remove(MenuState& menu, int id) {
    MenuPath path;
    return menu_find(menu, id, path) && menu_remove_at(menu, path);
}

bool menu_enable_at(MenuState& menu, const MenuPath& path, bool enabled) {
    return change_at(menu, path, [&](MenuItem& item) { item.grayed = !enabled; });
}

bool menu_check_at(MenuState& menu, const MenuPath& path, bool checked) {
    return change_at(menu, path, [&](MenuItem& item) { item.checked = checked; });
}

bool menu_insert_at(MenuState& menu, const MenuPath& path, MenuItem item) {
    if (path.empty()) return false;
    MenuPath popup(path.begin(), path.end() - 1);
    std::vector<MenuItem>* items = popup_items(menu.bar, popup);
    const int i = path.back();
    if (!items || i < 0 || i > static_cast<int>(items->size())) return false;
    items->insert(items->begin() + i, std::move(item));
    tell(menu, MenuChangeKind::Items, std::move(popup));
    return true;
}

bool menu_remove_at(MenuState& menu, const MenuPath& path) {
    if (path.empty()) return false;
    MenuPath popup(path.begin(), path.end() - 1);
    std::vector<MenuItem>* items = popup_items(menu.bar, popup);
    const int i = path.back();
    if (!items || i < 0 || i >= static_cast<int>(items->size())) return false;
    items->erase(items->begin() + i);
    tell(menu, MenuChangeKind::Items, std::move(popup));
    return true;
}

int accelerator_command(const AcceleratorTable& table, int key, unsigned modifiers) {
    for (const Accelerator& a : table)
        if (a.key == key && a.modifiers == modifiers) return a.command;
    return 0;
}

}  // namespace fg
