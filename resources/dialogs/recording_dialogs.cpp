#include "resources/dialogs/program_dialogs.h"
#include "resources/dialogs/recording_dialog_ids.h"

namespace fg {

// Animation > New Recording: the four letters of the new recording's name.
DialogTemplate dialog_newrecrd() {
    using K = ControlKind;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "NEWRECRD";
    d.caption = "New Recording";
    d.rect = {0, 0, 180, 74};
    d.controls = {
        // Two labels: a static shows one line.
        dialog_control(K::Static, kNewRecordingText, "Please enter a file name for new recording", {8, 6, 164, 10}),
        dialog_control(K::Static, -1, "(Only four characters and not include a digit)", {8, 18, 164, 10}),
        dialog_control(K::Edit, kNewRecordingName, "", {68, 34, 40, 12}, first, kNewRecordingNameLength),
        dialog_control(K::DefaultPushButton, 1, "OK", {38, 54, 44, 14}, first),
        dialog_control(K::PushButton, 2, "Cancel", {98, 54, 44, 14}, kControlTabStop),
    };
    return d;
}

// Animation > Edit Recording: the frame place on a scroll bar and in an
// edit, the picture buttons play, delete, go, time and leave, and Share
// (an addition: the recording as an animated GIF or PNG pictures).
DialogTemplate dialog_editrecording() {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "EDITRECORDING";
    d.caption = "Edit Recording";
    d.rect = {0, 0, 176, 64};
    d.controls = {
        dialog_control(K::HScrollBar, kEditScroll, "", {6, 6, 164, 10}, first),
        dialog_control(K::Edit, kEditPlace, "", {6, 24, 28, 14}, first | kControlNumberOnly, 5),
        dialog_control(K::BitmapButton, kEditGo, "ANIRETUR", {36, 23, 24, 16}, tab),
        dialog_control(K::BitmapButton, kEditPlay, "ANIARROW", {68, 23, 24, 16}, tab),
        dialog_control(K::BitmapButton, kEditDelete, "ANIMINUS", {94, 23, 24, 16}, tab),
        dialog_control(K::BitmapButton, kEditTime, "ANITIME", {120, 23, 24, 16}, tab),
        dialog_control(K::BitmapButton, kEditLeave, "ANI_ESC", {146, 23, 24, 16}, tab),
        dialog_control(K::PushButton, kEditShare, "&Share...", {120, 44, 50, 14}, first),
    };
    return d;
}

// The editor's frame time: how long playback shows each frame.
DialogTemplate dialog_displayframetime() {
    using K = ControlKind;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "DISPLAYFRAMETIME";
    d.caption = "Display Frame Time";
    d.rect = {0, 0, 160, 56};
    d.controls = {
        dialog_control(K::Static, -1, "Display frame for", {8, 10, 62, 10}),
        dialog_control(K::Edit, kFrameTimeEdit, "", {72, 8, 40, 12}, first),
        dialog_control(K::Static, -1, "second(s).", {116, 10, 40, 10}),
        dialog_control(K::DefaultPushButton, 1, "OK", {22, 34, 50, 14}, first),
        dialog_control(K::PushButton, 2, "Cancel", {88, 34, 50, 14}, kControlTabStop),
    };
    return d;
}

}  // namespace fg
