#include "app/file_commands.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/app_context.h"
#include "app/view_commands.h"
#include "app/commands.h"
#include "app/export_commands.h"
#include "app/merge_placement.h"
#include "app/messages.h"
#include "app/shell.h"
#include "base/file_io.h"
#include "figure/figure.h"
#include "platform/cursor_service.h"
#include "resources/menus/generic_menu.h"

namespace fg {

namespace fs = std::filesystem;

namespace {

const FileFilter kDrawingFilter{"FigurantoPRO Files (*.fgp;*.fgw)", {"*.fgp", "*.fgw"}};
const FileFilter kSaveFilter{"FigurantoPRO Files (*.fgp)", {"*.fgp"}};
void set_title(AppContext& app) {
    std::string title = std::string(kTitlePrefix) + app.file_name;
    if (app.read_only) title += " [Read-Only]";
    app.window.main_window_set_title(title);
}

void remember_recent(AppContext& app, const fs::path& path) {
    recent_menu_remove(app);
    if (!app.state_dir.empty()) app.recent_files = recent_load(app.state_dir);
    app.recent_files = recent_with(app.recent_files, path);
    if (!app.state_dir.empty()) recent_save(app.state_dir, app.recent_files);
    recent_menu_build(app);
}

void remember_directory(AppContext& app, const fs::path& file) {
    app.settings.drawing_dir = file.parent_path().string();
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
}

fs::path lock_path(const fs::path& autosave) { return fs::path(autosave.string() + ".lock"); }

// The pid in a lock file names a running process.
bool lock_held_by_another(const fs::path& lock) {
    std::ifstream f(lock);
    long pid = 0;
    if (!(f >> pid) || pid <= 0 || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

void drawing_report_unreadable(AppContext& app, const fs::path& path, const std::string& error) {
    show_text(app, drawing_open_failed_text(path, error), kErrorStyle);
}

bool drawing_read(AppContext& app, const fs::path& path, ReadHow how, std::string& error) {
    WaitCursor wait(app.platform.cursors);
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, kDrawingFileMaxBytes, bytes);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    DrawingFileContents contents;
    if (!drawing_file_decode(bytes, contents, error)) return false;
    if (how == ReadHow::Open) {
        if (app.views_from_file) app.views_from_file(contents.views);
        drawing_append_records(app.drawing, contents, DrawingMerge::Open, 0);
        app.drawing.modified = false;
        app.file_name = path.string();
        app.read_only = file_is_read_only(path);
        set_title(app);
        if (app.read_only) show_text(app, "The file is a read-only.", MessageStyle{});
        if (path.filename() != kAutosaveName) remember_recent(app, path);
    } else {
        const bool at_point = how == ReadHow::MergeAtPoint;
        ObjectRecord* first_new =
            drawing_append_records(app.drawing, contents, DrawingMerge::Merge, at_point ? app.drawing.floor_lock : 0);
        if (!first_new && !contents.records.empty()) {
            error = "its figures would need numbers above " + std::to_string(kMaxFigureNumber);
            return false;
        }
        if (at_point)
            if (const View* head = views_head(app.views))
                merged_records_place(app.drawing, *head, first_new, app.last_click);
        if (drawing_any_grouped(app.drawing)) menu_enable(app.menu, Command::Ungroup, true);
    }
    menu_states_update(app);
    views_repaint(app);
    return true;
}

bool drawing_write(AppContext& app, const fs::path& path, DrawingWriteMode mode, std::string& error) {
    WaitCursor wait(app.platform.cursors);
    const std::vector<StoredView> views = app.views_to_file ? app.views_to_file() : std::vector<StoredView>{};
    const auto bytes = drawing_file_encode(app.drawing, views, mode);
    if (!drawing_file_write(path, bytes, error)) return false;
    if (mode == DrawingWriteMode::Save) {
        app.drawing.modified = false;
        remember_recent(app, path);
    }
    return true;
}

void file_open(AppContext& app) {
    FileDialogRequest request;
    request.filters = {kDrawingFilter};
    request.directory = app.settings.drawing_dir;
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (!chosen.accepted || !drawing_new(app)) return;
    std::string error;
    if (!drawing_read(app, chosen.path, ReadHow::Open, error)) {
        drawing_report_unreadable(app, chosen.path, error);
        return;
    }
    remember_directory(app, chosen.path);
}

bool file_save_as(AppContext& app) {
    FileDialogRequest request;
    request.save = true;
    request.filters = {kSaveFilter};
    const auto export_types = save_as_export_types();
    for (const SaveAsTypeRow& t : export_types) request.filters.push_back({std::string(t.filter), {std::string(t.pattern)}});
    request.directory = app.settings.drawing_dir;
    request.initial_name = "*.fgp";
    request.default_extension = "fgp";
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (!chosen.accepted) return false;
    if (chosen.filter_index > 0 && chosen.filter_index <= int(export_types.size()))
        return export_run(app, export_types[std::size_t(chosen.filter_index - 1)], chosen.path);
    if (fs::exists(chosen.path) && file_is_read_only(chosen.path)) {
        show_text(app, "The file is a read-only.\nUse a different filename.", MessageStyle{});
        return false;
    }
    std::string error;
    if (!drawing_write(app, chosen.path, DrawingWriteMode::Save, error)) {
        show_text(app, drawing_save_failed_text(chosen.path, error), kErrorStyle);
        return false;
    }
    app.file_name = chosen.path.string();
    app.read_only = false;
    set_title(app);
    remember_directory(app, chosen.path);
    return true;
}

bool file_save(AppContext& app) {
    bool ask = app.file_name.empty();
    if (!ask && fs::exists(app.file_name) && file_is_read_only(app.file_name)) {
        show_text(app, "The file is a read-only.\nUse a different filename.", MessageStyle{});
        ask = true;
    }
    if (ask) return file_save_as(app);
    std::string error;
    if (!drawing_write(app, app.file_name, DrawingWriteMode::Save, error)) {
        show_text(app, drawing_save_failed_text(app.file_name, error), kErrorStyle);
        return false;
    }
    return true;
}

void file_open_recent(AppContext& app, int index) {
    if (index < 0 || std::size_t(index) >= app.recent_files.size()) return;
    const fs::path path = app.recent_files[std::size_t(index)];
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        show_text(app, "The file doesn't exist.", MessageStyle{});
        return;
    }
    if (!drawing_new(app)) return;
    std::string error;
    if (!drawing_read(app, path, ReadHow::Open, error)) drawing_report_unreadable(app, path, error);
}

void file_dropped(AppContext& app, const std::vector<fs::path>& files, bool in_client) {
    bool read_any = false;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        std::string error;
        if (!in_client) {
            // On the frame: a new drawing, opened from the first file that reads.
            if (!drawing_new(app)) return;
            if (drawing_read(app, *it, ReadHow::Open, error)) return;
            continue;
        }
        const bool unnamed = app.file_name.empty();
        const bool was_empty = app.drawing.first == nullptr;
        if (drawing_read(app, *it, ReadHow::MergeAtStoredPosition, error)) {
            read_any = true;
            // Only an empty, unnamed drawing takes the dropped file's name.
            if (unnamed && was_empty) {
                app.file_name = it->string();
                set_title(app);
            }
        }
    }
    if (!read_any)
        show_text(app, "Can not recognize the File Format.",
                  MessageStyle{MessageButtons::Ok, MessageIcon::Warning, false}, "Error");
}

fs::path autosave_path(const AppContext& app) {
    if (app.state_dir.empty() || !app.autosave_owned) return {};
    return app.state_dir / kAutosaveName;
}

bool autosave_start(AppContext& app) {
    if (app.state_dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(app.state_dir, ec);
    const fs::path file = app.state_dir / kAutosaveName;
    const fs::path lock = lock_path(file);
    // Two running instances never recover or delete each other's file.
    if (lock_held_by_another(lock)) return false;
    {
        std::ofstream f(lock, std::ios::trunc);
        f << ::getpid() << '\n';
        if (!f) return false;
    }
    app.autosave_owned = true;
    if (!fs::exists(file, ec)) return false;
    std::string error;
    if (!drawing_read(app, file, ReadHow::Open, error)) return false;
    // A recovered drawing has no name and counts as changed, so closing asks
    // to save it; the file itself stays until the drawing is saved or discarded.
    app.file_name.clear();
    app.read_only = false;
    app.drawing.modified = true;
    app.window.main_window_set_title(std::string(kTitlePrefix) + "[Recovered]");
    return true;
}

void autosave_write(AppContext& app) {
    const fs::path file = autosave_path(app);
    if (file.empty()) return;
    std::string error;
    const std::vector<StoredView> views = app.views_to_file ? app.views_to_file() : std::vector<StoredView>{};
    const auto bytes = drawing_file_encode(app.drawing, views, DrawingWriteMode::Autosave);
    if (!file_write_atomic(file, bytes, false).ok) status_set(app, "Autosave failed.");
}

void autosave_finish(AppContext& app) {
    const fs::path file = autosave_path(app);
    if (file.empty()) return;
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(lock_path(file), ec);
    app.autosave_owned = false;
}

}  // namespace fg
