#include "base/byte_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace fg {

void ByteWriter::u16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

namespace {

// Appends n 32-bit words to bytes, little-endian: one copy on a
// little-endian machine, byte by byte elsewhere.
template <class T>
void append_words(std::vector<std::uint8_t>& bytes, std::span<const T> words) {
    static_assert(sizeof(T) == 4);
    const std::size_t at = bytes.size();
    bytes.resize(at + words.size_bytes());
    std::uint8_t* out = bytes.data() + at;
    if constexpr (std::endian::native == std::endian::little) {
        if (!words.empty()) std::memcpy(out, words.data(), words.size_bytes());
    } else {
        for (const T w : words) {
            const auto v = std::bit_cast<std::uint32_t>(w);
            for (int i = 0; i < 4; ++i) *out++ = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
}

}  // namespace

void ByteWriter::u32(std::uint32_t v) { append_words(bytes_, std::span<const std::uint32_t>(&v, 1)); }

void ByteWriter::f32_array(std::span<const float> values) { append_words(bytes_, values); }

void ByteWriter::i32_array(std::span<const std::int32_t> values) { append_words(bytes_, values); }

void ByteWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }

void ByteWriter::f64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    u32(static_cast<std::uint32_t>(bits >> 32));
}

void ByteWriter::write_bytes(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

void ByteWriter::fixed_string(std::string_view text, std::size_t field_size) {
    if (field_size == 0) return;
    const std::size_t n = std::min(text.size(), field_size - 1);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    bytes_.insert(bytes_.end(), field_size - n, 0);
}

}  // namespace fg
