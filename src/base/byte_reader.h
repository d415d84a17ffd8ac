#pragma once
// Bounds-checked little-endian reading of a file held in memory.
//
// Every reader of a stored format goes through this class. Failure is
// sticky: once a read runs past the end (or a caller calls fail()), every
// later read returns zero and ok() stays false, so a parser can read a whole
// record and check ok() once. Counts taken from a file are checked with
// has_items() before anything is sized from them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fg {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16();
    std::uint32_t u32();
    std::int32_t i32();
    float f32();
    double f64();

    // Arrays of little-endian 32-bit values in one go; on failure out is
    // zero-filled.
    bool f32_array(std::span<float> out);
    bool i32_array(std::span<std::int32_t> out);
    // Copies out.size() bytes, or fails and zero-fills out.
    bool read_bytes(std::span<std::uint8_t> out);
    // A fixed-size text field; the text ends at the first NUL. Fails when
    // the field holds no NUL and require_nul is set.
    std::string fixed_string(std::size_t field_size, bool require_nul);
    bool skip(std::size_t n);

    // True when count items of item_size bytes each are still present.
    // Guards against a count that would overflow the multiplication.
    bool has_items(std::uint64_t count, std::size_t item_size) const;
    bool has(std::size_t n) const { return ok_ && n <= remaining(); }

    // A view of the next n bytes without consuming them (empty on failure).
    std::span<const std::uint8_t> peek(std::size_t n) const;

    std::size_t offset() const { return pos_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool at_end() const { return pos_ == bytes_.size(); }
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

private:
    const std::uint8_t* take(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace fg
