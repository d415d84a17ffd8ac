#include "app/dialogs/file_open_dialog.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "app/dialogs/system_queries.h"
#include "platform/dialog_host.h"
#include "platform/file_dialog.h"

namespace fg {
namespace fs = std::filesystem;

namespace {

unsigned char ascii_lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Sorted by name with (ASCII) letter case ignored, then by the exact bytes,
// so the order is the same on every file system and in every locale.
bool name_before(const std::string& a, const std::string& b) {
    const auto folded_less = [](char x, char y) { return ascii_lower(x) < ascii_lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded_less)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded_less)) return false;
    return a < b;
}

// The absolute form of directory with "." and ".." resolved by name, as a
// shell's cd does: ".." from a linked directory goes back to where the user
// came from, not to the parent of the link's target. Empty when the
// absolute form cannot be had.
fs::path directory_normal(const fs::path& directory) {
    std::error_code error;
    fs::path path = fs::absolute(directory.empty() ? fs::path(".") : directory, error).lexically_normal();
    if (error) return {};
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();  // "a/b/" is "a/b"
    return path;
}

bool has_wildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// How a directory appears in the directory list, as the classic dialog
// showed it: in brackets.
std::string directory_item(const std::string& name) { return "[" + name + "]"; }

class FileOpenHandler final : public DialogHandler {
public:
    FileOpenHandler(MessageService& messages, const FileOpenRequest& request, fs::path start)
        : messages_(messages), request_(request), pattern_(request.pattern), start_(std::move(start)) {}

    // The directory the dialog was in when it ended.
    const fs::path& current() const { return listing_.directory; }
    const fs::path& chosen() const { return chosen_; }

    void on_init(Dialog& dialog) override {
        if (request_.caption) dialog.set_caption(*request_.caption);
        dialog.set_text_limit(kFileOpenName, kFileOpenNameLimit);
        std::error_code error;
        if (!show_directory(dialog, start_, pattern_)) {
            // A drawing directory that went away: start where the program runs.
            const fs::path here = fs::current_path(error);
            if (error || !show_directory(dialog, here, pattern_)) listing_.directory = start_;
        }
        dialog.set_text(kFileOpenName, pattern_);
    }

    bool on_command(Dialog& dialog, int id, Notify notify) override {
        switch (id) {
            case kFileOpenName:
                if (notify == Notify::Changed) dialog.set_enabled(kIdOk, !dialog.text(kFileOpenName).empty());
                return true;
            case kFileOpenFiles: return on_file_list(dialog, notify);
            case kFileOpenDirs: return on_directory_list(dialog, notify);
            case kIdOk:
                if (notify == Notify::Clicked) accept(dialog);
                return true;
            case kIdCancel: dialog.end(static_cast<int>(FileOpenResult::Cancel)); return true;
            case kFileOpenPrevious: dialog.end(static_cast<int>(FileOpenResult::Button3)); return true;
            default: return false;
        }
    }

    void on_frame_paint(Dialog&, int id, Canvas& canvas) override {
        if (id == kFileOpenPreviewFrame && request_.paint_preview) request_.paint_preview(canvas);
    }

private:
    bool on_file_list(Dialog& dialog, Notify notify) {
        const int index = dialog.items_selection(kFileOpenFiles);
        if (index < 0 || index >= static_cast<int>(listing_.files.size())) return true;
        const std::string& name = listing_.files[static_cast<std::size_t>(index)];
        if (notify == Notify::SelectionChanged) {
            dialog.set_text(kFileOpenName, name);
            preview(dialog, listing_.directory / name);
        } else if (notify == Notify::DoubleClicked) {
            // Chosen by its listed name, which may be longer than the edit
            // holds or contain "*" or "?", so not re-read from the edit.
            dialog.set_text(kFileOpenName, name);
            choose(dialog, listing_.directory / name);
        }
        return true;
    }

    bool on_directory_list(Dialog& dialog, Notify notify) {
        const int index = dialog.items_selection(kFileOpenDirs);
        if (index < 0 || index >= static_cast<int>(listing_.subdirectories.size())) return true;
        const std::string& name = listing_.subdirectories[static_cast<std::size_t>(index)];
        if (notify == Notify::SelectionChanged) {
            dialog.set_text(kFileOpenName, name + "/" + pattern_);
        } else if (notify == Notify::DoubleClicked) {
            if (show_directory(dialog, listing_.directory / name, pattern_))
                dialog.set_text(kFileOpenName, pattern_);
            else
                messages_.beep();
        }
        return true;
    }

