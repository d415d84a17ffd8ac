#pragma once
// The Qt side of menus and accelerators: a QMenuBar kept in step with a
// MenuState, and the accelerator table installed as window shortcuts. Menu
// items and accelerators all call the one dispatch callback with their
// command number.

#include <functional>
#include <vector>

#include "platform/menu.h"

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;
class QWidget;

namespace fg {

using CommandDispatch = std::function<void(int command)>;

// Builds the bar from the menu and follows every change of it until
// destroyed. The menu must outlive the binding.
class QtMenuBinding {
public:
    QtMenuBinding(MenuState& menu, QMenuBar& bar, CommandDispatch dispatch);
    ~QtMenuBinding();
    QtMenuBinding(const QtMenuBinding&) = delete;
    QtMenuBinding& operator=(const QtMenuBinding&) = delete;

    // Told the number of the item the user highlights (0 for a popup).
    std::function<void(int command)> hovered;

    // The action showing the item at path (a popup's menu action); none when
    // the path leads nowhere.
    QAction* action_at(const MenuPath& path) const;

private:
    struct Node {
        QAction* action = nullptr;
        QMenu* menu = nullptr;  // popups
        std::vector<Node> children;
    };

    void rebuild();
    void add_items(const std::vector<MenuItem>& items, QWidget& into, std::vector<Node>& nodes);
    const Node* node_at(const MenuPath& path) const;
    void apply(const MenuPath& path);
    void triggered(int id);

    MenuState& menu_;
    QMenuBar& bar_;
    CommandDispatch dispatch_;
    std::vector<Node> nodes_;
};

// Installs every accelerator as a shortcut of the window; the window owns them.
std::vector<QShortcut*> qt_accelerators_install(QWidget& window, const AcceleratorTable& table,
                                                CommandDispatch dispatch);
// The Qt key of an accelerator key; 0 for one Qt has no key for.
int qt_key_of(int accelerator_key);

}  // namespace fg
