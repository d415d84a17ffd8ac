/*
 * Keeps a recording as numbered picture files beside a marker file, with the play order held in
 * memory as a list of file numbers. Capturing writes a file at once, while deleting only shortens
 * the list; recording_save then renumbers the files to match the list and removes the dropped
 * ones. saved_frames marks where stored frames end and newly captured ones begin, which is what
 * recording_discard relies on. Lookups go through frame_file_find, so names match in any letter
 * case. A successful save closes the recording.
 */
#include "motion/recording.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

namespace fg {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFrameExtension = ".PCX";
constexpr const char* kMarkerExtension = ".REC";
constexpr const char* kPendingExtension = ".$$$";

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

fs::path prefix_dir(const fs::path& prefix) {
    const fs::path d = prefix.parent_path();
    // A bare name such as "ABCD" has no parent path; "." lets it be joined and listed like any
    // other directory.
    return d.empty() ? fs::path(".") : d;
}

std::string prefix_stem(const fs::path& prefix) { return prefix.filename().string(); }

FileResult marker_write(const fs::path& prefix) {
    const fs::path path = recording_marker_path(prefix);
    const std::string text = path.filename().string();
    // The marker holds its own file name, padded with zeros or cut to the fixed size.
    std::vector<std::uint8_t> bytes(kRecordingMarkerSize, 0);
    std::copy_n(text.begin(), std::min(text.size(), kRecordingMarkerSize), bytes.begin());
    return file_write_atomic(path, bytes, false);
}

// The whole file passes through memory, so one above the frame size limit is refused before
// anything is written.
FileResult file_copy_atomic(const fs::path& from, const fs::path& to) {
    std::vector<std::uint8_t> bytes;
    FileResult r = file_read_all(from, kFramePictureMaxFileBytes, bytes);
    if (!r.ok) return r;
    return file_write_atomic(to, bytes, false);
}

std::string system_reason(int err) { return std::error_code(err, std::generic_category()).message(); }

// A private directory beside the frames that holds them while they are
// renumbered, so no frame is ever renamed onto another.
std::optional<fs::path> make_save_directory(const fs::path& dir, const std::string& stem, std::string& error) {
    // mkdtemp fills in the X's in place, so the returned path is the edited pattern. Being inside
    // the frames' directory keeps the moves on one file system, where a rename needs no copying.
    std::string pattern = (dir / ("." + stem + "-save-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "Cannot make a working directory beside the frames: " + system_reason(errno);
        return std::nullopt;
    }
    return fs::path(pattern);
}

struct Move {
    fs::path from;
    fs::path to;
};

// Makes the moves in order; on a failure takes back the ones made, newest
// first. False with the reason when it failed (and `stranded` when a move
// could not be taken back).
bool moves_run(const std::vector<Move>& moves, const RenameFunction& rename, std::string& error,
               std::vector<Move>& done) {
    for (const Move& m : moves) {
        FileResult r = rename(m.from, m.to);
        if (!r.ok) {
            error = "Cannot rename " + m.from.string() + " to " + m.to.string() + ": " + r.error;
            return false;
        }
        // Only completed moves are listed. After a failure the caller passes this list to
        // moves_undo.
        done.push_back(m);
    }
    return true;
}

// Takes back moves newest first; the moves that could not be taken back.
std::vector<Move> moves_undo(const std::vector<Move>& done, const RenameFunction& rename) {
    std::vector<Move> stuck;
    // Goes on past a move that fails, so one stuck file does not keep the others from going back.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        if (!rename(it->to, it->from).ok) stuck.push_back(*it);
    return stuck;
}

}  // namespace

FileResult file_rename_no_replace(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step, so an existing target gives an error instead of
    // being overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {true, {}};
    const int err = errno;
    // Only these two codes mean the operation is unsupported; other errors are real failures and
    // are reported.
    if (err != EINVAL && err != ENOSYS) return {false, system_reason(err)};
    // A file system without the no-replace rename: look first.
    std::error_code ec;
    if (fs::exists(to, ec)) return {false, system_reason(EEXIST)};
    fs::rename(from, to, ec);
    if (ec) return {false, ec.message()};
    return {true, {}};
}

// Prefix "dir/ABCD" and number 12 give "dir/ABCD12.PCX".
fs::path recording_frame_path(const fs::path& prefix, std::int32_t n) {
    return prefix_dir(prefix) / (prefix_stem(prefix) + std::to_string(n) + kFrameExtension);
}

fs::path recording_marker_path(const fs::path& prefix) {
    return prefix_dir(prefix) / (prefix_stem(prefix) + kMarkerExtension);
}

// The exact spelling wins over other spellings; only then is the directory scanned, without
// descending into it. An unreadable directory counts as not found.
std::optional<fs::path> file_find_any_case(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec)) return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (same_ignoring_case(entry, name) && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

// Number 0 stands for the marker, since frames count from 1. A lookup can change the disk: a frame
// found only under the pending extension is renamed to its normal name, and if that fails it
// counts as absent.
std::optional<fs::path> frame_file_find(const fs::path& prefix, std::int32_t n) {
    const fs::path dir = prefix_dir(prefix);
    const std::string stem = prefix_stem(prefix);
    if (n == 0) return file_find_any_case(dir, stem + kMarkerExtension);
    const fs::path frame = recording_frame_path(prefix, n);
    if (auto found = file_find_any_case(dir, frame.filename().string())) return found;
    if (auto pending = file_find_any_case(dir, stem + std::to_string(n) + kPendingExtension)) {
        if (file_rename_no_replace(*pending, frame).ok) return frame;
    }
    return std::nullopt;
}

bool frame_file_exists(const fs::path& prefix, std::int32_t n) { return frame_file_find(prefix, n).has_value(); }

// Letters only, because the frame number follows the name directly: a stem ending in a digit would
// run into it.
bool recording_new_name_valid(std::string_view typed) {
    return typed.size() == kRecordingStemLength &&
           std::all_of(typed.begin(), typed.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool recording_start_new(Recording& r, const fs::path& dir, std::string_view typed) {
    if (!recording_new_name_valid(typed)) return false;
    std::string stem(typed);
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const fs::path prefix = dir / stem;
    // An existing marker means the name is taken. The recording passed in is unchanged when this
    // returns false.
    if (frame_file_exists(prefix, 0)) return false;
    r.name = prefix;
    r.insert_mode = InsertMode::After;
    r.frame_list.clear();
    // With nothing stored yet, a discard removes every frame captured from here on.
    r.saved_frames = 0;
    r.last_number = 0;
    r.position = 0;
    r.open = true;
    return true;
}

// Counts up from 1 and stops at the first gap: files 1, 2 and 4 load as two frames. A recording
// with no frames still loads, at position 0.
bool recording_load_scan(Recording& r, const fs::path& rec_file) {
    if (!same_ignoring_case(rec_file.extension().string(), kMarkerExtension)) return false;
    // The marker's own spelling names the frames, whatever case was asked for.
    const fs::path marker =
        file_find_any_case(prefix_dir(rec_file), rec_file.filename().string()).value_or(rec_file);
    fs::path prefix = marker;
    prefix.replace_extension();
    std::vector<std::int32_t> frames;
    for (std::int32_t i = 1; i <= kRecordingMaxFrames && frame_file_exists(prefix, i); ++i) frames.push_back(i);
    r.name = prefix;
    r.frame_list = std::move(frames);
    r.saved_frames = recording_frame_count(r);
    r.last_number = r.saved_frames;
    r.position = r.frame_list.empty() ? 0 : 1;
    r.open = true;
    return true;
}

// Returns the message for the first problem found, or nothing when the name will do. No extension
// at all is accepted.
std::optional<std::string> recording_save_as_name_problem(const fs::path& chosen) {
    const std::string ext = chosen.extension().string();
    if (!ext.empty() && !same_ignoring_case(ext, kMarkerExtension)) return kMsgInvalidExtension;
    const std::string stem = chosen.stem().string();
    if (stem.size() != kRecordingStemLength) return kMsgFourCharacters;
    if (std::any_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) return kMsgNoNumber;
    return std::nullopt;
}

// Positions count from 1. Zero means no such position, as no frame has that number.
std::int32_t recording_frame_at(const Recording& r, std::int32_t k) {
    if (k < 1 || k > recording_frame_count(r)) return 0;
    return r.frame_list[static_cast<std::size_t>(k - 1)];
}

// Wraps at both ends: with five frames, 0 goes to 5 and 6 goes to 1. An empty list ends at
// position 0, through the final min.
void recording_goto(Recording& r, std::int32_t k) {
    const std::int32_t n = recording_frame_count(r);
    if (k <= 0) k = n;
    if (k > n) k = 1;
    r.position = std::min(k, n);
}

FileResult recording_capture(Recording& r, const FramePicture& picture) {
    // Numbers go on from the highest given out, not from the list's length, so a frame dropped
    // from the list keeps its file until the save.
    const std::int32_t number = r.last_number + 1;
    FileResult written = frame_picture_write(recording_frame_path(r.name, number), picture);
    // The list changes only after the file is written, so a failed capture leaves the recording as
    // it was.
    if (!written.ok) return written;
    r.last_number = number;
    // With three frames at position 2, After inserts the new frame third and Before inserts it
    // second. Position becomes 3 in both cases: the new frame for After, the same frame as before
    // for Before.
    const std::int32_t p = r.insert_mode == InsertMode::Before ? r.position - 1 : r.position;
    const std::int32_t at = (p < 1 || p > recording_frame_count(r)) ? 0 : p;
    r.frame_list.insert(r.frame_list.begin() + at, number);
    r.position += 1;
    return written;
}

// Drops the frame from the list only; its file stays for recording_save to find. The last
// remaining frame cannot be deleted.
bool recording_delete_frame(Recording& r) {
    const std::int32_t n = recording_frame_count(r);
    if (n < 2 || r.position < 1 || r.position > n) return false;
    r.frame_list.erase(r.frame_list.begin() + (r.position - 1));
    // Deleting the final frame steps back to the new last one; elsewhere the position now shows
    // the frame that followed.
    if (r.position == n) r.position -= 1;
    return true;
}

// Plans and checks everything first, then parks all files in a working directory, moves the kept
// ones back under new numbers, and deletes the dropped ones last. Until that deletion a failure
// can be undone by renaming.
RecordingSaveResult recording_save(Recording& r, const RenameFunction& rename) {
    RecordingSaveResult result;
    const fs::path dir = prefix_dir(r.name);
    const std::string stem = prefix_stem(r.name);
    if (stem.empty()) {
        result.error = "The recording has no name.";
        return result;
    }
    // The plan: the listed frames' files in play order, and the files of
    // the frames taken out of the list.
    std::vector<fs::path> kept;
    std::set<fs::path> sources;
    for (std::int32_t e : r.frame_list) {
        if (auto found = frame_file_find(r.name, e)) {
            kept.push_back(*found);
            sources.insert(*found);
        } else {
            // A listed frame without a file is reported and skipped, and later ones close up: list
            // 3, 1, 2 without file 1 becomes 3 to 1 and 2 to 2.
            result.missing.push_back(e);
        }
    }
    std::vector<fs::path> removed;
    // Numbers up to the highest given out but no longer listed belong to deleted frames.
    for (std::int32_t i = 1; i <= r.last_number; ++i) {
        if (std::find(r.frame_list.begin(), r.frame_list.end(), i) != r.frame_list.end()) continue;
        if (auto found = frame_file_find(r.name, i)) {
            removed.push_back(*found);
            sources.insert(*found);
        }
    }
    // Check it: no new name may fall on a file the plan does not move away.
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const fs::path target = recording_frame_path(r.name, static_cast<std::int32_t>(k + 1));
        // A file that is itself about to be moved away is no obstacle, hence the test against
        // `sources`.
        if (auto there = file_find_any_case(dir, target.filename().string()); there && !sources.count(*there)) {
            result.error = "The file " + there->string() + " is in the way of the recording's frames.";
            return result;
        }
    }
    if (!frame_file_exists(r.name, 0)) {
        FileResult m = marker_write(r.name);
        if (!m.ok) {
            result.error = "Cannot write " + recording_marker_path(r.name).string() + ": " + m.error;
            return result;
        }
    }
    const std::optional<fs::path> work = make_save_directory(dir, stem, result.error);
    if (!work) return result;

    std::vector<Move> aside;  // every source into the working directory
    std::vector<Move> back;   // the kept ones out again under their new numbers
    // Parking comes first because orders can cross: for list 2, 1, renaming 2 to 1 directly would
    // meet the old frame 1.
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const fs::path parked = *work / (std::to_string(k + 1) + kFrameExtension);
        aside.push_back({kept[k], parked});
        back.push_back({parked, recording_frame_path(r.name, static_cast<std::int32_t>(k + 1))});
    }
    // Appended after the kept files, so the deletion below can start at index kept.size().
    for (std::size_t j = 0; j < removed.size(); ++j)
        aside.push_back({removed[j], *work / ("removed-" + std::to_string(j + 1) + kFrameExtension)});

    std::vector<Move> done_aside, done_back;
    // The second batch starts only if every file was parked.
    const bool ok = moves_run(aside, rename, result.error, done_aside) &&
                    moves_run(back, rename, result.error, done_back);
    if (!ok) {
        // The way back mirrors the way out: files return to the working directory before they
        // leave it for their old names.
        std::vector<Move> stuck = moves_undo(done_back, rename);
        const std::vector<Move> stuck_aside = moves_undo(done_aside, rename);
        stuck.insert(stuck.end(), stuck_aside.begin(), stuck_aside.end());
        std::error_code ec;
        if (stuck.empty()) {
            // The directory is removed only when nothing is stuck; otherwise it holds the user's
            // frames.
            fs::remove(*work, ec);
            result.error += "\nNothing was changed.";
        } else {
            result.error += "\nSome frames could not be put back; they are kept in " + work->string() + ".";
        }
        result.missing.clear();
        return result;
    }
    // Every kept frame is in place: only now go the frames taken out.
    std::error_code ec;
    for (std::size_t j = kept.size(); j < aside.size(); ++j) fs::remove(aside[j].to, ec);
    fs::remove(*work, ec);
    result.ok = true;
    result.frames_written = static_cast<std::int32_t>(kept.size());
    // The numbers in the list no longer match the files, so the recording is closed and has to be
    // loaded again. With last_number at 0, a later discard deletes nothing.
    r.frame_list.clear();
    r.last_number = 0;
    r.position = 0;
    r.open = false;
    return result;
}

// Copies the listed frames under a new name, numbered from 1 in play order. The same prefix falls
// through to a plain save.
RecordingSaveResult recording_save_as(Recording& r, const fs::path& new_prefix, const RenameFunction& rename) {
    if (new_prefix == r.name) return recording_save(r, rename);
    RecordingSaveResult result;
    if (frame_file_exists(new_prefix, 0)) {
        result.error = kMsgExistingName;
        return result;
    }
    const fs::path new_dir = prefix_dir(new_prefix);
    struct Copy {
        fs::path from;
        fs::path to;
    };
    std::vector<Copy> plan;
    for (std::int32_t e : r.frame_list) {
        auto found = frame_file_find(r.name, e);
        if (!found) {
            result.missing.push_back(e);
            continue;
        }
        // Numbered by the frames planned so far, so a missing one leaves no gap. Each target is
        // checked before the first copy is made.
        const fs::path target = recording_frame_path(new_prefix, static_cast<std::int32_t>(plan.size() + 1));
        if (auto there = file_find_any_case(new_dir, target.filename().string())) {
            result.error = "The file " + there->string() + " is in the way of the recording's frames.";
            result.missing.clear();
            return result;
        }
        plan.push_back({*found, target});
    }
    // Every frame is copied: the stored ones must stay with the old
    // recording, and the ones captured since its load go when it is
    // discarded below, once the new recording is complete.
    std::vector<fs::path> made;
    // Removes only the copies made here; the old recording's files have not been touched at this
    // point.
    auto undo = [&] {
        std::error_code ec;
        for (const fs::path& p : made) fs::remove(p, ec);
        result.missing.clear();
    };
    for (const Copy& c : plan) {
        FileResult w = file_copy_atomic(c.from, c.to);
        if (!w.ok) {
            result.error = "Cannot copy " + c.from.string() + " to " + c.to.string() + ": " + w.error;
            undo();
            return result;
        }
        made.push_back(c.to);
    }
    // The marker is written last, since its presence is what makes a name count as taken: an
    // interrupted copy does not pass for a finished recording.
    FileResult m = marker_write(new_prefix);
    if (!m.ok) {
        result.error = "Cannot write " + recording_marker_path(new_prefix).string() + ": " + m.error;
        undo();
        return result;
    }
    result.ok = true;
    result.frames_written = static_cast<std::int32_t>(plan.size());
    // Has to follow the copying, because it deletes the captured source files.
    recording_discard(r);
    return result;
}

bool recording_frames_read(const Recording& r, std::vector<Bitmap>& out, std::string& error) {
    std::vector<Bitmap> frames;
    for (std::int32_t e : r.frame_list) {
        const auto file = frame_file_find(r.name, e);
        // Frames without a file are skipped, so the result can be shorter than the list; a file
        // that is there but unreadable fails the whole read.
        if (!file) continue;
        FramePicture picture;
        const FileResult read = frame_picture_read(*file, picture);
        if (!read.ok) {
            error = file->string() + ": " + read.error;
            return false;
        }
        frames.push_back(std::move(picture.pixels));
    }
    // Handed over only when every found frame was read, so `out` keeps its contents on failure.
    out = std::move(frames);
    return true;
}

void recording_discard(Recording& r) {
    // Without a name the paths would be bare numbers in the current directory, so nothing is
    // deleted.
    if (!prefix_stem(r.name).empty()) {
        std::error_code ec;
        // Loading five frames and capturing two makes last_number 7, so 6 and 7 go, even if they
        // were dropped from the list. Stored frames stay.
        for (std::int32_t i = r.saved_frames + 1; i <= r.last_number; ++i)
            if (auto found = frame_file_find(r.name, i)) fs::remove(*found, ec);
    }
    r.frame_list.clear();
    r.last_number = 0;
    r.position = 0;
    // Cleared after the loop, which needs the name to find the files.
    r.name.clear();
    r.open = false;
}

// Forgets the list without touching files, and keeps the name. With last_number at 0, frames
// captured earlier are beyond the reach of a later discard.
void recording_clear_list(Recording& r) {
    r.frame_list.clear();
    r.last_number = 0;
    r.open = false;
}

}  // namespace fg
