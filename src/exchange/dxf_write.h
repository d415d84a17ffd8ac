#pragma once
// DXF export: the drawing in three dimensions, or flattened as the head
// view shows it, in the published format's Release 10-13 entities, ASCII
// or binary. With the head view in Hidden Line mode the entities are the
// visible edges its last paint kept.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/display_unit.h"
#include "drawing/drawing.h"
#include "exchange/dxf_groups.h"
#include "exchange/exchange_common.h"
#include "view/view.h"

namespace fg {

enum class DxfDimensions : std::uint8_t { Flat = 2, Solid = 3 };
// Release 10 has no polyface meshes: solids go out face by face.
enum class DxfCompatibility : std::uint8_t { Release10 = 0, Release11 = 1 };
enum class DxfSeparation : std::uint8_t { Layers = 0, Blocks = 1, None = 2 };

struct DxfExportOptions {
    DisplayUnit unit = DisplayUnit::Inches;
    DxfEncoding encoding = DxfEncoding::Ascii;
    DxfCompatibility compatibility = DxfCompatibility::Release11;
    DxfSeparation separation = DxfSeparation::Layers;
    bool align = true;  // AutoCAD's axes: z up, the floor at z = 0
};

// The options a 2-D export always uses: layers, no axis change.
DxfExportOptions dxf_flat_options(DxfExportOptions options);

// The file's bytes; none when cancelled or when a text cannot become
// lines (result says which).
std::optional<std::vector<std::uint8_t>> dxf_export_bytes(const Drawing& drawing, const View& head,
                                                          DxfDimensions dims, const DxfExportOptions& options,
                                                          const ExchangeProgress& progress, ExchangeResult& result);

// Writes the file atomically: a cancelled or failed export leaves no file
// and an existing one untouched.
ExchangeResult dxf_export(const std::filesystem::path& path, const Drawing& drawing, const View& head,
                          DxfDimensions dims, const DxfExportOptions& options, const ExchangeProgress& progress);

}  // namespace fg
