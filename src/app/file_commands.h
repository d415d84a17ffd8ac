#pragma once
// The File commands on drawing files: Open, Save, Save As (drawing type),
// the recent files, files dropped on the window, and the autosave file.

#include <filesystem>
#include <string>
#include <vector>

#include "drawing/drawing_file.h"

namespace fg {

struct AppContext;

inline constexpr const char* kAutosaveName = "asavefgw.&&&";

enum class ReadHow { Open = 0, MergeAtStoredPosition = 1, MergeAtPoint = 3 };

// Reads a drawing file into the drawing. Open: the caller has cleared the
// drawing; the file's views, name and title are taken. Merge: the records
// are renamed and regrouped to fit. Merge at the point: as Merge, with the
// drawing's floor lock, then moved so their box is centred on
// `app.last_click` (see merged_records_place). A damaged file changes
// nothing and `error` says why.
bool drawing_read(AppContext& app, const std::filesystem::path& path, ReadHow how, std::string& error);
// Writes the drawing; Save mode clears `modified` and adds the path to the
// recent files. False (with the reason) when the file could not be written.
bool drawing_write(AppContext& app, const std::filesystem::path& path, DrawingWriteMode mode, std::string& error);

// Tells the user that a drawing file could not be read, naming it.
void drawing_report_unreadable(AppContext& app, const std::filesystem::path& path, const std::string& error);

void file_open(AppContext& app);
// True when the drawing was saved.
bool file_save(AppContext& app);
bool file_save_as(AppContext& app);
void file_open_recent(AppContext& app, int index);
void file_dropped(AppContext& app, const std::vector<std::filesystem::path>& files, bool in_client);

// The autosave file of this session (empty when autosave is off for it:
// no state directory, or another running instance holds it).
std::filesystem::path autosave_path(const AppContext& app);
// At start-up: takes the autosave file for this instance and, when a
// previous run left one behind, opens it as a modified, unnamed drawing.
// Returns whether a drawing was recovered.
bool autosave_start(AppContext& app);
void autosave_write(AppContext& app);
// At a normal exit: the autosave file and its lock go.
void autosave_finish(AppContext& app);

}  // namespace fg
