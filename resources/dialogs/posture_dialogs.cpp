// The posture dialogs: the postures and facing of a new figure or of Pose >
// Whole (BODYPOSTURE, MOREBODYPOSTURE), the hand postures (HANDPOSTURE),
// the finger moves (FINGER, FINGER2) and the reach of the range-of-motion
// grids (SETRANGEDISTANCE).

#include <string>

#include "platform/dialog.h"
#include "resources/dialogs/posture_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;
// Marks a control that takes Tab and opens a new group. A group runs on to the next control that
// carries the group flag, so where this is used decides which radios exclude each other.
constexpr unsigned kTabGroup = kControlTabStop | kControlGroupStart;

// The first radio of a set must pass first = true, or the set would join the group before it. The
// rest are plain tab stops. The unsigned cast gives both arms of the choice one type.
ControlTemplate radio(int id, std::string text, DialogRect r, bool first = false) {
    return dialog_control(K::RadioButton, id, std::move(text), r, first ? kTabGroup : unsigned(kControlTabStop));
}

// Each button opens its own group, which also closes a radio group added just before it. Pass
// is_default for one button per dialog; here that is OK.
ControlTemplate button(int id, std::string text, DialogRect r, bool is_default = false) {
    return dialog_control(is_default ? K::DefaultPushButton : K::PushButton, id, std::move(text), r, kTabGroup);
}

// The text of a bitmap button is the name of its picture, not a label. No tab or group flag is
// passed.
ControlTemplate picture(int id, std::string bitmap, DialogRect r) {
    return dialog_control(K::BitmapButton, id, std::move(bitmap), r);
}

}  // namespace

