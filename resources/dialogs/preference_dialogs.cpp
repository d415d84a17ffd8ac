// The modelling preferences of the Tools menu: counts set with a spin edit
// (an edit of three digits and an up and a down arrow), and the planes
// that close the ends of cones, cylinders and partial tori.

#include "resources/dialogs/entry_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;
using namespace entry_ids;
constexpr unsigned kTab = kControlTabStop;
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;
constexpr int kSpinDigits = 3;

void add_spin(DialogTemplate& d, const char* label, int edit, int up, int down, int y) {
    d.controls.push_back(dialog_control(K::Static, -1, label, {8, y + 1, 72, 10}));
    d.controls.push_back(
        dialog_control(K::Edit, edit, "", {82, y, 24, 12}, kFirstInGroup | kControlNumberOnly, kSpinDigits));
    d.controls.push_back(dialog_control(K::BitmapButton, up, "UP", {107, y - 1, 10, 7}, kTab));
    d.controls.push_back(dialog_control(K::BitmapButton, down, "DOWN", {107, y + 6, 10, 7}, kTab));
}

void add_buttons(DialogTemplate& d, int y) {
    d.controls.push_back(dialog_control(K::DefaultPushButton, 1, "OK", {16, y, 44, 14}, kFirstInGroup));
    d.controls.push_back(dialog_control(K::PushButton, 2, "Cancel", {76, y, 44, 14}, kTab));
}

DialogTemplate one_count(const char* name, const char* caption, const char* label) {
    DialogTemplate d;
    d.name = name;
    d.caption = caption;
    d.rect = {0, 0, 136, 56};
    add_spin(d, label, kSpinEdit, kSpinUp, kSpinDown, 10);
    add_buttons(d, 34);
    return d;
}

}  // namespace

DialogTemplate dialog_facetcurves() { return one_count("FACETCURVES", "Facets For Curves", "Facets (3..80):"); }
DialogTemplate dialog_polygonsides() { return one_count("POLYGONSIDES", "Regular Polygon", "Sides (3..80):"); }
DialogTemplate dialog_conesides() { return one_count("CONESIDES", "Cones", "Sides (3..80):"); }

DialogTemplate dialog_surface_density() {
    DialogTemplate d;
    d.name = "SURFACE_DENSITY";
    d.caption = "Surface Density";
    d.rect = {0, 0, 136, 74};
    add_spin(d, "Density u (1..99):", kSpinEdit, kSpinUp, kSpinDown, 10);
    add_spin(d, "Density v (1..99):", kSecondSpinEdit, kSecondSpinUp, kSecondSpinDown, 28);
    add_buttons(d, 52);
    return d;
}

DialogTemplate dialog_plane() {
    DialogTemplate d;
    d.name = "PLANE";
    d.caption = "PLANES";
    d.rect = {0, 0, 136, 62};
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Planes", {8, 4, 120, 36}));
    d.controls.push_back(dialog_control(K::RadioButton, kPlanesFirst, "Both", {14, 14, 50, 10}, kFirstInGroup));
    d.controls.push_back(dialog_control(K::RadioButton, kPlanesFirst + 1, "Top", {70, 14, 50, 10}));
    d.controls.push_back(dialog_control(K::RadioButton, kPlanesFirst + 2, "Bottom", {14, 26, 50, 10}));
    d.controls.push_back(dialog_control(K::RadioButton, kPlanesLast, "None", {70, 26, 50, 10}));
    add_buttons(d, 44);
    return d;
}

}  // namespace fg
