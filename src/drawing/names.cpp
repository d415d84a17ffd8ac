#include "drawing/names.h"

#include "drawing/object_record.h"

namespace fg {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NameParts name_split(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && is_digit(name[end - 1])) --end;
    NameParts parts;
    if (end == 0) return parts;  // no stem: the digits do not count as a number
    parts.stem = std::string(name.substr(0, end));
    // Names are at most 11 characters, but a damaged one must not overflow.
    for (std::size_t i = end; i < name.size(); ++i) {
        if (parts.number > (INT64_MAX - 9) / 10) break;
        parts.number = parts.number * 10 + (name[i] - '0');
    }
    return parts;
}

void name_stem_only(std::string& name) {
    std::string stem = name_split(name).stem;
    name = stem.empty() ? std::string(kAnonymousStem) : std::move(stem);
}

bool name_append_number(std::string& name, std::int64_t number) {
    if (number <= 0) return false;
    if (name.empty() || is_digit(name.back())) return false;
    std::string result = name + std::to_string(number);
    if (result.size() + 1 > kNameFieldSize) return false;
    name = std::move(result);
    return true;
}

}  // namespace fg
