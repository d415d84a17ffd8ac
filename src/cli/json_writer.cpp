#include "cli/json_writer.h"

#include <cmath>

#include "cli/cli_args.h"

namespace fg {

std::string json_quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20 || byte >= 0x7F) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!has_value_.empty()) {
        if (has_value_.back()) out_ << ',';
        has_value_.back() = true;
    }
}

void JsonWriter::begin_object() {
    before_value();
    out_ << '{';
    has_value_.push_back(false);
}

void JsonWriter::end_object() {
    has_value_.pop_back();
    out_ << '}';
}

void JsonWriter::begin_array() {
    before_value();
    out_ << '[';
    has_value_.push_back(false);
}

void JsonWriter::end_array() {
    has_value_.pop_back();
    out_ << ']';
}

void JsonWriter::key(std::string_view name) {
    before_value();
    out_ << json_quote(name) << ':';
    after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
    before_value();
    out_ << json_quote(text);
}

void JsonWriter::number(double value, int decimals) {
    before_value();
    // JSON has no infinities; a reader should see a missing value, not a parse error.
    out_ << (std::isfinite(value) ? cli_format_number(value, decimals) : "null");
}

void JsonWriter::integer(long long value) {
    before_value();
    out_ << std::to_string(value);
}

void JsonWriter::boolean(bool value) {
    before_value();
    out_ << (value ? "true" : "false");
}

void JsonWriter::point(const Vec3& p, int decimals) {
    begin_array();
    number(p.x, decimals);
    number(p.y, decimals);
    number(p.z, decimals);
    end_array();
}

}  // namespace fg
