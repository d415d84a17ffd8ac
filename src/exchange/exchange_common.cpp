#include "exchange/exchange_common.h"

#include "drawing/names.h"
#include "drawing/palette.h"

namespace fg {

namespace {

// Body codes 6-9 are the skeleton and humanoid meshes.
constexpr int kFirstUnexportableBody = 6;
constexpr int kLastUnexportableBody = 9;

bool name_char_kept(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '-';
}

// The colour number of each palette index 0-15 (VGA order: black, the six
// dark hues, light grey, dark grey, the six bright hues, white).
constexpr int kCadNumberOfPalette[16] = {7, 5, 3, 4, 1, 6, 2, 9, 8, 5, 3, 4, 1, 6, 2, 7};
// The palette index of colour numbers 0-9 (7 is black on the program's
// white paper).
constexpr int kPaletteOfCadNumber[10] = {0, 12, 14, 10, 11, 9, 13, 0, 8, 7};

}  // namespace

int cad_colour_number(Rgb colour) { return kCadNumberOfPalette[palette_index(colour)]; }

Rgb cad_colour_rgb(int number) {
    if (number < 1 || number > 9) return kRgbBlack;
    return palette_color(kPaletteOfCadNumber[number]);
}

double exchange_unit_factor(DisplayUnit unit) {
    switch (unit) {
        case DisplayUnit::Inches: return 1.0;
        case DisplayUnit::Feet: return 1.0 / 12.0;
        case DisplayUnit::Millimetres: return 25.4;
        case DisplayUnit::Centimetres: return 2.54;
        case DisplayUnit::Metres: return 0.0254;
    }
    return 1.0;
}

std::string exchange_name(std::string_view name) {
    if (name.empty()) return std::string(kAnonymousStem);
    std::string out(name);
    for (char& c : out)
        if (!name_char_kept(c)) c = '_';
    return out;
}

bool figure_is_exportable(const ObjectRecord& figure) {
    const auto* p = std::get_if<FigurePayload>(&figure.payload);
    return !p || p->body_kind < kFirstUnexportableBody || p->body_kind > kLastUnexportableBody;
}

bool drawing_has_unexportable_figures(const Drawing& drawing) {
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure && !figure_is_exportable(*r)) return true;
    return false;
}

bool exchange_walk(const Drawing& drawing, const std::function<bool(const ObjectRecord&)>& visit) {
    int skip = 0;  // segments of a figure left out still to pass over
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (r->type == ObjectType::Figure) {
            skip = figure_is_exportable(*r) ? 0 : kPieceCount;
            if (skip) continue;
        } else if (skip > 0 && r->type == ObjectType::Segment) {
            --skip;
            continue;
        } else {
            skip = 0;
        }
        if (object_is_hidden(*r)) continue;
        if (!visit(*r)) return false;
    }
    return true;
}

std::size_t drawing_record_count(const Drawing& drawing) {
    std::size_t n = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next) ++n;
    return n;
}

}  // namespace fg
