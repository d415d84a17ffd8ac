#pragma once
// A small JSON writer for the machine-readable output: compact, strings
// escaped, numbers in the C locale with a fixed number of decimals at most.
// Text is written as UTF-8: well-formed UTF-8 as it is, and any other byte
// of 0x80 and above (names in older drawing files are Windows-1252 text) as
// the \uXXXX escape of its character, so the output is always valid JSON.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/vec3.h"

namespace fg {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The name of the next member of the open object.
    void key(std::string_view name);

    void string(std::string_view text);
    void number(double value, int decimals = 4);
    void integer(long long value);
    void boolean(bool value);
    void null();
    void point(const Vec3& p, int decimals = 4);

private:
    void before_value();

    std::ostream& out_;
    // Per open container: whether it holds a value yet.
    std::vector<bool> has_value_;
    bool after_key_ = false;
};

// text as a quoted JSON string.
std::string json_quote(std::string_view text);

}  // namespace fg
