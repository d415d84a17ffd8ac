#pragma once
// 3DS export: the solids and the body pieces of the figures as triangle
// meshes in the 3D Studio chunk format, z up from the floor. A mesh with
// more than 65,535 points or triangles, which the format's 16-bit counts
// cannot hold, goes out as several objects ("NAME", "NAME_2", ...).

#include <filesystem>
#include <optional>
#include <vector>

#include "base/display_unit.h"
#include "drawing/drawing.h"
#include "exchange/exchange_common.h"

namespace fg {

inline constexpr std::size_t k3dsCountMost = 65535;
inline constexpr std::size_t k3dsNameMost = 9;  // characters, before the NUL

struct Studio3dsOptions {
    DisplayUnit unit = DisplayUnit::Inches;
    bool smooth_figures = true;  // smoothing groups on body pieces
    bool smooth_solids = false;  // and on solids
};

std::optional<std::vector<std::uint8_t>> studio3ds_bytes(const Drawing& drawing, const Studio3dsOptions& options,
                                                         const ExchangeProgress& progress, ExchangeResult& result);
ExchangeResult studio3ds_export(const std::filesystem::path& path, const Drawing& drawing,
                                const Studio3dsOptions& options, const ExchangeProgress& progress);

}  // namespace fg
