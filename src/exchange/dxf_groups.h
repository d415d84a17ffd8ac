#pragma once
// DXF groups: a code and a value whose type the code's range decides, as
// the format's current published table gives it. Written and read in both
// encodings: ASCII (code and value on lines of their own, numbers in the C
// locale) and binary (after a 22-byte sentinel).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// "AutoCAD Binary DXF", CR, LF, SUB and a NUL.
inline constexpr std::string_view kDxfBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

enum class DxfEncoding : std::uint8_t { Ascii = 0, Binary = 1 };

enum class DxfValueType : std::uint8_t {
    Text,
    Real,     // 8-byte double in binary
    Int16,
    Int32,
    Int64,
    Bool,     // one byte in binary
    Chunk,    // binary data: hexadecimal digits in ASCII, a length byte then the bytes in binary
    Invalid,  // no such code
};

DxfValueType dxf_value_type(int code);

// Builds a DXF file in memory, group by group. Every group adds two lines
// to the line counter error messages speak of.
class DxfGroupWriter {
public:
    explicit DxfGroupWriter(DxfEncoding encoding);
    void text(int code, std::string_view value);
    void real(int code, double value);
    void integer(int code, std::int32_t value);
    std::uint64_t lines() const { return lines_; }
    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void code(int code);
    void append(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    DxfEncoding encoding_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t lines_ = 0;
};

struct DxfGroup {
    int code = 0;
    DxfValueType type = DxfValueType::Text;
    std::string text;   // Text; Chunk values as read
    double real = 0;    // Real
    std::int64_t integer = 0;  // Int16, Int32, Int64, Bool
};

// Reads groups from a whole file in memory. The encoding is found from the
// sentinel; binary files of Release 12 and before use one-byte codes (255
// then two bytes for larger ones), later ones two-byte codes, told by the
// $ACADVER header variable as every binary reader does.
class DxfGroupReader {
public:
    explicit DxfGroupReader(std::span<const std::uint8_t> bytes);
    DxfEncoding encoding() const { return encoding_; }
    // The next group; none at the end of the data or on a malformed group
    // (then failed() is set and line() names the place).
    std::optional<DxfGroup> next();
    bool failed() const { return failed_; }
    bool at_end() const { return pos_ >= bytes_.size(); }
    // Lines read so far (a group's code and value count one each).
    std::uint64_t line() const { return line_; }
    int last_code() const { return last_code_; }
    std::size_t position() const { return pos_; }

private:
    std::optional<std::string_view> read_line();
    std::optional<DxfGroup> next_ascii();
    std::optional<DxfGroup> next_binary();
    std::optional<DxfGroup> fail();
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    DxfEncoding encoding_ = DxfEncoding::Ascii;
    bool two_byte_codes_ = false;
    bool failed_ = false;
    std::uint64_t line_ = 0;
    int last_code_ = 0;
};

}  // namespace fg
