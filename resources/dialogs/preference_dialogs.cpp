// The modelling preferences of the Tools menu: counts set with a spin edit
// (an edit of three digits and an up and a down arrow), and the planes
// that close the ends of cones, cylinders and partial tori.

#include "resources/dialogs/count_dialog_parts.h"
#include "resources/dialogs/entry_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;
using namespace entry_ids;
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;

DialogTemplate one_count(const char* name, const char* caption, const char* label) {
    DialogTemplate d;
    d.name = name;
    d.caption = caption;
    d.rect = {0, 0, 136, 56};
    spin_edit_add(d, label, kSpinEdit, kSpinUp, kSpinDown, 10);
    ok_cancel_add(d, 34);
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
    spin_edit_add(d, "Density u (1..99):", kSpinEdit, kSpinUp, kSpinDown, 10);
    spin_edit_add(d, "Density v (1..99):", kSecondSpinEdit, kSecondSpinUp, kSecondSpinDown, 28);
    ok_cancel_add(d, 52);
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
    ok_cancel_add(d, 44);
    return d;
}

}  // namespace fg
