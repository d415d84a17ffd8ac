#pragma once
// What the user types (UTF-8) and the bytes a text record stores, one byte
// a glyph. Printable ASCII stays; the degree sign is byte 128, the font's
// degree glyph; the other Latin-1 letters keep their Latin-1 byte (the
// fonts draw them with the replacement glyph, and an edit gives them back);
// anything else, and any malformed UTF-8, becomes "?".

#include <string>
#include <string_view>

namespace fg {

inline constexpr unsigned char kDegreeByte = 128;

std::string text_bytes_from_utf8(std::string_view utf8);
std::string text_bytes_to_utf8(std::string_view bytes);

}  // namespace fg
