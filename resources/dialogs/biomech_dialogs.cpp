// The biomechanics dialogs: the mass properties of the body segments
// (PROPSDLG), the force and moment at a joint (JOINTFORCEMOMENT) and the
// gravity of the analyses (SETG).

#include "platform/dialog.h"
#include "resources/dialogs/biomech_dialog_ids.h"
#include "resources/dialogs/body_dialog_parts.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;

ControlTemplate label(std::string text, DialogRect r, int id = -1) {
    return dialog_control(K::Static, id, std::move(text), r);
}

ControlTemplate read_only(int id, DialogRect r) { return dialog_control(K::Edit, id, "", r, kControlReadOnly); }

ControlTemplate button(int id, std::string text, DialogRect r, bool is_default = false) {
    return dialog_control(is_default ? K::DefaultPushButton : K::PushButton, id, std::move(text), r,
                          kControlTabStop | (is_default ? unsigned(kControlGroupStart) : 0u));
}

}  // namespace

DialogTemplate dialog_propsdlg() {
    DialogTemplate d;
    d.name = "PROPSDLG";
    d.caption = "Segment Properties";
    d.rect = {20, 20, 268, 176};
    auto& c = d.controls;
    figure_description_add(c, 6, 4);
    c.push_back(label("Height", {140, 6, 40, 8}));
    c.push_back(read_only(kIdPropsStature, {184, 4, 40, 11}));
    c.push_back(label("(cm)", {228, 6, 36, 8}, kIdPropsUnitFirst));
    c.push_back(label("Weight", {140, 20, 40, 8}));
    c.push_back(read_only(kIdPropsBodyMass, {184, 18, 40, 11}));
    c.push_back(label("(kg)", {228, 20, 36, 8}, kIdPropsUnitFirst + 1));
    c.push_back(label("Segment", {6, 62, 40, 8}));
    c.push_back(
        dialog_control(K::ComboBox, kIdPropsSegment, "", {50, 60, 90, 110}, kControlTabStop | kControlGroupStart));
    c.push_back(label("Volume", {6, 82, 60, 8}));
    c.push_back(read_only(kIdPropsVolume, {70, 80, 50, 11}));
    c.push_back(label("(cc)", {124, 82, 40, 8}, kIdPropsUnitFirst + 2));
    c.push_back(label("Mass", {6, 96, 60, 8}));
    c.push_back(read_only(kIdPropsMass, {70, 94, 50, 11}));
    c.push_back(label("(kg)", {124, 96, 40, 8}, kIdPropsUnitFirst + 3));
    c.push_back(label("X", {84, 108, 10, 8}));
    c.push_back(label("Y", {138, 108, 10, 8}));
    c.push_back(label("Z", {192, 108, 10, 8}));
    c.push_back(label("Center of mass", {6, 120, 60, 8}));
    c.push_back(label("Inertia", {6, 134, 60, 8}));
    for (int a = 0; a < 3; ++a) {
        c.push_back(read_only(kIdPropsCentreX + a, {70 + 54 * a, 118, 50, 11}));
        c.push_back(read_only(kIdPropsInertiaX + a, {70 + 54 * a, 132, 50, 11}));
    }
    c.push_back(label("(cm)", {232, 120, 34, 8}, kIdPropsUnitFirst + 4));
    c.push_back(label("(kg.cm2)", {232, 134, 34, 8}, kIdPropsUnitFirst + 5));
    c.push_back(button(kIdPropsPrint, "Print", {150, 156, 50, 14}));
    c.push_back(button(kIdOk, "OK", {210, 156, 50, 14}, true));
    return d;
}

