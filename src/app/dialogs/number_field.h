#pragma once
// Numbers in dialog edit fields: one way of showing them and one set of
// rules for reading them back, shared by every dialog of the program.
//
// Both directions work in the C locale whatever the user's locale says:
// a decimal comma would make a field unreadable to the rules below.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace fg {

// The most characters a number field holds.
inline constexpr int kNumberFieldLimit = 20;
// The most characters read back from a field; a longer text is cut.
inline constexpr std::size_t kNumberFieldReadLength = 19;

// The text shown for value: 8 significant digits, fixed notation for
// decimal exponents -1 to 7 and "d.ddddddde+XXX" otherwise, trailing zeros
// of the fraction removed but the point kept ("5.", "2.5", "5.e-002").
std::string number_field_format(double value);

// Reads a field's text by the dialog rules: at most 19 characters; leading
// zeros skipped (nothing left reads as 0); then digits, one ".", and one
// sign only as the first character; a lone sign or "." reads as 0. None for
// any other text, and for a "-" when negatives are not allowed.
std::optional<double> number_field_parse(std::string_view text, bool allow_negative);

// Limits the edit to 20 characters and shows value in it.
void number_field_set(Dialog& dialog, int id, double value);

// Reads the edit; none when its text breaks the rules (the text stays).
std::optional<double> number_field_get(const Dialog& dialog, int id, bool allow_negative);

}  // namespace fg
