/*
 * Looks up pictures and cursors by name and calls the matching painter on each request; nothing is
 * cached here. Numbered palette names are parsed, other names are compared one by one, and
 * whatever is left goes to the recording button painter, whose empty result doubles as the answer
 * for an unknown name. The name lists are separate from these comparisons, so a new picture needs
 * an entry in both.
 */
#include "resources/pictures/pictures.h"

#include <array>
#include <string>

#include "resources/pictures/picture_painters.h"

namespace fg {

namespace {

// The palette faces "FGICON1" ... "FGICON42" (no 40: button 140 shows "SELECT").
constexpr std::array<std::string_view, 41> kIconNames = {
    "FGICON1",  "FGICON2",  "FGICON3",  "FGICON4",  "FGICON5",  "FGICON6",  "FGICON7",  "FGICON8",  "FGICON9",
    "FGICON10", "FGICON11", "FGICON12", "FGICON13", "FGICON14", "FGICON15", "FGICON16", "FGICON17", "FGICON18",
    "FGICON19", "FGICON20", "FGICON21", "FGICON22", "FGICON23", "FGICON24", "FGICON25", "FGICON26", "FGICON27",
    "FGICON28", "FGICON29", "FGICON30", "FGICON31", "FGICON32", "FGICON33", "FGICON34", "FGICON35", "FGICON36",
    "FGICON37", "FGICON38", "FGICON39", "FGICON41", "FGICON42"};

// The array size must match the entries: with too few, the rest would be listed as empty names.
constexpr std::array<std::string_view, 15> kOtherNames = {
    "SELECT", "FGWIN", "FGWIN16", "FGPLOGO", "GOODBYE",  "DEVERI",   "CAMERA", "LIGHT",
    "UP",     "DOWN",  "ANIARROW", "ANI_ESC", "ANIMINUS", "ANIRETUR", "ANITIME"};

// The number of "FGICON<n>" when the name is exactly that (no sign, no
// leading zero), else 0.
int icon_number(std::string_view name) {
    constexpr std::string_view prefix = "FGICON";
    // substr clamps its length, so a name shorter than the prefix simply compares unequal.
    if (name.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return 0;
        // "FGICON42" gives 4, then 4 * 10 + 2 = 42.
        n = n * 10 + (ch - '0');
    }
    return n;
}

}  // namespace

std::optional<Bitmap> picture_find(std::string_view name) {
    // A well-formed number without a face, such as 40, ends here with the painter's empty result.
    if (const int n = icon_number(name); n > 0) return paint_palette_icon(n);
    if (name == "SELECT") return paint_select_icon();
    if (name == "FGWIN") return paint_window_icon(32);
    if (name == "FGWIN16") return paint_window_icon(16);
    if (name == "FGPLOGO") return paint_startup_picture();
    if (name == "GOODBYE") return paint_goodbye_picture();
    if (name == "DEVERI") return paint_about_picture();
    if (name == "CAMERA") return paint_camera_marker();
    if (name == "LIGHT") return paint_light_marker();
    if (name == "UP") return paint_spin_arrow(true);
    if (name == "DOWN") return paint_spin_arrow(false);
    return paint_recording_button(name);
}

std::vector<std::string_view> picture_names() {
    std::vector<std::string_view> names(kIconNames.begin(), kIconNames.end());
    // Palette names come first; the views point at string literals, so they outlive the vector.
    names.insert(names.end(), kOtherNames.begin(), kOtherNames.end());
    return names;
}

std::optional<CursorPicture> cursor_picture_find(std::string_view name) {
    if (name == "PENCILCUR") return paint_pencil_cursor();
    if (name == "CAMERACUR") return paint_camera_cursor();
    if (name == "LIGHTCUR") return paint_light_cursor();
    return std::nullopt;
}

std::vector<std::string_view> cursor_picture_names() { return {"PENCILCUR", "CAMERACUR", "LIGHTCUR"}; }

}  // namespace fg
