#include "resources/dialogs/niosh_dialog_ids.h"
#include "platform/dialog.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;
using namespace niosh_ids;

ControlTemplate control(ControlKind kind, int id, std::string text, DialogRect r, unsigned flags = kControlTabStop) {
    return dialog_control(kind, id, std::move(text), r, flags);
}

}  // namespace

// Analyses > NIOSH: the modeless lifting tool window.
DialogTemplate dialog_niosh() {
    DialogTemplate d;
    d.name = "NIOSH";
    d.caption = "NIOSH";
    d.rect = {0, 0, 156, 124};
    auto& c = d.controls;
    c.push_back(control(K::GroupBox, -1, "Capture", {6, 4, 70, 48}, 0));
    c.push_back(
        control(K::PushButton, kCaptureInitial, "Initial", {12, 16, 58, 14}, kControlTabStop | kControlGroupStart));
    c.push_back(control(K::PushButton, kCaptureFinal, "Final", {12, 34, 58, 14}));
    c.push_back(control(K::GroupBox, -1, "Display", {80, 4, 70, 48}, 0));
    c.push_back(control(K::PushButton, kShowInitial, "Initial", {86, 16, 58, 14}, kControlTabStop | kControlDisabled));
    c.push_back(control(K::PushButton, kShowFinal, "Final", {86, 34, 58, 14}, kControlTabStop | kControlDisabled));
    c.push_back(control(K::PushButton, kCalculate, "Calculate", {6, 58, 70, 14}, kControlTabStop | kControlDisabled));
    c.push_back(control(K::PushButton, kSimulate, "Simulate", {80, 58, 70, 14}, kControlTabStop | kControlDisabled));
    c.push_back(control(K::PushButton, kFrames, "Frame", {6, 76, 70, 14}, kControlTabStop | kControlDisabled));
    c.push_back(control(K::PushButton, kSave, "Save", {80, 76, 70, 14}, kControlTabStop | kControlDisabled));
    c.push_back(control(K::PushButton, kLoad, "Load", {6, 94, 70, 14}));
    c.push_back(control(K::PushButton, kIdCancel, "Cancel", {80, 94, 70, 14}));
    return d;
}

// The calculation dialog of the NIOSH window: task, multipliers, RWL and LI.
DialogTemplate dialog_nioshcal() {
    DialogTemplate d;
    d.name = "NIOSHCAL";
    d.caption = "NIOSH Lifting Equation";
    d.rect = {0, 0, 262, 258};
    auto& c = d.controls;
    auto label = [&](const char* text, int x, int y, int w) {
        c.push_back(control(K::Static, -1, text, {x, y, w, 8}, 0));
    };
    auto edit = [&](int id, int x, int y) { c.push_back(control(K::Edit, id, "", {x, y, 44, 12})); };
    label("Weight :", 8, 10, 60);
    edit(kWeight, 72, 8);
    c.push_back(control(K::Static, kWeightUnit, "(lbs)", {120, 10, 24, 8}, 0));
    label("Lifts/min :", 8, 26, 60);
    edit(kFrequency, 72, 24);
    label("Hours lifting :", 8, 42, 60);
    edit(kDuration, 72, 40);
    c.push_back(control(K::GroupBox, -1, "Coupling", {156, 4, 98, 52}, 0));
    c.push_back(control(K::RadioButton, kGood, "Good", {164, 16, 60, 10}, kControlTabStop | kControlGroupStart));
    c.push_back(control(K::RadioButton, kFair, "Fair", {164, 28, 60, 10}, 0));
    c.push_back(control(K::RadioButton, kPoor, "Poor", {164, 40, 60, 10}, 0));

    label("Origin", 92, 62, 40);
    label("Destination", 144, 62, 48);
    const struct {
        const char* name;
        int origin;
        int unit;
    } rows[] = {{"H :", kHOrigin, kLengthUnitH},
                {"V :", kVOrigin, kLengthUnitV},
                {"A (deg) :", kAOrigin, 0},
                {"FM :", kFmOrigin, 0},
                {"CM :", kCmOrigin, 0}};
    int y = 74;
    for (const auto& r : rows) {
        label(r.name, 8, y + 2, 70);
        edit(r.origin, 88, y);
        edit(r.origin + 1, 140, y);
        if (r.unit) c.push_back(control(K::Static, r.unit, "(in)", {190, y + 2, 24, 8}, 0));
        y += 16;
    }
    label("RWL :", 8, y + 2, 40);
    c.push_back(control(K::Edit, kRwlOrigin, "", {88, y, 44, 12}, kControlTabStop | kControlReadOnly));
    c.push_back(control(K::Edit, kRwlDestination, "", {140, y, 44, 12}, kControlTabStop | kControlReadOnly));
    c.push_back(control(K::Static, kRwlUnit, "(lbs)", {190, y + 2, 24, 8}, 0));
    y += 16;
    label("LI :", 8, y + 2, 40);
    c.push_back(control(K::Edit, kLiOrigin, "", {88, y, 44, 12}, kControlTabStop | kControlReadOnly));
    c.push_back(control(K::Edit, kLiDestination, "", {140, y, 44, 12}, kControlTabStop | kControlReadOnly));
    y += 14;
    c.push_back(control(K::Frame, kRiskOrigin, "", {88, y, 44, 6}, 0));
    c.push_back(control(K::Frame, kRiskDestination, "", {140, y, 44, 6}, 0));
    y += 8;
    c.push_back(control(K::Static, kRiskTextOrigin, "", {88, y, 50, 8}, 0));
    c.push_back(control(K::Static, kRiskTextDestination, "", {140, y, 50, 8}, 0));
    y += 12;
    c.push_back(control(K::Static, kNotes, "", {8, y, 246, 26}, 0));
    y += 30;
    c.push_back(control(K::DefaultPushButton, kCalcCalculate, "Calculate", {8, y, 44, 14},
                        kControlTabStop | kControlGroupStart));
    c.push_back(control(K::PushButton, kCalcPrint, "Print", {58, y, 44, 14}));
    c.push_back(control(K::PushButton, kCalcSave, "Save", {108, y, 44, 14}));
    c.push_back(control(K::PushButton, kCalcHelp, "Help", {158, y, 44, 14}));
    c.push_back(control(K::PushButton, kIdCancel, "Cancel", {208, y, 44, 14}));
    return d;
}

// The frame count of the NIOSH window's simulation.
DialogTemplate dialog_setframe() {
    DialogTemplate d;
    d.name = "SETFRAME";
    d.caption = "Frames";
    d.rect = {0, 0, 140, 56};
    auto& c = d.controls;
    c.push_back(control(K::Static, -1, "Total Frames:", {8, 10, 52, 8}, 0));
    c.push_back(control(K::Edit, kFrameCount, "", {62, 8, 30, 12}));
    c.push_back(control(K::PushButton, kFrameUp, "Up", {96, 4, 36, 10}));
    c.push_back(control(K::PushButton, kFrameDown, "Down", {96, 16, 36, 10}));
    c.push_back(control(K::DefaultPushButton, kIdOk, "OK", {20, 34, 44, 14}, kControlTabStop | kControlGroupStart));
    c.push_back(control(K::PushButton, kIdCancel, "Cancel", {76, 34, 44, 14}));
    return d;
}

}  // namespace fg
