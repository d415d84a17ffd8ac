#include "platform/dialog_template.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace fg {

ControlTemplate dialog_control(ControlKind kind, int id, std::string text, DialogRect rect, unsigned flags,
                               int text_limit) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.rect = rect;
    c.flags = flags;
    c.text_limit = text_limit;
    return c;
}
namespace {

// a * b / c rounded half away from zero, as the Windows MulDiv.
int mul_div(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long q = p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
    return static_cast<int>(q);
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

int dialog_x_to_pixels(int x, const DialogBaseUnits& base) { return mul_div(x, base.width, 4); }
int dialog_y_to_pixels(int y, const DialogBaseUnits& base) { return mul_div(y, base.height, 8); }

ScreenRect dialog_rect_to_pixels(const DialogRect& rect, const DialogBaseUnits& base) {
    // The far edges are converted from x + width, as MapDialogRect does, so
    // neighbouring controls share their edges exactly.
    return {dialog_x_to_pixels(rect.x, base), dialog_y_to_pixels(rect.y, base),
            dialog_x_to_pixels(rect.x + rect.width, base), dialog_y_to_pixels(rect.y + rect.height, base)};
}

const ControlTemplate* dialog_control(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& c : dialog.controls)
        if (c.id == id) return &c;
    return nullptr;
}

bool control_is_button(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton ||
           kind == ControlKind::BitmapButton;
}

std::vector<int> radio_group_of(const DialogTemplate& dialog, int id) {
    const auto& cs = dialog.controls;
    const auto it = std::find_if(cs.begin(), cs.end(), [id](const ControlTemplate& c) { return c.id == id; });
    if (it == cs.end() || it->kind != ControlKind::RadioButton) return {};
    auto first = it;
    while (first != cs.begin() && !(first->flags & kControlGroupStart)) --first;
    std::vector<int> group;
    for (auto c = first; c != cs.end(); ++c) {
        if (c != first && (c->flags & kControlGroupStart)) break;
        if (c->kind == ControlKind::RadioButton) group.push_back(c->id);
    }
    return group;
}

int dialog_default_button(const DialogTemplate& dialog) {
    for (const ControlTemplate& c : dialog.controls)
        if (c.kind == ControlKind::DefaultPushButton) return c.id;
    return 1;
}

std::vector<std::string> dialog_template_check(const DialogTemplate& dialog) {
    std::vector<std::string> faults;
    if (dialog.name.empty()) faults.push_back("the template has no name");
    if (dialog.rect.width <= 0 || dialog.rect.height <= 0) faults.push_back(dialog.name + ": the dialog has no size");
    std::set<int> ids;
    for (const ControlTemplate& c : dialog.controls) {
        const std::string who = dialog.name + ": control " + std::to_string(c.id);
        if (c.id != -1 && !ids.insert(c.id).second) faults.push_back(who + " is numbered twice");
        if (c.id == -1 && c.kind != ControlKind::Static && c.kind != ControlKind::GroupBox)
            faults.push_back(who + " needs a number of its own");
        const DialogRect& r = c.rect;
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > dialog.rect.width ||
            r.y + r.height > dialog.rect.height)
            faults.push_back(who + " lies outside the dialog");
        if (c.text_limit < 0) faults.push_back(who + " has a negative text limit");
    }
    return faults;
}

bool DialogTemplateRegistry::add(DialogTemplate dialog) {
    if (!dialog_template_check(dialog).empty() || dialog_template_find(*this, dialog.name)) return false;
    templates_.push_back(std::move(dialog));
    return true;
}

const DialogTemplate* dialog_template_find(const DialogTemplateRegistry& registry, std::string_view name) {
    for (const DialogTemplate& t : registry.all())
        if (same_name(t.name, name)) return &t;
    return nullptr;
}

}  // namespace fg