// Postures 1-8 and the devices are built as one choice, and the facing as a second one. The
// handlers reach controls by number, so the order of the radios must keep matching the number
// ranges in the header.
DialogTemplate dialog_bodyposture() {
    DialogTemplate d;
    d.name = "BODYPOSTURE";
    d.caption = "Body Postures";
    d.rect = {10, 10, 346, 214};
    auto& c = d.controls;
    c.push_back(dialog_control(K::GroupBox, -1, "Postures:", {4, 2, 204, 160}));
    for (int row = 0; row < 2; ++row) {
        const int y = 12 + 74 * row;
        c.push_back(picture(kIdPosturePicture1 + row, row == 0 ? "POST1" : "POST2", {10, y, 192, 56}));
        // The step of 48 is a quarter of the picture's width of 192, so each radio stays under its
        // own posture. Row 1, k 2 gives code 7, control 142, at x 126 and y 144.
        for (int k = 0; k < 4; ++k) {
            const int code = 4 * row + k + 1;
            c.push_back(
                radio(kIdPostureFirst + code - 1, std::to_string(code), {30 + 48 * k, y + 58, 24, 10}, code == 1));
        }
    }
    c.push_back(dialog_control(K::GroupBox, -1, "Physically Challenged:", {212, 2, 130, 160}));
    const char* devices[kDevicePostureCount] = {"WCHAIR", "WALKER", "CRUTCH", "CANE"};
    const char* names[kDevicePostureCount] = {"Wheelchair", "Walker", "Crutch", "Cane"};
    // Two columns by two rows: k 3 gives x 280 and y 80, with the Cane radio, 147, at y 132. It
    // ends at 142, just above the caption at 148. Both name arrays must keep the order of the
    // control numbers.
    for (int k = 0; k < kDevicePostureCount; ++k) {
        const int x = 218 + 62 * (k % 2);
        const int y = 12 + 68 * (k / 2);
        c.push_back(picture(kIdDevicePictureFirst + k, devices[k], {x, y, 56, 50}));
        // No device radio passes the group flag, so these continue the group that posture 1
        // opened: picking a device replaces a posture rather than adding to it.
        c.push_back(radio(kIdDeviceFirst + k, names[k], {x, y + 52, 56, 10}));
    }
    // Has a number of its own, unlike labels added with -1, so that code can address this one
    // line.
    c.push_back(dialog_control(K::Static, kIdDeviceCaption, "U.S.A. 50th percentile.", {218, 148, 118, 10}));
    c.push_back(dialog_control(K::GroupBox, -1, "Facing:", {4, 166, 204, 24}));
    const char* facings[] = {"Left", "Right", "Front", "Back"};
    // Left opens a new group, which keeps the facing independent of the posture chosen above.
    for (int k = 0; k < 4; ++k) c.push_back(radio(kIdFacingFirst + k, facings[k], {12 + 48 * k, 177, 44, 10}, k == 0));
    c.push_back(button(kIdOk, "OK", {216, 170, 58, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {280, 170, 58, 14}));
    c.push_back(button(kIdPostureMore, "More...", {216, 192, 58, 14}));
    c.push_back(button(kIdPostureCustom, "Custom Posture", {280, 192, 58, 14}));
    return d;
}

// Picture and radio numbers run in step, 100 apart, so either one gives the posture. The labels
// continue the count of BODYPOSTURE, whose own postures end at 8.
DialogTemplate dialog_morebodyposture() {
    DialogTemplate d;
    d.name = "MOREBODYPOSTURE";
    d.caption = "Body Postures";
    d.rect = {10, 10, 400, 262};
    auto& c = d.controls;
    // Eight pictures a row, each over its radio; the lifting postures are 9-37.
    for (int n = 1; n <= kLiftPostureCount; ++n) {
        // Subtracting 1 first keeps the eighth picture in the first row. For n 10 the column is 1
        // and the row 1, so x is 55 and y 66; the picture is 210, the radio 110 and its label 18.
        const int x = 6 + 49 * ((n - 1) % 8);
        const int y = 4 + 62 * ((n - 1) / 8);
        c.push_back(picture(kIdLiftPictureFirst + n - 1, "LIFT" + std::to_string(n), {x, y, 46, 46}));
        c.push_back(radio(kIdLiftFirst + n - 1, std::to_string(n + 8), {x + 10, y + 48, 30, 10}, n == 1));
    }
    c.push_back(button(kIdOk, "Ok", {200, 244, 58, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {264, 244, 58, 14}));
    c.push_back(button(kIdLiftPrevious, "Previous", {328, 244, 58, 14}));
    return d;
}

// The radio number less kIdHandPostureFirst is an index from 0, while posture codes start at 1.
DialogTemplate dialog_handposture() {
    DialogTemplate d;
    d.name = "HANDPOSTURE";
    d.caption = "Hand Postures";
    d.rect = {10, 10, 300, 196};
    auto& c = d.controls;
    c.push_back(dialog_control(K::GroupBox, 101, "Postures:", {4, 2, 292, 170}));
    const char* words[kHandPostureChoices] = {"Pen",  "Handle", "Pinch", "Bar",  "Rod",
                                              "Flat", "Ball",   "Open",  "Fist", "Current Posture"};
    for (int row = 0; row < 2; ++row) {
        const int y = 12 + 80 * row;
        c.push_back(picture(kIdHandPicture1 + row, row == 0 ? "HANDPOS1" : "HANDPOS2", {10, y, 280, 60}));
        for (int k = 0; k < 5; ++k) {
            // Row 1, k 4 gives choice 9: control 119, "Current Posture". The loops cover two rows
            // of five, so a change of kHandPostureChoices needs new loop bounds as well as new
            // words.
            const int choice = 5 * row + k;
            c.push_back(radio(kIdHandPostureFirst + choice, words[choice], {12 + 56 * k, y + 62, 54, 10}, choice == 0));
        }
    }
    c.push_back(button(kIdOk, "OK", {170, 176, 58, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {236, 176, 58, 14}));
    return d;
}

DialogTemplate dialog_finger() {
    DialogTemplate d;
    d.name = "FINGER";
    d.caption = "-Finger-";
    d.rect = {40, 40, 140, 100};
    auto& c = d.controls;
    const char* names[] = {"Whole hand",      "Thumb      (1)",    "Index        (2)",
                           "Middle      (3)", "Ring          (4)", "Little         (5)"};
    // Whole hand is k 0, so the control number less 103 is the finger number shown in the label:
    // Index is 105, which gives 2.
    for (int k = 0; k < 6; ++k) c.push_back(radio(kIdFingerWholeHand + k, names[k], {8, 6 + 14 * k, 74, 10}, k == 0));
    c.push_back(button(kIdOk, "OK", {90, 6, 44, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {90, 24, 44, 14}));
    return d;
}

DialogTemplate dialog_finger2() {
    DialogTemplate d;
    d.name = "FINGER2";
    d.caption = "--Finger--";
    d.rect = {40, 40, 130, 60};
    auto& c = d.controls;
    const char* names[] = {"First", "Second", "Third"};
    // These numbers start at 100 and overlap those of FINGER (Third is 102, the whole hand 103
    // there), so a number has meaning only together with its dialog.
    for (int k = 0; k < 3; ++k) c.push_back(radio(kIdPhalanxFirst + k, names[k], {8, 6 + 14 * k, 60, 10}, k == 0));
    c.push_back(button(kIdOk, "OK", {80, 6, 44, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {80, 24, 44, 14}));
    return d;
}

DialogTemplate dialog_setrangedistance() {
    DialogTemplate d;
    d.name = "SETRANGEDISTANCE";
    d.caption = "Functional Reach";
    d.rect = {40, 40, 180, 74};
    auto& c = d.controls;
    // The two radios form one group, and the edit below opens the next, so the value field is not
    // part of the choice. The template leaves the edit empty.
    c.push_back(radio(kIdReachCalculated, "Calculated Reach", {8, 6, 100, 10}, true));
    c.push_back(radio(kIdReachUser, "User Specified", {8, 20, 100, 10}));
    c.push_back(dialog_control(K::Static, -1, "Reach (inches)", {18, 38, 60, 10}));
    c.push_back(dialog_control(K::Edit, kIdReachValue, "", {80, 36, 50, 12}, kTabGroup, 20));
    c.push_back(button(kIdOk, "OK", {120, 56, 50, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {62, 56, 50, 14}));
    return d;
}

}  // namespace fg
