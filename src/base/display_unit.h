#pragma once
// The unit lengths are shown and typed in (stored values). Drawings are
// kept in inches whatever the display unit.

#include <cstdint>

namespace fg {

enum class DisplayUnit : std::uint8_t { Inches = 0, Feet = 1, Millimetres = 2, Centimetres = 3, Metres = 4 };

inline constexpr DisplayUnit kLastDisplayUnit = DisplayUnit::Metres;

// Inches in one display unit, to the figures the program has always used
// (the readouts and grids of stored drawings rest on them).
constexpr double display_unit_inches(DisplayUnit unit) {
    switch (unit) {
        case DisplayUnit::Inches: return 1.0;
        case DisplayUnit::Feet: return 12.0;
        case DisplayUnit::Millimetres: return 0.03937008;
        case DisplayUnit::Centimetres: return 0.39370078;
        case DisplayUnit::Metres: return 39.37008;
    }
    return 1.0;
}

// Inches and feet go with pounds; the metric units with kilograms and newtons.
constexpr bool display_unit_is_imperial(DisplayUnit unit) {
    return unit == DisplayUnit::Inches || unit == DisplayUnit::Feet;
}

}  // namespace fg
