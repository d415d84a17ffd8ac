/*
 * Writes and reads DXF groups, each a number code followed by a value whose type depends on the
 * code. One table of code ranges serves both directions: the writer takes binary integer widths
 * from it, the reader the form of each value. The writer appends to a single byte buffer, in text
 * or binary form. The reader settles the encoding and the width of binary codes in its
 * constructor, then hands out one group per `next` call; after a failure it returns nothing more.
 */
#include "exchange/dxf_groups.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace fg {

namespace {

// Both ends are inclusive. Codes in the gaps between ranges, such as 80, have no type and make the
// reader fail.
struct CodeRange {
    int first, last;
    DxfValueType type;
};

// The value types of the format's current group-code table.
constexpr std::array<CodeRange, 32> kCodeRanges = {{
    {0, 9, DxfValueType::Text},        {10, 59, DxfValueType::Real},      {60, 79, DxfValueType::Int16},
    {90, 99, DxfValueType::Int32},     {100, 100, DxfValueType::Text},    {102, 102, DxfValueType::Text},
    {105, 105, DxfValueType::Text},    {110, 149, DxfValueType::Real},    {160, 169, DxfValueType::Int64},
    {170, 179, DxfValueType::Int16},   {210, 239, DxfValueType::Real},    {270, 289, DxfValueType::Int16},
    {290, 299, DxfValueType::Bool},    {300, 309, DxfValueType::Text},    {310, 319, DxfValueType::Chunk},
    {320, 369, DxfValueType::Text},    {370, 389, DxfValueType::Int16},   {390, 399, DxfValueType::Text},
    {400, 409, DxfValueType::Int16},   {410, 419, DxfValueType::Text},    {420, 429, DxfValueType::Int32},
    {430, 439, DxfValueType::Text},    {440, 459, DxfValueType::Int32},   {460, 469, DxfValueType::Real},
    {470, 481, DxfValueType::Text},    {999, 999, DxfValueType::Text},    {1000, 1003, DxfValueType::Text},
    {1004, 1004, DxfValueType::Chunk}, {1005, 1009, DxfValueType::Text},  {1010, 1059, DxfValueType::Real},
    {1060, 1070, DxfValueType::Int16}, {1071, 1071, DxfValueType::Int32},
}};

// A line longer than this is not DXF (texts are at most a few hundred
// characters, binary chunks 254 bytes as hexadecimal digits).
constexpr std::size_t kLongestLine = 4096;
// $ACADVER is looked for in the first bytes of a binary file.
constexpr std::size_t kVersionSearch = 1024;
constexpr std::string_view kRelease12 = "AC1009";

// Writes the low byte first whatever the machine's own order: 0x1234 in two bytes becomes 34 12.
void put_le(std::vector<std::uint8_t>& out, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Does no bounds check; the caller must first make sure that `n` bytes are left.
std::uint64_t get_le(std::span<const std::uint8_t> b, std::size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(b[at + std::size_t(i)]) << (8 * i);
    return v;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// `from_chars` takes neither leading blanks nor a plus sign, so both are removed first. The whole
// text must be used up: " +12" gives 12, while "12x" and an empty line fail.
template <class T>
bool parse_number(std::string_view s, T& out) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

DxfValueType dxf_value_type(int code) {
    for (const CodeRange& r : kCodeRanges)
        if (code >= r.first && code <= r.last) return r.type;
    return DxfValueType::Invalid;
}

DxfGroupWriter::DxfGroupWriter(DxfEncoding encoding) : encoding_(encoding) {
    // The sentinel has to be the very first bytes, because the reader compares it with the start
    // of the data.
    if (encoding_ == DxfEncoding::Binary) append(kDxfBinarySentinel);
}

void DxfGroupWriter::code(int c) {
    // A group counts as two lines, code and value, in the binary form as well, just as the reader
    // counts it.
    lines_ += 2;
    if (encoding_ == DxfEncoding::Ascii) {
        std::array<char, 16> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), c);
        append(std::string_view(buf.data(), std::size_t(r.ptr - buf.data())));
        bytes_.push_back('\n');
    } else if (c < 255 && c >= 0) {
        bytes_.push_back(std::uint8_t(c));
    } else {
        // 255 marks a code that follows in two bytes, so 255 itself also needs the long form. Code
        // 1071 (0x042F) is written as 255, 47, 4.
        bytes_.push_back(255);
        put_le(bytes_, std::uint16_t(c), 2);
    }
}

void DxfGroupWriter::text(int c, std::string_view value) {
    // A comment has no binary form.
    if (c == 999 && encoding_ == DxfEncoding::Binary) return;
    // The terminator follows the value unescaped, so the value must not contain a newline in text
    // form or a NUL in binary form.
    code(c);
    append(value);
    bytes_.push_back(encoding_ == DxfEncoding::Ascii ? '\n' : '\0');
}

// The negated comparison also catches NaN, which is written as 0. The rounding to 0 applies to
// both encodings.
void DxfGroupWriter::real(int c, double value) {
    // Below a millionth is written as 0, so "-0.000000" never appears.
    if (!(std::abs(value) >= 0.000001)) value = 0;
    code(c);
    if (encoding_ == DxfEncoding::Ascii) {
        // Fixed notation of the largest double takes 309 digits before the point; with sign, point
        // and six decimals that is 317 characters.
        std::array<char, 400> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 6);
        append(std::string_view(buf.data(), std::size_t(r.ptr - buf.data())));
        bytes_.push_back('\n');
    } else {
        // The bit pattern is copied into an integer so that the bytes can be written low byte
        // first on any machine.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        put_le(bytes_, bits, 8);
    }
}

