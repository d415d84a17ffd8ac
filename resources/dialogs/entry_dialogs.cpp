// The keyboard-entry dialogs the F3 key opens for the drawing tools: points
// typed as x, y, z and the sizes a tool would otherwise take from the mouse.

#include "resources/dialogs/entry_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;
constexpr unsigned kTab = kControlTabStop;
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;
constexpr int kNumberLimit = 20;
constexpr int kRowHeight = 16;
constexpr int kLabelWidth = 76;
constexpr int kEditWidth = 44;
constexpr int kDialogWidth = 8 + kLabelWidth + 3 * (kEditWidth + 4) + 4;

struct Layout {
    DialogTemplate d;
    int y = 8;

    Layout(const char* name, const char* caption) {
        d.name = name;
        d.caption = caption;
        d.controls.push_back(dialog_control(K::Static, -1, "X", {8 + kLabelWidth, y, kEditWidth, 8}));
        d.controls.push_back(dialog_control(K::Static, -1, "Y", {8 + kLabelWidth + 48, y, kEditWidth, 8}));
        d.controls.push_back(dialog_control(K::Static, -1, "Z", {8 + kLabelWidth + 96, y, kEditWidth, 8}));
        y += 10;
    }
    // A labelled row of three edits: the point's x, y and z.
    Layout& point(const char* label, int first_id, int label_id = -1) {
        d.controls.push_back(dialog_control(K::Static, label_id, label, {8, y + 2, kLabelWidth, 10}));
        for (int k = 0; k < 3; ++k)
            d.controls.push_back(dialog_control(
                K::Edit, first_id + k, "", {8 + kLabelWidth + 48 * k, y, kEditWidth, 12}, kFirstInGroup, kNumberLimit));
        y += kRowHeight;
        return *this;
    }
    // A labelled edit for one number.
    Layout& number(const char* label, int id, unsigned flags = 0) {
        d.controls.push_back(dialog_control(K::Static, -1, label, {8, y + 2, kLabelWidth, 10}));
        d.controls.push_back(
            dialog_control(K::Edit, id, "", {8 + kLabelWidth, y, kEditWidth, 12}, kFirstInGroup | flags, kNumberLimit));
        y += kRowHeight;
        return *this;
    }
    Layout& check(const char* label, int id) {
        d.controls.push_back(dialog_control(K::CheckBox, id, label, {8, y, kLabelWidth, 10}, kFirstInGroup));
        y += kRowHeight - 2;
        return *this;
    }
    // The four "Planes" radios from `first`: Both, Top, Bottom, None.
    Layout& planes(int first) {
        d.controls.push_back(dialog_control(K::GroupBox, -1, "Planes", {8, y, kDialogWidth - 16, 24}));
        const char* names[] = {"Both", "Top", "Bottom", "None"};
        for (int k = 0; k < 4; ++k)
            d.controls.push_back(dialog_control(K::RadioButton, first + k, names[k], {16 + 46 * k, y + 10, 42, 10},
                                                k == 0 ? kFirstInGroup : 0u));
        y += 30;
        return *this;
    }
    DialogTemplate done() {
        y += 4;
        const int middle = kDialogWidth / 2;
        d.controls.push_back(dialog_control(K::DefaultPushButton, 1, "OK", {middle - 52, y, 44, 14}, kFirstInGroup));
        d.controls.push_back(dialog_control(K::PushButton, 2, "Cancel", {middle + 8, y, 44, 14}, kTab));
        d.rect = {0, 0, kDialogWidth, y + 22};
        return d;
    }
};

// A dialog of one or two numbers, without the X Y Z heads.
Layout plain(const char* name, const char* caption) {
    Layout l(name, caption);
    l.d.controls.clear();
    l.y = 8;
    return l;
}

}  // namespace

using namespace entry_ids;

DialogTemplate dialog_box() {
    return Layout("BOX", "Box")
        .point("Corner", kFirst)
        .number("Length", kBoxLength)
        .number("Width", kBoxWidth)
        .number("Depth", kBoxDepth)
        .done();
}

DialogTemplate dialog_sphere() {
    return Layout("SPHERE", "Sphere").point("Center", kFirst).number("Radius", kCentreRadius).done();
}

DialogTemplate dialog_cone() {
    return Layout("CONE", "Cone")
        .point("Center of Bottom", kFirst)
        .point("Center of Top", kSecond)
        .number("Bottom Radius", kConeBottomRadius)
        .number("Top Radius", kConeTopRadius)
        .planes(kConeCapsFirst)
        .done();
}

DialogTemplate dialog_cylinder() {
    return Layout("CYLINDER", "Cylinder")
        .point("Center of Bottom", kFirst)
        .point("Center of Top", kSecond)
        .number("Radius", kCylinderRadius)
        .planes(kCylinderCapsFirst)
        .done();
}

DialogTemplate dialog_surface() {
    return Layout("SURFACE", "Surface")
        .point("First Corner", kFirst)
        .point("Second Corner", kSecond)
        .point("Third Corner", kThird)
        .point("Fourth Corner", kFourth)
        .number("Density (v)", kSurfaceDensityV, kControlNumberOnly)
        .number("Density (u)", kSurfaceDensityU, kControlNumberOnly)
        .done();
}

DialogTemplate dialog_torus() {
    return Layout("TORUS", "Torus")
        .point("Torus Center", kFirst)
        .number("Torus Radius", kTorusRadius)
        .number("Tube Radius", kTubeRadius)
        .check("Cut", kTorusCut)
        .number("Start Angle", kTorusStart)
        .number("End Angle", kTorusEnd)
        .done();
}

DialogTemplate dialog_wedge() {
    return Layout("WEDGE", "Wedge")
        .point("Center of Top", kFirst)
        .number("Radius", kWedgeRadius)
        .number("Start Angle", kWedgeStart)
        .number("End Angle", kWedgeEnd)
        .number("Height", kWedgeHeight)
        .done();
}

DialogTemplate dialog_arc() {
    return Layout("ARC", "Arc")
        .point("Start Point", kFirst)
        .point("Second Pt.", kSecond)
        .point("Third Point", kThird)
        .done();
}

DialogTemplate dialog_bezier() {
    return Layout("BEZIER", "Curve")
        .point("Start Point", kFirst)
        .point("End Point", kSecond)
        .point("First Control Pt.", kThird)
        .point("Second Control Pt.", kFourth)
        .done();
}

DialogTemplate dialog_ellipse() {
    return Layout("ELLIPSE", "CIRCLE").point("Center Point", kFirst).number("Radius", kCentreRadius).done();
}

DialogTemplate dialog_polygon() {
    return Layout("POLYGON", "Polygon")
        .point("Center Point", kFirst)
        .number("Radius", kCentreRadius)
        .number("Sides", kPolygonSides, kControlNumberOnly)
        .done();
}

DialogTemplate dialog_rectangle() {
    return Layout("RECTANGLE", "Rectangle").point("First Corner", kFirst).point("Second Corner", kSecond).done();
}

// One point: the next vertex of a line or polygon, a figure's position, a
// reach target (the caption and label are set by the tool).
DialogTemplate dialog_line() { return Layout("LINE", "LINE").point("Point:", kFirst, kPointLabel).done(); }

DialogTemplate dialog_extrudedis() {
    return plain("EXTRUDEDIS", "Extrude").number("Extrude Distance", kExtrudeDistance).done();
}

}  // namespace fg
