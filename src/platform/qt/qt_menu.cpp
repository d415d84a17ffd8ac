#include "platform/qt/qt_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace fg {
namespace {

QString qstr(const std::string& s) { return QString::fromStdString(s); }

void show_state(QAction& action, const MenuItem& item) {
    action.setEnabled(!item.grayed);
    if (item.kind == MenuItemKind::Separator) return;
    action.setText(qstr(item.text));
    // Only a checked item is checkable, so unchecked ones show no empty box.
    action.setCheckable(item.checked);
    action.setChecked(item.checked);
}

}  // namespace

QtMenuBinding::QtMenuBinding(MenuState& menu, QMenuBar& bar, CommandDispatch dispatch)
    : menu_(menu), bar_(bar), dispatch_(std::move(dispatch)) {
    rebuild();
    menu_.changed = [this](const MenuChange& change) {
        if (change.kind == MenuChangeKind::Items)
            rebuild();
        else
            apply(change.path);
    };
}

QtMenuBinding::~QtMenuBinding() { menu_.changed = nullptr; }

void QtMenuBinding::rebuild() {
    // The old menus may be the very ones whose item is being handled (a
    // recent-file command rebuilding the File menu), so they go later.
    bar_.clear();
    for (Node& n : nodes_) {
        if (n.menu)
            n.menu->deleteLater();
        else
            n.action->deleteLater();
    }
    nodes_.clear();
    add_items(menu_.bar, bar_, nodes_);
}

void QtMenuBinding::add_items(const std::vector<MenuItem>& items, QWidget& into, std::vector<Node>& nodes) {
    for (const MenuItem& item : items) {
        Node node;
        if (item.kind == MenuItemKind::Popup) {
            node.menu = new QMenu(qstr(item.text), &into);
            node.action = node.menu->menuAction();
            // Status-line help follows the highlighted item; popups have no number.
            QObject::connect(node.menu, &QMenu::hovered, node.menu, [this](QAction* action) {
                if (hovered) hovered(action->data().toInt());
            });
            add_items(item.items, *node.menu, node.children);
        } else {
            node.action = new QAction(&into);
            if (item.kind == MenuItemKind::Separator) {
                node.action->setSeparator(true);
            } else {
                const int id = item.id;
                node.action->setData(id);
                QObject::connect(node.action, &QAction::triggered, node.action, [this, id] { triggered(id); });
            }
        }
        show_state(*node.action, item);
        into.addAction(node.action);
        nodes.push_back(std::move(node));
    }
}

const QtMenuBinding::Node* QtMenuBinding::node_at(const MenuPath& path) const {
    const std::vector<Node>* nodes = &nodes_;
    const Node* node = nullptr;
    for (int i : path) {
        if (i < 0 || i >= static_cast<int>(nodes->size())) return nullptr;
        node = &(*nodes)[static_cast<std::size_t>(i)];
        nodes = &node->children;
    }
    return node;
}

QAction* QtMenuBinding::action_at(const MenuPath& path) const {
    const Node* node = node_at(path);
    return node ? node->action : nullptr;
}

void QtMenuBinding::apply(const MenuPath& path) {
    const Node* node = node_at(path);
    const MenuItem* item = menu_item_at(menu_, path);
    if (node && item) show_state(*node->action, *item);
}

void QtMenuBinding::triggered(int id) {
    dispatch_(id);
    // Qt flipped the check of a checkable action by itself; the model says
    // what it really is.
    MenuPath path;
    if (menu_find(menu_, id, path)) apply(path);
}

int qt_key_of(int key) {
    if (key >= kAccelF1 && key < kAccelF1 + 12) return Qt::Key_F1 + (key - kAccelF1);
    switch (key) {
        case kAccelUp: return Qt::Key_Up;
        case kAccelDown: return Qt::Key_Down;
        case kAccelLeft: return Qt::Key_Left;
        case kAccelRight: return Qt::Key_Right;
        case kAccelTab: return Qt::Key_Tab;
        case kAccelDelete: return Qt::Key_Delete;
        case kAccelEscape: return Qt::Key_Escape;
        case kAccelEnter: return Qt::Key_Return;
        case kAccelInsert: return Qt::Key_Insert;
        case kAccelHome: return Qt::Key_Home;
        case kAccelEnd: return Qt::Key_End;
        case kAccelPageUp: return Qt::Key_PageUp;
        case kAccelPageDown: return Qt::Key_PageDown;
        case kAccelBackspace: return Qt::Key_Backspace;
        default: break;
    }
    // Printable characters: Qt names them by their upper-case code.
    if (key > 0x20 && key < 0x7f) return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return 0;
}

std::vector<QShortcut*> qt_accelerators_install(QWidget& window, const AcceleratorTable& table,
                                                CommandDispatch dispatch) {
    std::vector<QShortcut*> shortcuts;
    for (const Accelerator& a : table) {
        const int key = qt_key_of(a.key);
        if (!key) continue;
        Qt::KeyboardModifiers mods;
        if (a.modifiers & kModShift) mods |= Qt::ShiftModifier;
        if (a.modifiers & kModCtrl) mods |= Qt::ControlModifier;
        if (a.modifiers & kModAlt) mods |= Qt::AltModifier;
        auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key))), &window);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = a.command;
        QObject::connect(shortcut, &QShortcut::activated, &window, [dispatch, command] { dispatch(command); });
        shortcuts.push_back(shortcut);
    }
    return shortcuts;
}

}  // namespace fg
