/*
 * Decodes little-endian numbers, byte blocks and fixed-width strings from a byte span. Reads that
 * advance go through take(), which checks the bounds and moves pos_. The first failure clears ok_
 * and nothing here sets it again, so later reads give zeros or empty strings, and a caller can
 * test once after a run of reads.
 */
#include "base/byte_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace fg {

// Comparing n with what remains, not pos_ + n with the size, keeps a huge n from wrapping. A
// failed take leaves pos_ where it was.
const std::uint8_t* ByteReader::take(std::size_t n) {
    if (!ok_ || n > remaining()) {
        ok_ = false;
        return nullptr;
    }
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
}

std::uint8_t ByteReader::u8() {
    const std::uint8_t* p = take(1);
    return p ? p[0] : 0;
}

std::uint16_t ByteReader::u16() {
    const std::uint8_t* p = take(2);
    if (!p) return 0;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t ByteReader::i16() { return static_cast<std::int16_t>(u16()); }

std::uint32_t ByteReader::u32() {
    const std::uint8_t* p = take(4);
    if (!p) return 0;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t ByteReader::i32() { return static_cast<std::int32_t>(u32()); }

float ByteReader::f32() { return std::bit_cast<float>(u32()); }

double ByteReader::f64() {
    // Separate statements fix the order, low word first; operands of one expression could be
    // evaluated either way round.
    const std::uint64_t lo = u32();
    const std::uint64_t hi = u32();
    return std::bit_cast<double>(lo | (hi << 32));
}

bool ByteReader::read_bytes(std::span<std::uint8_t> out) {
    // An empty payload has no pointer to copy from or to.
    if (out.empty()) return ok_;
    const std::uint8_t* p = take(out.size());
    if (!p) {
        std::memset(out.data(), 0, out.size());
        return false;
    }
    std::memcpy(out.data(), p, out.size());
    return true;
}

namespace {

template <class T>
bool read_words(const std::uint8_t* p, std::span<T> out) {
    static_assert(sizeof(T) == 4);
    if (!p) {
        std::fill(out.begin(), out.end(), T{});
        return false;
    }
    if constexpr (std::endian::native == std::endian::little) {
        if (!out.empty()) std::memcpy(out.data(), p, out.size_bytes());
    } else {
        for (T& w : out) {
            w = std::bit_cast<T>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                 std::uint32_t(p[3]) << 24);
            p += 4;
        }
    }
    return true;
}

}  // namespace

bool ByteReader::f32_array(std::span<float> out) {
    // Dividing avoids overflow in the byte count. A span that is too long asks for one byte more
    // than remains, so take() fails and clears ok_: with 10 bytes left, 2 items pass and 3 do not.
    const std::uint8_t* p = out.size() <= remaining() / 4 ? take(out.size_bytes()) : take(remaining() + 1);
    return read_words(p, out);
}

bool ByteReader::i32_array(std::span<std::int32_t> out) {
    const std::uint8_t* p = out.size() <= remaining() / 4 ? take(out.size_bytes()) : take(remaining() + 1);
    return read_words(p, out);
}

std::string ByteReader::fixed_string(std::size_t field_size, bool require_nul) {
    const std::uint8_t* p = take(field_size);
    if (!p) return {};
    const void* nul = std::memchr(p, 0, field_size);
    if (!nul) {
        if (require_nul) {
            // The field is already consumed here, so pos_ stays behind it.
            ok_ = false;
            return {};
        }
        return std::string(reinterpret_cast<const char*>(p), field_size);
    }
    return std::string(reinterpret_cast<const char*>(p),
                       static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p));
}

bool ByteReader::skip(std::size_t n) { return take(n) != nullptr; }

// Tests a count before anything is allocated or read for it; a failed test leaves ok_ alone.
bool ByteReader::has_items(std::uint64_t count, std::size_t item_size) const {
    if (!ok_) return false;
    if (item_size == 0) return true;
    return count <= remaining() / item_size;
}

// Neither moves pos_ nor clears ok_ when too few bytes remain.
std::span<const std::uint8_t> ByteReader::peek(std::size_t n) const {
    if (!has(n)) return {};
    return bytes_.subspan(pos_, n);
}

}  // namespace fg
