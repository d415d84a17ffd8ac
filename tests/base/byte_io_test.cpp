#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace fg {
namespace {

TEST(ByteIo, WritesLittleEndianAndReadsItBack) {
    ByteWriter w;
    w.u8(0xAB);
    w.u16(0x1234);
    w.i32(-2);
    w.f32(1.0f);
    w.fixed_string("BOX", 6);
    const std::vector<std::uint8_t> expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                                0x80, 0x3F, 'B',  'O',  'X',  0,    0,    0};
    ASSERT_EQ(w.bytes(), expected);

    ByteReader r(w.bytes());
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i32(), -2);
    EXPECT_EQ(r.f32(), 1.0f);
    EXPECT_EQ(r.fixed_string(6, true), "BOX");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.at_end());
}

TEST(ByteIo, ArraysAreTheSameBytesAsValueByValue) {
    const std::vector<float> floats = {1.0f, -2.5f, 3.25e10f};
    const std::vector<std::int32_t> ints = {-2, 0, 0x12345678};
    ByteWriter bulk, one_by_one;
    bulk.f32_array(floats);
    bulk.i32_array(ints);
    for (float f : floats) one_by_one.f32(f);
    for (std::int32_t i : ints) one_by_one.i32(i);
    ASSERT_EQ(bulk.bytes(), one_by_one.bytes());

    ByteReader r(bulk.bytes());
    std::vector<float> floats_back(3);
    std::vector<std::int32_t> ints_back(3);
    EXPECT_TRUE(r.f32_array(floats_back));
    EXPECT_TRUE(r.i32_array(ints_back));
    EXPECT_EQ(floats_back, floats);
    EXPECT_EQ(ints_back, ints);
    EXPECT_TRUE(r.at_end());

    // An array longer than the bytes left fails, zero-filled, and the failure sticks.
    ByteReader short_reader(std::span<const std::uint8_t>(bulk.bytes()).first(10));
    std::vector<std::int32_t> three(3, 7);
    EXPECT_FALSE(short_reader.i32_array(three));
    EXPECT_EQ(three, std::vector<std::int32_t>(3, 0));
    EXPECT_FALSE(short_reader.ok());
    EXPECT_EQ(short_reader.u8(), 0);
}

TEST(ByteIo, AnEmptyPayloadReadsFromAnyReaderWithoutTouchingAPointer) {
    // An empty vector and an empty file both have no data pointer at all.
    std::vector<std::uint8_t> none;
    ByteReader empty(none);
    EXPECT_TRUE(empty.read_bytes(none));
    EXPECT_TRUE(empty.ok());
    const std::vector<std::uint8_t> bytes = {1, 2};
    ByteReader r(bytes);
    EXPECT_TRUE(r.read_bytes(none));
    EXPECT_EQ(r.offset(), 0u);
    EXPECT_EQ(r.u16(), 0x0201);
}

TEST(ByteIo, FailureIsStickyAndReadsGiveZero) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ByteReader r(bytes);
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_EQ(r.u32(), 0u);  // only one byte left
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.u8(), 0);  // the byte is there, but the reader has failed
    EXPECT_EQ(r.offset(), 2u);
}

TEST(ByteIo, FixedStringWithoutNulIsRefusedWhenRequired) {
    const std::vector<std::uint8_t> bytes = {'A', 'B', 'C', 'D'};
    ByteReader strict(bytes);
    EXPECT_EQ(strict.fixed_string(4, true), "");
    EXPECT_FALSE(strict.ok());
    ByteReader lenient(bytes);
    EXPECT_EQ(lenient.fixed_string(4, false), "ABCD");
    EXPECT_TRUE(lenient.ok());
}

TEST(ByteIo, HasItemsRejectsCountsBeyondTheBytesAndOverflow) {
    const std::vector<std::uint8_t> bytes(24, 0);
    ByteReader r(bytes);
    EXPECT_TRUE(r.has_items(2, 12));
    EXPECT_FALSE(r.has_items(3, 12));
    EXPECT_FALSE(r.has_items(UINT64_MAX / 4 + 1, 8));  // product would wrap
    EXPECT_TRUE(r.has_items(1'000'000, 0));
}

TEST(ByteIo, FixedStringCutsTextThatLeavesNoRoomForTheNul) {
    ByteWriter w;
    w.fixed_string("ABCDEFGHIJKLMNOP", 12);
    ASSERT_EQ(w.size(), 12u);
    EXPECT_EQ(w.bytes()[10], 'K');
    EXPECT_EQ(w.bytes()[11], 0);
}

}  // namespace
}  // namespace fg
