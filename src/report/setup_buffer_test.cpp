#include "report/setup_buffer.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "gtest/gtest.h"

namespace report {
namespace {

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
  EXPECT_EQ(buffer.data()[120], 0x2a);
  EXPECT_EQ(buffer.data()[123], 0xff);
  EXPECT_EQ(buffer.read_int32(120), -1750);
  EXPECT_EQ(buffer.read_int16(106), -3);
  EXPECT_EQ(buffer.data()[108], 0);
}

}  // namespace
}  // namespace report
