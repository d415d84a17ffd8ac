#pragma once
// What the CAD exchange writers and the DXF reader share: the unit a file
// is written in, the names written into files, which records are taken,
// and how a long exchange reports progress and hears a cancel.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/display_unit.h"
#include "base/rgb.h"
#include "drawing/drawing.h"
#include "geometry/vec3.h"

namespace fg {

// File units per inch: coordinates are stored in inches and multiplied by
// this on writing (and divided on reading).
double exchange_unit_factor(DisplayUnit unit);

// A name as CAD programs accept it: every character outside
// [A-Za-z0-9_$-] becomes '_'; an empty name becomes "ANONYM".
std::string exchange_name(std::string_view name);

// Colour numbers of CAD files (AutoCAD's colour index: 1 red, 2 yellow,
// 3 green, 4 cyan, 5 blue, 6 magenta, 7 the drawing colour, 8 and 9 greys)
// from and to the program's 16-colour palette, by hue: the palette's dark
// and bright versions of a hue share one number. A colour outside the
// palette, black included, is 7, drawn black on white paper.
int cad_colour_number(Rgb colour);
// Numbers 1-9 give their palette colour; any other number black.
Rgb cad_colour_rgb(int number);

// Bodies whose meshes are not offered to other programs (skeleton and
// humanoid styles): their figures are left out of every export.
bool figure_is_exportable(const ObjectRecord& figure);
bool drawing_has_unexportable_figures(const Drawing& drawing);

// Calls visit for each record an export takes: not hidden, and not part of
// a figure whose body is not exportable. The records of a figure follow
// their figure record. Stops when visit returns false; returns whether the
// walk went to the end.
bool exchange_walk(const Drawing& drawing, const std::function<bool(const ObjectRecord&)>& visit);
std::size_t drawing_record_count(const Drawing& drawing);

// A long exchange tells what it does and how far it is, and asks after
// each record whether the user cancelled. Either call may be left empty.
struct ExchangeProgress {
    std::function<void(std::string_view)> stage;           // "Writing entities section..."
    std::function<void(std::size_t done, std::size_t total)> meter;
    std::function<bool()> cancelled;

    void say(std::string_view text) const {
        if (stage) stage(text);
    }
    void at(std::size_t done, std::size_t total) const {
        if (meter) meter(done, total);
    }
    bool stop() const { return cancelled && cancelled(); }
};

enum class ExchangeStatus : std::uint8_t { Done, Cancelled, Failed };

struct ExchangeResult {
    ExchangeStatus status = ExchangeStatus::Done;
    std::string message;  // for Failed: what to tell the user
};

}  // namespace fg
