#include "text/text_bytes.h"

namespace fg {

namespace {

constexpr char32_t kDegreeSign = 0xB0;
constexpr char32_t kLatin1Start = 0xA0;
constexpr char32_t kLatin1End = 0xFF;
constexpr char kUnknown = '?';

bool printable_ascii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// The next code point of UTF-8 text; a malformed sequence gives 0xFFFD and
// moves on by one byte.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + std::size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string text_bytes_from_utf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        if (printable_ascii(c))
            out.push_back(char(c));
        else if (c == kDegreeSign)
            out.push_back(char(kDegreeByte));
        else if (c >= kLatin1Start && c <= kLatin1End)
            out.push_back(char(c));
        else
            out.push_back(kUnknown);
    }
    return out;
}

std::string text_bytes_to_utf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (printable_ascii(b))
            out.push_back(ch);
        else if (b == kDegreeByte)
            append_utf8(out, kDegreeSign);
        else if (b >= kLatin1Start)
            append_utf8(out, b);
        else
            out.push_back(kUnknown);
    }
    return out;
}

}  // namespace fg
