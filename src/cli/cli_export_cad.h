#pragma once
// figuranto-cli export to the CAD exchange types: DXF in two and three
// dimensions, 3DS and glTF binary.

#include "cli/cli_export.h"

namespace fg {

int cli_export_dxf_flat(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type);
int cli_export_dxf_solid(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type);
int cli_export_3ds(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type);
int cli_export_glb(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type);

// The options of the CAD types, appended to the export command's table.
inline constexpr CliOption kCliExportBinary{"--binary", "", "dxf2d, dxf3d: the binary encoding instead of ASCII"};
inline constexpr CliOption kCliExportHidden{
    "--hidden", "", "dxf2d, dxf3d: only the edges a hidden-line view of the front shows"};
inline constexpr CliOption kCliExportUnit{"--units", "in|ft|mm|cm|m",
                                          "dxf2d, dxf3d, 3ds: the unit of the file (default in)"};
inline constexpr CliOption kCliExportSeparation{"--separation", "layers|blocks|none",
                                                "dxf3d: objects as layers (default), blocks, or neither"};
inline constexpr CliOption kCliExportRelease{"--release", "10|11",
                                             "dxf3d: 11 writes solids as polyface meshes (default), 10 as faces"};
inline constexpr CliOption kCliExportAlign{"--align", "on|off",
                                           "dxf3d: CAD axes, z up from the floor (default on)"};

inline constexpr CliOption kCliExportSmooth{"--smooth", "figures|solids|both|none",
                                            "3ds: the meshes given smoothing groups (default figures)"};

}  // namespace fg
