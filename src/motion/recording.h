#pragma once
// The open recording: its frames in play order and the files behind them.
//
// A recording named by a prefix P (a directory and a short stem) keeps
// frame n in the picture file P + n + ".PCX" and is marked by P + ".REC".
// Frames captured since the recording was loaded are numbered above
// `saved_frames`, so until a save or a discard the stored recording on disk
// is unchanged. Save renumbers the frames 1..N in play order.
//
// Names: the stem of a new recording is the four letters typed, upper case;
// a loaded recording keeps the stem of the file chosen as it is (directories
// are never changed in case). Files are written under the exact names above
// and looked for without regard to letter case (exact name first, then any
// entry of the directory equal but for ASCII case), so a recording made on a
// system that ignores case, or renamed by hand, is still found, and a marker
// written by Save is found by New and Save As however it is spelt.
//
// No user interface here: the commands (app/recording_commands) ask the
// questions and show the messages; these functions return what happened.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "motion/frame_picture.h"

namespace fg {

// Where the next capture goes relative to the frame shown.
enum class InsertMode : std::uint8_t {
    After = 0,
    Before = 255,
};

inline constexpr float kDefaultFrameTime = 0.5f;
inline constexpr std::size_t kRecordingMarkerSize = 15;
inline constexpr int kRecordingStemLength = 4;
// Load stops looking for frames beyond this many.
inline constexpr int kRecordingMaxFrames = 100000;

inline constexpr const char* kMsgNoFrame = "No frame exists...";
inline constexpr const char* kMsgRecordingMemory = "Not enough memory for recording...";
inline constexpr const char* kMsgInvalidExtension = "Invalid extension...";
inline constexpr const char* kMsgFourCharacters = "Please enter 4 characters for saving recorder...";
inline constexpr const char* kMsgNoNumber = "Please enter no number in the recording file name...";
inline constexpr const char* kMsgExistingName = "Failure : Existing filename !";
inline constexpr const char* kMsgSaveRecording = "Save current recording?";
inline constexpr const char* kMsgDeleteFrame = "Are you sure to delete?";

struct Recording {
    // The prefix of the frame files (directory / stem); empty: no name.
    std::filesystem::path name;
    bool open = false;
    // Frame numbers in play order (its size is the frame count).
    std::vector<std::int32_t> frame_list;
    std::int32_t saved_frames = 0;
    std::int32_t last_number = 0;
    // 1-based place in frame_list of the frame shown last; 0 = none.
    std::int32_t position = 0;
    InsertMode insert_mode = InsertMode::After;
    float frame_time = kDefaultFrameTime;  // seconds each frame shows in playback
};

inline std::int32_t recording_frame_count(const Recording& r) {
    return static_cast<std::int32_t>(r.frame_list.size());
}

// Renames a file; the tests put a failing one in. Never replaces a file.
using RenameFunction = std::function<FileResult(const std::filesystem::path& from, const std::filesystem::path& to)>;
FileResult file_rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

// prefix + n + ".PCX", prefix + ".REC".
std::filesystem::path recording_frame_path(const std::filesystem::path& prefix, std::int32_t n);
std::filesystem::path recording_marker_path(const std::filesystem::path& prefix);

// The existing file of that name in `dir`, matched as described above.
std::optional<std::filesystem::path> file_find_any_case(const std::filesystem::path& dir, const std::string& name);

// n = 0: the recording's marker file. Otherwise frame n's picture file;
// when only prefix + n + ".$$$" exists it is renamed to the picture's name
// first and found under it. None when there is no such file.
std::optional<std::filesystem::path> frame_file_find(const std::filesystem::path& prefix, std::int32_t n);
bool frame_file_exists(const std::filesystem::path& prefix, std::int32_t n);

// New: whether a typed name is exactly four letters (A-Z, either case).
bool recording_new_name_valid(std::string_view typed);
// Opens a new recording in `dir` under the four letters typed (upper case);
// false, and nothing changes, when a recording of that name exists there.
bool recording_start_new(Recording& r, const std::filesystem::path& dir, std::string_view typed);

// Load: opens the recording whose marker is `rec_file` (extension ".REC" in
// any case) with the frames 1, 2, ... found beside it. False for another
// extension (nothing changes).
bool recording_load_scan(Recording& r, const std::filesystem::path& rec_file);

// Save As: the message refusing the chosen file, or none when it will do.
std::optional<std::string> recording_save_as_name_problem(const std::filesystem::path& chosen);

// The frame the place k (1-based) of the list shows; 0 when out of range.
std::int32_t recording_frame_at(const Recording& r, std::int32_t k);
// Goes to place k: k <= 0 is the last frame, k beyond the list the first.
void recording_goto(Recording& r, std::int32_t k);
// Adds a captured picture as frame last_number + 1, written atomically, in
// the list after the frame shown (before it in InsertMode::Before). A failed
// write adds nothing and leaves last_number.
FileResult recording_capture(Recording& r, const FramePicture& picture);
// Removes the frame shown from the list (never the last one left); its file
// stays until Save or Discard. False when nothing was removed.
bool recording_delete_frame(Recording& r);

// What a save or save-as did.
struct RecordingSaveResult {
    bool ok = false;
    std::string error;                   // why it stopped; nothing was lost
    std::vector<std::int32_t> missing;   // listed frames with no file (left out)
    std::int32_t frames_written = 0;
};

// Save: renumbers the listed frames 1..N in play order, deletes only the
// frame files removed from the list, writes the marker when there is none
// and closes the recording. Every rename is planned and checked before the
// first is made; a rename that fails puts every file back where it was and
// the recording stays open unchanged.
RecordingSaveResult recording_save(Recording& r, const RenameFunction& rename = file_rename_no_replace);

// Save As onto a new prefix (checked by recording_save_as_name_problem
// first): frames captured since the load move, the stored ones are copied
// (the old recording keeps them); then the marker, then the old recording
// is discarded back to its saved state. A prefix equal to the current name
// is a plain save; one whose marker exists is refused with
// kMsgExistingName. On a failure every file made is removed and every file
// moved is put back.
RecordingSaveResult recording_save_as(Recording& r, const std::filesystem::path& new_prefix,
                                      const RenameFunction& rename = file_rename_no_replace);

// The pictures of the listed frames in play order (for sharing). A frame
// without a file is left out; one that cannot be read fails with the
// file's name and the reason.
bool recording_frames_read(const Recording& r, std::vector<Bitmap>& out, std::string& error);

// Discard: deletes the frames captured since the load and closes.
void recording_discard(Recording& r);
// What Close does after its question: an empty list, nothing captured.
void recording_clear_list(Recording& r);

}  // namespace fg
