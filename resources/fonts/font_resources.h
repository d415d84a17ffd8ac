#pragma once
// The stored bytes of the nine stroke fonts, compiled into the program (see
// docs/text.md for their layout and tools/fontgen for how they are made).

#include <cstdint>
#include <span>
#include <string_view>

namespace fg {

inline constexpr int kStrokeFontCount = 9;

// The font's resource name ("ROMANSIM" ... "SCRIPTCO"); empty for an index
// outside 0-8.
std::string_view font_resource_name(int index);
// The font's bytes; empty for an index outside 0-8.
std::span<const std::uint8_t> font_resource(int index);

}  // namespace fg