DialogTemplate dialog_jointforcemoment() {
    DialogTemplate d;
    d.name = "JOINTFORCEMOMENT";
    d.caption = "Joint Force And Moment";
    d.rect = {20, 20, 372, 172};
    auto& c = d.controls;
    c.push_back(label("Joint", {4, 6, 24, 8}));
    c.push_back(dialog_control(K::ComboBox, kIdLoadsJoint, "", {30, 4, 80, 120}, kControlTabStop | kControlGroupStart));
    c.push_back(dialog_control(K::Frame, kIdLoadsPicture, "", {4, 20, 150, 130}));
    c.push_back(dialog_control(K::RadioButton, kIdLoadsGlobal, "Global", {170, 6, 50, 10},
                               kControlGroupStart | kControlTabStop));
    c.push_back(dialog_control(K::RadioButton, kIdLoadsLocal, "Local", {226, 6, 50, 10}));
    c.push_back(label("Force", {200, 22, 40, 8}));
    c.push_back(label("[lb]", {240, 22, 30, 8}, kIdLoadsForceUnit));
    c.push_back(label("Moment", {286, 22, 40, 8}));
    c.push_back(label("[lb-in]", {326, 22, 40, 8}, kIdLoadsMomentUnit));
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        c.push_back(label(axes[a], {162, 38 + 30 * a, 10, 8}));
        c.push_back(read_only(kIdLoadsFieldFirst + a, {176, 36 + 30 * a, 90, 11}));
        c.push_back(read_only(kIdLoadsFieldFirst + 3 + a, {274, 36 + 30 * a, 90, 11}));
        c.push_back(read_only(kIdLoadsEffectFirst + a, {176, 49 + 30 * a, 90, 11}));
        c.push_back(read_only(kIdLoadsEffectFirst + 3 + a, {274, 49 + 30 * a, 90, 11}));
    }
    c.push_back(label("Total", {162, 130, 24, 8}));
    c.push_back(read_only(kIdLoadsForceMagnitude, {190, 128, 76, 11}));
    c.push_back(read_only(kIdLoadsMomentMagnitude, {274, 128, 90, 11}));
    c.push_back(button(kIdLoadsPrint, "Print", {250, 152, 50, 14}));
    c.push_back(button(kIdOk, "OK", {314, 152, 50, 14}, true));
    return d;
}

DialogTemplate dialog_setg() {
    DialogTemplate d;
    d.name = "SETG";
    d.caption = "Set New Gravity Constant";
    d.rect = {40, 40, 180, 96};
    auto& c = d.controls;
    c.push_back(label("Gravity (m/s2)", {8, 6, 120, 8}));
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        c.push_back(label(axes[a], {20, 22 + 16 * a, 10, 8}));
        c.push_back(dialog_control(K::Edit, kIdGravityX + a, "", {36, 20 + 16 * a, 70, 12},
                                   a == 0 ? kControlTabStop | kControlGroupStart : unsigned(kControlTabStop)));
    }
    c.push_back(button(kIdOk, "OK", {120, 20, 50, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {120, 40, 50, 14}));
    return d;
}

DialogTemplate dialog_jointrotation() {
    DialogTemplate d;
    d.name = "JOINTROTATION";
    d.caption = "Joint Rotation";
    d.rect = {20, 20, 330, 172};
    auto& c = d.controls;
    c.push_back(label("Joint", {8, 4, 24, 8}));
    c.push_back(
        dialog_control(K::ComboBox, kIdRotationJoint, "", {34, 2, 80, 120}, kControlTabStop | kControlGroupStart));
    c.push_back(dialog_control(K::Frame, kIdRotationPicture, "", {8, 16, 150, 130}));
    c.push_back(label("Angle", {200, 18, 40, 8}));
    c.push_back(label("Direction", {250, 18, 60, 8}));
    const char* rows[] = {"X (Flex)", "Y (Int/Ext)", "Z (Abd/Add)"};
    const int angle_ids[] = {kIdRotationAngleX, kIdRotationAngleY, kIdRotationAngleZ};
    const int word_ids[] = {kIdRotationWordX, kIdRotationWordY, kIdRotationWordZ};
    for (int a = 0; a < 3; ++a) {
        c.push_back(label(rows[a], {164, 32 + 16 * a, 40, 8}));
        c.push_back(read_only(angle_ids[a], {206, 30 + 16 * a, 34, 11}));
        c.push_back(read_only(word_ids[a], {244, 30 + 16 * a, 80, 11}));
    }
    c.push_back(label("Joint center", {164, 90, 60, 8}));
    c.push_back(label("[m]", {230, 90, 30, 8}, kIdRotationCentreUnit));
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        c.push_back(label(axes[a], {164, 104 + 14 * a, 10, 8}));
        c.push_back(read_only(kIdRotationCentreX + a, {178, 102 + 14 * a, 60, 11}));
    }
    c.push_back(button(kIdRotationPrint, "Print", {206, 152, 50, 14}));
    c.push_back(button(kIdOk, "OK", {270, 152, 50, 14}, true));
    return d;
}