    // The preview follows the selected file, once per new name.
    void preview(Dialog& dialog, const fs::path& file) {
        if (!request_.preview || file == last_previewed_) return;
        last_previewed_ = file;
        request_.preview(dialog, file);
        if (dialog.has_control(kFileOpenPreviewFrame)) dialog.invalidate_frame(kFileOpenPreviewFrame);
    }

    // OK: a pattern re-lists, a directory is
    // entered, an existing file ends the dialog, anything else beeps.
    void accept(Dialog& dialog) {
        std::string text = dialog.text(kFileOpenName).substr(0, kFileOpenNameLimit);
        if (text.empty()) {
            messages_.beep();
            return;
        }
        if (text.back() == '/') text += pattern_;
        // Resolved by name, as the lists are, so "sub/.." is where "sub" was listed.
        const fs::path target = (listing_.directory / fs::path(text)).lexically_normal();

        if (has_wildcard(text)) {
            const std::string file_part = target.filename().string();
            if (show_directory(dialog, target.parent_path(), file_part)) {
                pattern_ = file_part;
                dialog.set_text(kFileOpenName, pattern_);
            } else {
                messages_.beep();
            }
            return;
        }
        std::error_code error;
        if (fs::is_directory(target, error) && show_directory(dialog, target, pattern_)) {
            dialog.set_text(kFileOpenName, pattern_);
            return;
        }
        choose(dialog, target);
    }

    // Ends the dialog with file, or beeps when it is no longer a file.
    void choose(Dialog& dialog, const fs::path& file) {
        if (!file_exists(file)) {
            messages_.beep();
            return;
        }
        chosen_ = file;
        dialog.end(static_cast<int>(FileOpenResult::Ok));
    }

    // Lists directory with pattern and shows it; false (and nothing changed)
    // when it cannot be read.
    bool show_directory(Dialog& dialog, const fs::path& directory, const std::string& pattern) {
        std::optional<DirectoryListing> listing = directory_list(directory, pattern);
        if (!listing) return false;
        listing_ = std::move(*listing);
        dialog.items_clear(kFileOpenFiles);
        for (const std::string& name : listing_.files) dialog.items_add(kFileOpenFiles, name);
        dialog.items_clear(kFileOpenDirs);
        for (const std::string& name : listing_.subdirectories) dialog.items_add(kFileOpenDirs, directory_item(name));
        dialog.set_text(kFileOpenDirectory, listing_.directory.string());
        return true;
    }

    MessageService& messages_;
    const FileOpenRequest& request_;
    std::string pattern_;
    fs::path start_;
    DirectoryListing listing_;
    fs::path last_previewed_;
    fs::path chosen_;
};

}  // namespace

std::optional<DirectoryListing> directory_list(const fs::path& directory, const std::string& pattern) {
    std::error_code error;
    DirectoryListing listing;
    listing.directory = directory_normal(directory);
    if (listing.directory.empty()) return std::nullopt;
    fs::directory_iterator it(listing.directory, error);
    if (error) return std::nullopt;
    for (const fs::directory_iterator end{}; it != end; it.increment(error)) {
        if (error) return std::nullopt;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code type_error;
        if (it->is_directory(type_error))
            listing.subdirectories.push_back(name);
        else if (it->is_regular_file(type_error) && file_pattern_matches(pattern, name))
            listing.files.push_back(name);
    }
    if (error) return std::nullopt;
    std::sort(listing.files.begin(), listing.files.end(), name_before);
    std::sort(listing.subdirectories.begin(), listing.subdirectories.end(), name_before);
    if (listing.directory.has_relative_path()) listing.subdirectories.insert(listing.subdirectories.begin(), "..");
    return listing;
}

FileOpenOutcome file_open_dialog(Platform& platform, const FileOpenRequest& request, fs::path& drawing_directory) {
    FileOpenHandler handler(platform.messages, request, drawing_directory);
    const int result = open_dialog(platform.dialogs, platform.messages, request.template_name, handler);
    FileOpenOutcome outcome;
    switch (result) {
        case static_cast<int>(FileOpenResult::Ok):
            outcome.result = FileOpenResult::Ok;
            outcome.path = handler.chosen();
            drawing_directory = handler.current();
            break;
        case static_cast<int>(FileOpenResult::Button3): outcome.result = FileOpenResult::Button3; break;
        case static_cast<int>(FileOpenResult::Failed): outcome.result = FileOpenResult::Failed; break;
        default: outcome.result = FileOpenResult::Cancel; break;
    }
    return outcome;
}

}  // namespace fg
