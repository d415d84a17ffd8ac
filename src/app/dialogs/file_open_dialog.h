#pragma once
// The program's own file-open dialog (templates FILEOPEN and POSTUREOPEN):
// a name edit, the files of the dialog's current directory that match a
// pattern, and its subdirectories. Used to pick posture files, with a
// preview of the selected file, and recordings to play.
//
// The dialog keeps its own current directory and never changes the
// process's: every name is resolved against that directory and the result
// is a full path. Linux has no drives, so the directory list offers the
// subdirectories and ".." (the parent) only, and a path ending in "/" is a
// directory.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/platform.h"
#include "resources/dialogs/file_open_ids.h"

namespace fg {

// Called with the full path of each newly selected file; returns whether the
// preview succeeded (the caller keeps that answer).
using FilePreviewHook = std::function<bool(Dialog& dialog, const std::filesystem::path& file)>;

// Paints the preview frame (POSTUREOPEN's) after each preview.
using PreviewPaintHook = std::function<void(Canvas& canvas)>;

struct FileOpenRequest {
    std::string template_name = "FILEOPEN";  // or "POSTUREOPEN"
    std::string pattern = "*.*";             // "*.POS", "*.REC"; letter case ignored
    std::optional<std::string> caption;      // replaces the template's caption
    FilePreviewHook preview;                 // none: no preview
    PreviewPaintHook paint_preview;          // none: the frame stays as it is
};

// The dialog's results: OK (path names an existing file), Cancel, the
// template's button 3 ("Previous"), or -1 when the template is missing
// (open_dialog has said so).
enum class FileOpenResult : int { Failed = -1, Cancel = 0, Ok = 1, Button3 = 3 };

struct FileOpenOutcome {
    FileOpenResult result = FileOpenResult::Cancel;
    std::filesystem::path path;  // full path of the chosen file on OK
};

// The most characters of the name edit.
inline constexpr int kFileOpenNameLimit = 80;

// Runs the dialog starting in drawing_directory (else the process's current
// directory when that cannot be listed). Only OK changes drawing_directory:
// to the directory the file was chosen in.
FileOpenOutcome file_open_dialog(Platform& platform, const FileOpenRequest& request,
                                 std::filesystem::path& drawing_directory);

// One directory's entries as the dialog lists them: the plain files that
// match pattern and the subdirectories, each sorted (letter case ignored),
// ".." first when the directory has a parent; names starting with "." are
// hidden. None when the directory cannot be read.
struct DirectoryListing {
    std::filesystem::path directory;  // absolute, "." and ".." resolved by name
    std::vector<std::string> files;
    std::vector<std::string> subdirectories;
};
std::optional<DirectoryListing> directory_list(const std::filesystem::path& directory, const std::string& pattern);

}  // namespace fg
