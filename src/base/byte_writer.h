#pragma once
// Little-endian writing of a stored format into a growing byte buffer.
// Writers build the whole file in memory and hand it to file_write_atomic,
// so a failure never leaves a partial file under the real name.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fg {

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    void f64(double v);
    void write_bytes(std::span<const std::uint8_t> b);
    // Arrays of 32-bit values, little-endian, in one go.
    void f32_array(std::span<const float> values);
    void i32_array(std::span<const std::int32_t> values);
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    // Writes text into a field of exactly field_size bytes, NUL padded.
    // The text must leave room for its NUL; longer text is cut to fit.
    void fixed_string(std::string_view text, std::size_t field_size);

    // Room for n more bytes, so a large output is not copied as it grows.
    void reserve(std::size_t n) { bytes_.reserve(bytes_.size() + n); }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace fg
