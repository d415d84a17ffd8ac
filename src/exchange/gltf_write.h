#pragma once
// glTF 2.0 binary (.glb) export: each solid and body piece a node named
// after its record, holding a mesh of triangles whose material is the
// record's colour. glTF's units are metres with y up, as the drawing's axes
// already are.

#include <filesystem>
#include <optional>
#include <vector>

#include "drawing/drawing.h"
#include "exchange/exchange_common.h"

namespace fg {

std::optional<std::vector<std::uint8_t>> gltf_bytes(const Drawing& drawing, const ExchangeProgress& progress,
                                                    ExchangeResult& result);
ExchangeResult gltf_export(const std::filesystem::path& path, const Drawing& drawing, const ExchangeProgress& progress);

}  // namespace fg
