#pragma once
// The drawing file (".fgp", ".fgw", the autosave file, the clipboard and
// erase buffers): a 60-byte header, the views, then every record as stored.
//
// Reading is whole-file: the bytes are parsed and every record validated
// before anything reaches a drawing, so a damaged file is refused with a
// message naming the record, and nothing is appended. Files of version 3.0
// and older (16-bit counts) are converted on reading.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"

namespace fg {

inline constexpr const char* kDrawingFileId = "ZERuv Version 7 (32 bit)";
inline constexpr float kDrawingFileVersion = 4.0f;
inline constexpr std::size_t kDrawingHeaderSize = 60;
inline constexpr std::size_t kStoredViewSize = 157;
// Files above this size are refused rather than read.
inline constexpr std::uint64_t kDrawingFileMaxBytes = std::uint64_t(1) << 30;

// The fields of a stored view that a drawing keeps; the rest of the 157
// bytes describe a window of the session that wrote it and are written as zeros.
struct StoredView {
    Vec3 centre;
    float extent = 0.0f;
    std::uint8_t flags = 0;  // bit 0 look-at, bits 1-3 render mode, bits 4-7 view type
    Vec3 user_angles;
};

inline bool stored_view_look_at(const StoredView& v) { return (v.flags & 1) != 0; }
inline int stored_view_render_mode(const StoredView& v) { return (v.flags >> 1) & 7; }
inline int stored_view_type(const StoredView& v) { return (v.flags >> 4) & 15; }
// A view a file may hold: known type and mode, its numbers sane
// (stored_number_sane) and its extent at least kStoredViewExtentMin.
bool stored_view_valid(const StoredView& v);

struct DrawingFileContents {
    float version = kDrawingFileVersion;
    std::vector<StoredView> views;
    std::vector<std::unique_ptr<ObjectRecord>> records;
};

enum class DrawingWriteMode { Save = 0, Selection = 1, Autosave = 2 };

// The file's bytes: every record (Save, Autosave) or the selected ones,
// each selected figure or segment as its whole figure of 47 records.
std::vector<std::uint8_t> drawing_file_encode(const Drawing& drawing, const std::vector<StoredView>& views,
                                              DrawingWriteMode mode);

// Parses and validates a whole file. On failure `error` says which record
// (or part) is damaged and `out` is left empty.
bool drawing_file_decode(std::span<const std::uint8_t> bytes, DrawingFileContents& out, std::string& error);

// Reads the whole file (refusing one above kDrawingFileMaxBytes) and decodes
// it. On failure `error` holds the system's reason or the damaged record.
bool drawing_file_read(const std::filesystem::path& path, DrawingFileContents& out, std::string& error);

// What the user is told when a drawing cannot be read or saved:
// "Cannot open PATH: REASON." and "Cannot save PATH: REASON.".
std::string drawing_open_failed_text(const std::filesystem::path& path, std::string_view reason);
std::string drawing_save_failed_text(const std::filesystem::path& path, std::string_view reason);

// Writes the file through a temporary file renamed over the target, the old
// file kept as the same name with ".BAK". Refuses a path with an empty base
// name. On failure `error` holds the reason.
bool drawing_file_write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// How records read from a file join a drawing.
enum class DrawingMerge { Open, Merge };

// Appends the records read (in file order). Merging renumbers figures after
// the largest in the drawing and regroups groups so nothing clashes; every
// record loses its selection and transient mark; floor-lock bits become
// `floor_lock_bits`. A figure record becomes current when no figure of the
// drawing is selected. Returns the first record appended; none when nothing
// was appended (an empty file, or a merge whose figures would need numbers
// above 9999, which leaves `contents` as it was).
ObjectRecord* drawing_append_records(Drawing& drawing, DrawingFileContents& contents, DrawingMerge how,
                                     std::uint8_t floor_lock_bits);

}  // namespace fg
