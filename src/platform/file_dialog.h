#pragma once
// The system's file open and save dialogs.

#include <filesystem>
#include <string>
#include <vector>

namespace fg {

struct FileFilter {
    std::string description;            // "FigurantoPRO Files (*.fgp;*.fgw)"
    std::vector<std::string> patterns;  // {"*.fgp", "*.fgw"}
};

struct FileDialogRequest {
    bool save = false;
    std::string caption;  // empty: the system's own
    std::vector<FileFilter> filters;
    int filter_index = 0;             // the filter shown first, 0-based
    std::filesystem::path directory;  // where the dialog starts
    std::string initial_name;         // file name field
    std::string default_extension;    // added on save when the name has none, e.g. "fgp"
    bool must_exist = true;           // open: only existing files
    bool confirm_overwrite = true;    // save: ask before replacing
};

struct FileDialogResult {
    bool accepted = false;
    std::filesystem::path path;  // full path of the chosen file
    int filter_index = 0;        // the filter in force when the user chose
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogResult file_dialog_run(const FileDialogRequest& request) = 0;
};

// Whether a file name matches a pattern such as "*.fgp" (case-insensitive,
// '*' and '?' wildcards), as the dialogs filter names.
bool file_pattern_matches(const std::string& pattern, const std::string& file_name);

}  // namespace fg