DialogTemplate dialog_totaljoint() {
    DialogTemplate d;
    d.name = "TOTALJOINT";
    d.caption = "Summary of Joint Rotation, Force and Moment";
    d.rect = {20, 20, 330, 300};
    auto& c = d.controls;
    const char* rows[kSummaryRows] = {"Head",        "Neck",     "L. Shoulder", "L. Elbow", "L. Wrist",
                                      "R. Shoulder", "R. Elbow", "R. Wrist",    "Back",     "L. Hip",
                                      "L. Knee",     "L. Ankle", "R. Hip",      "R. Knee",  "R. Ankle"};
    c.push_back(label("Joint", {6, 6, 50, 8}));
    c.push_back(label("Force", {62, 2, 50, 8}));
    c.push_back(label("(N)", {62, 11, 50, 8}, kIdSummaryForceUnit));
    c.push_back(label("Moment", {116, 2, 50, 8}));
    c.push_back(label("(N-M)", {116, 11, 50, 8}, kIdSummaryMomentUnit));
    c.push_back(label("Flex", {172, 6, 40, 8}));
    c.push_back(label("Int/Ext", {218, 6, 40, 8}));
    c.push_back(label("Abd/Add", {264, 6, 40, 8}));
    for (int r = 0; r < kSummaryRows; ++r) {
        const int y = 22 + 13 * r;
        c.push_back(label(rows[r], {6, y + 2, 54, 8}));
        c.push_back(read_only(kIdSummaryForceFirst + r, {62, y, 50, 11}));
        c.push_back(read_only(kIdSummaryMomentFirst + r, {116, y, 50, 11}));
        c.push_back(read_only(kIdSummaryAngleXFirst + r, {172, y, 40, 11}));
        c.push_back(read_only(kIdSummaryAngleYFirst + r, {218, y, 40, 11}));
        c.push_back(read_only(kIdSummaryAngleZFirst + r, {264, y, 40, 11}));
    }
    c.push_back(label("Balanced", {6, 222, 100, 8}, kIdSummaryVerdict));
    c.push_back(dialog_control(K::Frame, kIdSummaryLowBackBand, "", {6, 236, 10, 10}));
    c.push_back(label("", {20, 237, 304, 18}, kIdSummaryLowBack));
    c.push_back(button(kIdSummaryPrint, "Print", {140, 278, 50, 14}));
    c.push_back(button(kIdOk, "OK", {200, 278, 50, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {260, 278, 50, 14}));
    return d;
}

DialogTemplate dialog_anyforce() {
    DialogTemplate d;
    d.name = "ANYFORCE";
    d.caption = "Segmental External Force And Location";
    d.rect = {30, 30, 300, 150};
    auto& c = d.controls;
    c.push_back(label("Segment", {8, 6, 40, 8}));
    c.push_back(read_only(kIdForcePiece, {52, 4, 110, 11}));
    c.push_back(label("Location", {52, 22, 60, 8}));
    c.push_back(label("[in]", {90, 22, 30, 8}, kIdForceLocationUnit));
    c.push_back(label("Force", {126, 22, 40, 8}));
    c.push_back(label("[lb]", {156, 22, 30, 8}, kIdForceUnit));
    c.push_back(label("Torque", {200, 22, 40, 8}));
    c.push_back(label("[lb-in]", {232, 22, 40, 8}, kIdTorqueUnit));
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        c.push_back(label(axes[a], {36, 38 + 16 * a, 10, 8}));
        const unsigned first = a == 0 ? kControlTabStop | kControlGroupStart : unsigned(kControlTabStop);
        c.push_back(dialog_control(K::Edit, kIdForceLocationX + a, "", {52, 36 + 16 * a, 66, 12}, first));
        c.push_back(dialog_control(K::Edit, kIdForceX + a, "", {126, 36 + 16 * a, 66, 12}, kControlTabStop));
        c.push_back(dialog_control(K::Edit, kIdTorqueX + a, "", {200, 36 + 16 * a, 66, 12}, kControlTabStop));
    }
    c.push_back(button(kIdForceAutoBalance, "Auto Balance", {126, 90, 66, 14}));
    c.push_back(button(kIdOk, "OK", {52, 124, 50, 14}, true));
    c.push_back(button(kIdForceDelete, "Delete", {126, 124, 50, 14}));
    c.push_back(button(kIdCancel, "Cancel", {200, 124, 50, 14}));
    return d;
}

}  // namespace fg
