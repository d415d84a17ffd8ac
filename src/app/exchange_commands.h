#pragma once
// Save As for the CAD exchange types and File > Import of DXF: the options
// dialog, the warning about bodies that are not exported, the progress
// window and the writer or reader of src/exchange.

#include <filesystem>

#include "base/save_as_type.h"

namespace fg {

struct AppContext;

inline constexpr const char* kMsgNotExportable =
    "Skeleton and humanoid meshes are not exportable to 3DS or DXF file formats.";

// File > Import of a DXF file: the options, then the objects appended.
bool import_dxf(AppContext& app, const std::filesystem::path& path);

bool export_dxf_flat(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);
bool export_dxf_solid(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);
bool export_3ds(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);
// glTF has no options: metres, y up, every solid and piece.
bool export_glb(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);

}  // namespace fg
