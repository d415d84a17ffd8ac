#pragma once
// DXF import: lines, arcs, circles, points, solids, faces, polylines
// (flat, 3-D, polygon and polyface meshes), LWPOLYLINE, and blocks expanded
// at every INSERT, read from ASCII or binary files of any release. Every
// group code of the format's current table is read by its value type and
// ignored when unused. The file is read whole and checked before anything
// reaches the drawing: a damaged file appends nothing.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/display_unit.h"
#include "drawing/drawing.h"
#include "exchange/exchange_common.h"

namespace fg {

struct DxfImportOptions {
    DisplayUnit unit = DisplayUnit::Inches;  // the unit of the file's numbers
    bool align = false;    // the file's z is up: it becomes the drawing's y
    bool combine = false;  // objects of one layer, type and colour become one
    int facets = 20;       // segments of a full circle
};

// Inserts nested deeper than this are refused.
inline constexpr int kDxfInsertDepthMost = 32;
// A mesh, polyline or combined object may not hold more points than this.
inline constexpr std::size_t kDxfPointsMost = 4'000'000;
// Files larger than this are refused before reading.
inline constexpr std::uint64_t kDxfFileMost = 512ull << 20;

// The objects of the file, in the order they were made, outside any drawing
// (the records carry no links). Failed: message says why, with the line.
ExchangeResult dxf_read_objects(std::span<const std::uint8_t> bytes, const DxfImportOptions& options,
                                const ExchangeProgress& progress, std::vector<ObjectRecord>& out);

// Reads the file and appends its objects to the drawing; on any failure or
// a cancel nothing is appended. `added` tells how many records were.
ExchangeResult dxf_import(const std::filesystem::path& path, Drawing& drawing, const DxfImportOptions& options,
                          const ExchangeProgress& progress, std::size_t& added);

}  // namespace fg
