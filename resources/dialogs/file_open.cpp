// FILEOPEN and POSTUREOPEN: the program's own file-open dialog, laid out as
// the classic one (name edit over the file list, directory list beside it,
// the buttons on the right). POSTUREOPEN is the same dialog moved right of a
// preview frame, with a "Previous" button to go back to the posture pictures.

#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "resources/dialogs/file_open_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {
namespace {

ControlTemplate control(ControlKind kind, int id, std::string text, DialogRect rect, unsigned flags = 0,
                        int limit = 0) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.rect = rect;
    c.flags = flags;
    c.text_limit = limit;
    return c;
}

constexpr unsigned kTabGroup = kControlTabStop | kControlGroupStart;

// The file-open controls with their left edge at x (dialog units).
std::vector<ControlTemplate> file_open_controls(int x) {
    const int list_x = x;
    const int dirs_x = x + 90;
    const int buttons_x = x + 184;
    return {
        control(ControlKind::Static, kFileOpenNameLabel, "Open File Name:", {list_x, 6, 84, 10}),
        control(ControlKind::Edit, kFileOpenName, "", {list_x, 17, 84, 12}, kTabGroup, 80),
        control(ControlKind::Static, kFileOpenFilesLabel, "Files:", {list_x, 34, 84, 10}),
        control(ControlKind::ListBox, kFileOpenFiles, "", {list_x, 45, 84, 82}, kTabGroup),
        control(ControlKind::Static, kFileOpenDirLabel, "Directory:", {dirs_x, 6, 84, 10}),
        control(ControlKind::Static, kFileOpenDirectory, "", {dirs_x, 17, 84, 12}),
        control(ControlKind::Static, kFileOpenDirsLabel, "Directories:", {dirs_x, 34, 84, 10}),
        control(ControlKind::ListBox, kFileOpenDirs, "", {dirs_x, 45, 84, 82}, kTabGroup),
        control(ControlKind::DefaultPushButton, kIdOk, "OK", {buttons_x, 6, 50, 14}, kTabGroup),
        control(ControlKind::PushButton, kIdCancel, "Cancel", {buttons_x, 24, 50, 14}, kTabGroup),
    };
}

}  // namespace

DialogTemplate dialog_fileopen() {
    DialogTemplate dialog;
    dialog.name = "FILEOPEN";
    dialog.caption = "File Open";
    dialog.rect = {20, 20, 246, 134};
    dialog.controls = file_open_controls(6);
    return dialog;
}

DialogTemplate dialog_postureopen() {
    DialogTemplate dialog;
    dialog.name = "POSTUREOPEN";
    dialog.caption = "User Defined Posture";
    dialog.rect = {20, 20, 352, 134};
    // The preview rectangle is where the posture preview draws the figure.
    dialog.controls.push_back(control(ControlKind::Frame, kFileOpenPreviewFrame, "", {13, 9, 90, 107}));
    for (ControlTemplate& control : file_open_controls(112)) dialog.controls.push_back(std::move(control));
    dialog.controls.push_back(
        control(ControlKind::PushButton, kFileOpenPrevious, "Previous", {112 + 184, 42, 50, 14}, kTabGroup));
    return dialog;
}

}  // namespace fg
