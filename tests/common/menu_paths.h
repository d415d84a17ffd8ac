#pragma once
// Menu paths named in texts meant for the user ("File > Open"), checked
// against the program's menu table, so no text sends anyone to an item the
// menu does not have.

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/menu.h"

namespace fg::test {

// A menu text as the user reads it: no mnemonic marks, no shortcut, no dots.
inline std::string menu_plain_text(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    return out;
}

// Every run of capitalised words joined by the separator ("People > Move",
// "People &gt; Information &gt; Size").
inline std::vector<std::string> menu_paths_in(const std::string& text, const std::string& separator) {
    const std::string words = "[A-Z][A-Za-z0-9]*(?: [A-Z0-9][A-Za-z0-9]*)*";
    const std::regex path(words + "(?:" + separator + words + ")+");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// Whether the bar holds the path: each part names an item of the popup the
// part before it opened.
inline bool menu_path_exists(const std::vector<MenuItem>& bar, const std::string& path, const std::string& separator) {
    const std::vector<MenuItem>* items = &bar;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = path.find(separator, from);
        const std::string part = path.substr(from, at == std::string::npos ? std::string::npos : at - from);
        const MenuItem* found = nullptr;
        for (const MenuItem& item : *items)
            if (item.kind != MenuItemKind::Separator && menu_plain_text(item.text) == part) found = &item;
        if (!found) return false;
        if (at == std::string::npos) return true;
        if (found->kind != MenuItemKind::Popup) return false;
        items = &found->items;
        from = at + separator.size();
    }
}

}  // namespace fg::test
