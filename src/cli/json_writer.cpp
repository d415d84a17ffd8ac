#include "cli/json_writer.h"
#include "base/number_text.h"

#include <cmath>

#include "cli/cli_args.h"

namespace fg {

namespace {

// The code points of bytes 0x80-0x9F in the Windows-1252 text older drawing
// files carry; its five unused bytes keep their own values.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// (overlong forms, surrogates and code points past U+10FFFF are not).
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(0);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < n || byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return n;
}

void append_escape(std::string& out, unsigned code) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
}

}  // namespace

std::string json_quote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // Well-formed UTF-8 goes out as it is; any other byte is a
            // Windows-1252 character and goes out as its code point.
            if (const std::size_t n = utf8_sequence_length(text.substr(i))) {
                out.append(text.substr(i, n));
                i += n;
            } else {
                append_escape(out, byte < 0xA0 ? unsigned(kWindows1252High[byte - 0x80]) : unsigned(byte));
                ++i;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20 || byte == 0x7F)
                    append_escape(out, byte);
                else
                    out += c;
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
    out_ << (std::isfinite(value) ? number_text(value, decimals) : "null");
}

void JsonWriter::integer(long long value) {
    before_value();
    out_ << std::to_string(value);
}

void JsonWriter::boolean(bool value) {
    before_value();
    out_ << (value ? "true" : "false");
}

void JsonWriter::null() {
    before_value();
    out_ << "null";
}

void JsonWriter::point(const Vec3& p, int decimals) {
    begin_array();
    number(p.x, decimals);
    number(p.y, decimals);
    number(p.z, decimals);
    end_array();
}

}  // namespace fg
