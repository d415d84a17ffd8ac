#pragma once
// The file types Save As offers after the drawing itself, with the codes the
// options dialogs and writers key on. The codes of the older types are the
// ones the program has always used; the additions follow them.

#include <cstdint>
#include <span>
#include <string_view>

namespace fg {

enum class SaveAsType : std::uint8_t {
    Studio3ds = 0,
    Bmp = 1,
    Drw = 2,
    Dxf2d = 3,
    Dxf3d = 4,
    Gif = 6,
    Drawing = 9,
    Pcx = 11,
    Plt = 12,
    Rdi = 13,
    Wmf = 14,
    // Formats of today's tools, beyond the older list.
    Glb = 20,
    Png = 21,
    Svg = 22,
    Pdf = 23,
};

struct SaveAsTypeRow {
    SaveAsType type;
    std::string_view filter;     // what the Save As dialog lists: "*.dxf -2D"
    std::string_view pattern;    // the file pattern: "*.dxf"
    std::string_view cli_name;   // figuranto-cli export --format NAME
};

// The export types in the order Save As lists them after the drawing.
std::span<const SaveAsTypeRow> save_as_export_types();
const SaveAsTypeRow* save_as_type_find(std::string_view cli_name);

}  // namespace fg
