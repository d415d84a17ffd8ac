#pragma once
// Record names: a stem and an optional decimal number at the end, as in
// "BOX", "FIGURANTO12" or "LARM3". The number ties a figure's 47 records together.

#include <cstdint>
#include <string>
#include <string_view>

namespace fg {

inline constexpr std::string_view kAnonymousStem = "ANONYM";

struct NameParts {
    std::string stem;         // up to and including the last non-digit; empty for "" or "123"
    std::int64_t number = 0;  // the trailing digits; 0 when there are none
};

NameParts name_split(std::string_view name);
// Replaces the name by its stem, or by "ANONYM" when it has none.
void name_stem_only(std::string& name);
// Appends the number. Fails, leaving the name unchanged, when the number is
// not positive, the name already ends in digits, has no stem, or the result
// would not fit the 12-byte field with its NUL.
bool name_append_number(std::string& name, std::int64_t number);

}  // namespace fg
