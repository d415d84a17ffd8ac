#pragma once
// figuranto-cli export for the picture types: bmp, gif, pcx, rdi, png
// (raster), drw, wmf, svg, pdf (lines) and plt (HP-GL).

#include "cli/cli_export.h"

namespace fg {

int cli_export_picture(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type);

}  // namespace fg
