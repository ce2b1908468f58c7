/*
 * Checks the fields of a setup buffer down to single bytes, then how files shorter and longer than
 * 128 bytes fill one. The readers run on bytes placed by hand, and the signed writers are also
 * checked against the raw bytes they leave, so a byte order wrong in both would not cancel out.
 * The file tests turn on the detection slot, bytes 124 to 127.
 */
#include "report/setup_buffer.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "gtest/gtest.h"

namespace report {
namespace {

// The caller keeps `offset` plus the number of bytes within 128, since the writes go through the
// raw pointer.
SetupBuffer with_bytes(std::size_t offset,
                       std::initializer_list<unsigned char> bytes) {
  SetupBuffer buffer;
  for (unsigned char byte : bytes) buffer.data()[offset++] = byte;
  return buffer;
}

TEST(SetupBuffer, StartsAllZero) {
  SetupBuffer buffer;
  for (std::size_t i = 0; i < SetupBuffer::kSize; ++i) {
    EXPECT_EQ(buffer.data()[i], 0) << i;
  }
}

TEST(SetupBuffer, ReadsLittleEndianTwosComplement) {
  EXPECT_EQ(with_bytes(10, {0x01, 0x02, 0x03, 0x04}).read_int32(10),
            0x04030201);
  EXPECT_EQ(with_bytes(124, {0xff, 0xff, 0xff, 0xff}).read_int32(124), -1);
  EXPECT_EQ(with_bytes(0, {0x00, 0x00, 0x00, 0x80}).read_int32(0), INT32_MIN);
  // 0xAAAAAAAA is 2863311530, and less 2^32 that is -1431655766.
  EXPECT_EQ(with_bytes(124, {0xaa, 0xaa, 0xaa, 0xaa}).read_int32(124),
            -1431655766);
  EXPECT_EQ(with_bytes(126, {0x34, 0x12}).read_int16(126), 0x1234);
  EXPECT_EQ(with_bytes(4, {0xfb, 0xff}).read_int16(4), -5);
  EXPECT_EQ(with_bytes(4, {0xfb, 0xff}).read_uint16(4), 65531);
}

TEST(SetupBuffer, WritersAreTheReadersInverse) {
  SetupBuffer buffer;
  buffer.write_int32(120, -1750);
  buffer.write_int16(106, -3);
  // -1750 is 0xFFFFF92A, so its low byte 0x2A comes first and a sign byte 0xFF last.
  EXPECT_EQ(buffer.data()[120], 0x2a);
  EXPECT_EQ(buffer.data()[123], 0xff);
  EXPECT_EQ(buffer.read_int32(120), -1750);
  EXPECT_EQ(buffer.read_int16(106), -3);
  EXPECT_EQ(buffer.data()[108], 0);
}

TEST(SetupBuffer, UnsignedAndSignedWritersStoreTheSameBits) {
  SetupBuffer buffer;
  buffer.write_uint32(0, 0xAAAAAAAAu);
  buffer.write_uint16(4, 65535);
  EXPECT_EQ(buffer.read_int32(0), -1431655766);
  EXPECT_EQ(buffer.read_uint32(0), 0xAAAAAAAAu);
  EXPECT_EQ(buffer.read_int16(4), -1);
  EXPECT_EQ(buffer.data()[6], 0);
}

// Reading a file: its bytes over zeros, and the fill in bytes 124 to 127
// where the file ends before them.
TEST(SetupBufferOf, AShortFileLeavesZerosAndTheSlotFill) {
  const SetupBuffer buffer = setup_buffer_of("\x05\x06\x07");
  for (std::size_t i = 0; i < SetupBuffer::kSize; ++i) {
    const std::size_t expected = i >= 124 ? 0xAA : i < 3 ? 5 + i : 0;
    EXPECT_EQ(buffer.data()[i], expected) << i;
  }
  EXPECT_TRUE(slot_holds_fill(buffer));
  const SetupBuffer unread = unread_setup_buffer();
  EXPECT_EQ(unread.read_int32(124), static_cast<std::int32_t>(0xAAAAAAAA));
  EXPECT_EQ(unread.read_int32(120), 0);
}

TEST(SetupBufferOf, OnlyTheFirst128BytesAreRead) {
  std::string file(126, '\x11');
  EXPECT_FALSE(slot_holds_fill(setup_buffer_of(file)));
  // Two 0xAA bytes from the file and two left from the fill look the same, so a file of 126 bytes
  // can still count as not reaching the slot.
  file.replace(124, 2, "\xAA\xAA");
  EXPECT_TRUE(slot_holds_fill(setup_buffer_of(file)));
  // The longer file now overwrites bytes 126 and 127 with 0x22, which ends the match.
  file += std::string(80, '\x22');
  const SetupBuffer buffer = setup_buffer_of(file);
  EXPECT_EQ(buffer.data()[127], 0x22);
  EXPECT_FALSE(slot_holds_fill(buffer));
}

}  // namespace
}  // namespace report
