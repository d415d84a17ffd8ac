#pragma once
// Control numbers of the file-open templates FILEOPEN and POSTUREOPEN,
// shared by the templates and the dialog logic that drives them.

namespace fg {

inline constexpr int kFileOpenNameLabel = 100;     // "Open File Name:"
inline constexpr int kFileOpenName = 101;          // the name edit
inline constexpr int kFileOpenFilesLabel = 103;    // "Files:"
inline constexpr int kFileOpenDirsLabel = 104;     // "Directories:"
inline constexpr int kFileOpenFiles = 105;         // plain files matching the pattern
inline constexpr int kFileOpenDirs = 106;          // subdirectories and ".."
inline constexpr int kFileOpenDirLabel = 117;      // "Directory:"
inline constexpr int kFileOpenDirectory = 118;     // the dialog's current directory
inline constexpr int kFileOpenPrevious = 3;        // POSTUREOPEN's "Previous"
inline constexpr int kFileOpenPreviewFrame = 119;  // POSTUREOPEN's preview, (13, 9)-(103, 116)

}  // namespace fg