void DxfGroupWriter::integer(int c, std::int32_t value) {
    code(c);
    const DxfValueType type = dxf_value_type(c);
    if (encoding_ == DxfEncoding::Ascii) {
        std::array<char, 16> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
        append(std::string_view(buf.data(), std::size_t(r.ptr - buf.data())));
        bytes_.push_back('\n');
        return;
    }
    // In binary the code alone decides how many bytes the reader will take, so the width must come
    // from the table and not from the value. The default writes 16 bits, so there only values from
    // -32768 to 32767 come back unchanged.
    switch (type) {
        case DxfValueType::Int32: put_le(bytes_, std::uint32_t(value), 4); break;
        // Widened as a signed number first, so -1 becomes eight bytes of 255.
        case DxfValueType::Int64: put_le(bytes_, std::uint64_t(std::int64_t(value)), 8); break;
        case DxfValueType::Bool: bytes_.push_back(value ? 1 : 0); break;
        default: put_le(bytes_, std::uint16_t(std::int16_t(value)), 2); break;
    }
}

DxfGroupReader::DxfGroupReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    const bool binary = bytes.size() >= kDxfBinarySentinel.size() &&
                        std::equal(kDxfBinarySentinel.begin(), kDxfBinarySentinel.end(), bytes.begin(),
                                   [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
    if (!binary) return;
    encoding_ = DxfEncoding::Binary;
    pos_ = kDxfBinarySentinel.size();
    // Later releases write two-byte codes; their $ACADVER names a version
    // after Release 12. Without the variable the file is of the old kind.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kVersionSearch));
    const std::size_t at = head.find("$ACADVER");
    if (at == std::string_view::npos) return;
    // The name is eight characters and its NUL makes nine. The loop then skips the group code in
    // front of the value, up to the A that begins the version.
    std::size_t v = at + 9;  // past the name's NUL
    while (v < head.size() && head[v] != 'A') ++v;
    // Versions of equal length compare correctly as text: "AC1015" is greater than "AC1009" at the
    // fifth character. A version cut off by the end of the searched bytes leaves the code width as
    // it was.
    if (v + kRelease12.size() <= head.size()) two_byte_codes_ = head.substr(v, kRelease12.size()) > kRelease12;
}

// Failure is permanent, since after a broken group the start of the next one is unknown.
std::optional<DxfGroup> DxfGroupReader::fail() {
    failed_ = true;
    return std::nullopt;
}

// Nothing is consumed when the data is at its end or the line is too long. The last line may lack
// its newline, and a carriage return before the newline is dropped.
std::optional<std::string_view> DxfGroupReader::read_line() {
    if (pos_ >= bytes_.size()) return std::nullopt;
    const char* start = reinterpret_cast<const char*>(bytes_.data()) + pos_;
    const std::size_t left = bytes_.size() - pos_;
    const void* nl = std::memchr(start, '\n', left);
    const std::size_t len = nl ? std::size_t(static_cast<const char*>(nl) - start) : left;
    if (len > kLongestLine) return std::nullopt;
    pos_ += nl ? len + 1 : len;
    ++line_;
    std::string_view line(start, len);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<DxfGroup> DxfGroupReader::next() {
    if (failed_) return std::nullopt;
    return encoding_ == DxfEncoding::Ascii ? next_ascii() : next_binary();
}

std::optional<DxfGroup> DxfGroupReader::next_ascii() {
    // Blank lines after the last group end the data quietly.
    std::size_t rest = pos_;
    while (rest < bytes_.size() && std::strchr(" \t\r\n", bytes_[rest])) ++rest;
    // `rest` only looks ahead; when something follows, `pos_` stays, so a blank line before a
    // further group is read as a code and fails. `strchr` also matches its string's closing NUL,
    // so trailing zero bytes count as blank.
    if (rest >= bytes_.size()) {
        pos_ = rest;
        return std::nullopt;
    }
    const auto code_line = read_line();
    DxfGroup g;
    if (!code_line || !parse_number(*code_line, g.code)) return fail();
    // Stored before the type is checked, so an unknown code is still on record after the failure.
    last_code_ = g.code;
    g.type = dxf_value_type(g.code);
    if (g.type == DxfValueType::Invalid) return fail();
    const auto value = read_line();
    // A code without a value line is an error, but an empty value line is a valid empty text.
    if (!value) return fail();
    switch (g.type) {
        case DxfValueType::Text:
        // A chunk stays as its hexadecimal digits here, whereas the binary reader returns the raw
        // bytes.
        case DxfValueType::Chunk: g.text = std::string(*value); break;
        case DxfValueType::Real:
            // `from_chars` accepts "inf" and "nan", hence the extra check.
            if (!parse_number(*value, g.real) || !std::isfinite(g.real)) return fail();
            break;
        default:
            if (!parse_number(*value, g.integer)) return fail();
            break;
    }
    return g;
}

std::optional<DxfGroup> DxfGroupReader::next_binary() {
    // Data ending between two groups is a normal end; ending inside a group is a failure.
    if (pos_ >= bytes_.size()) return std::nullopt;
    // `pos_` moves only over bytes known to exist, so the subtraction cannot wrap.
    auto have = [&](std::size_t n) { return bytes_.size() - pos_ >= n; };
    DxfGroup g;
    ++line_;
    if (two_byte_codes_) {
        if (!have(2)) return fail();
        // The code is signed: two bytes of 255 give -1, which has no type and fails below.
        g.code = int(std::int16_t(get_le(bytes_, pos_, 2)));
        pos_ += 2;
    } else if (bytes_[pos_] == 255) {
        if (!have(3)) return fail();
        g.code = int(std::int16_t(get_le(bytes_, pos_ + 1, 2)));
        pos_ += 3;
    } else {
        g.code = bytes_[pos_++];
    }
    last_code_ = g.code;
    g.type = dxf_value_type(g.code);
    ++line_;
    switch (g.type) {
        // Without a type the length of the value is unknown, so the group cannot be skipped.
        case DxfValueType::Invalid: return fail();
        case DxfValueType::Text: {
            const auto* start = bytes_.data() + pos_;
            const void* nul = std::memchr(start, 0, bytes_.size() - pos_);
            // A text must have its NUL within the data, even when it is the last value.
            if (!nul) return fail();
            const std::size_t len = std::size_t(static_cast<const std::uint8_t*>(nul) - start);
            if (len > kLongestLine) return fail();
            g.text.assign(reinterpret_cast<const char*>(start), len);
            pos_ += len + 1;
            break;
        }
        case DxfValueType::Chunk: {
            if (!have(1)) return fail();
            // One length byte comes first, so a chunk holds 0 to 255 bytes and may contain zeros.
            const std::size_t len = bytes_[pos_++];
            if (!have(len)) return fail();
            g.text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
            pos_ += len;
            break;
        }
        case DxfValueType::Real: {
            if (!have(8)) return fail();
            const std::uint64_t bits = get_le(bytes_, pos_, 8);
            std::memcpy(&g.real, &bits, sizeof bits);
            pos_ += 8;
            if (!std::isfinite(g.real)) return fail();
            break;
        }
        case DxfValueType::Int16:
            if (!have(2)) return fail();
            // The cast to the stored width restores the sign: bytes 254, 255 give -2. The wider
            // integers below work the same way.
            g.integer = std::int16_t(get_le(bytes_, pos_, 2));
            pos_ += 2;
            break;
        case DxfValueType::Int32:
            if (!have(4)) return fail();
            g.integer = std::int32_t(get_le(bytes_, pos_, 4));
            pos_ += 4;
            break;
        case DxfValueType::Int64:
            if (!have(8)) return fail();
            g.integer = std::int64_t(get_le(bytes_, pos_, 8));
            pos_ += 8;
            break;
        case DxfValueType::Bool:
            if (!have(1)) return fail();
            // The byte is kept as it stands, so any value from 0 to 255 can come out, not just 0
            // and 1.
            g.integer = bytes_[pos_++];
            break;
    }
    return g;
}

}  // namespace fg
