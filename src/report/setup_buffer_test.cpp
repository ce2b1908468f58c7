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

// The two layouts read the same bytes differently: the IndyCar compound and
// the NASCAR pressure-only tire entries, the wings and the spoilers.
TEST(SetupLayouts, DecodeFieldsByName) {
  SetupBuffer buffer;
  for (std::size_t i = 0; i < SetupBuffer::kSize; i += 2) {
    buffer.write_int16(i, static_cast<std::int16_t>(i));
  }
  const IndyCarSetup indycar = decode_indycar_setup(buffer);
  EXPECT_EQ(indycar.tire[3].compound, 24);
  EXPECT_EQ(indycar.tire[3].pressure, 28 + (30 << 16));
  EXPECT_EQ(indycar.front_wing, 36 + (38 << 16));
  EXPECT_EQ(indycar.gear_ratio[5], 100 + (102 << 16));
  EXPECT_EQ(indycar.anti_roll_front, 104);
  EXPECT_EQ(indycar.steering_lock, 106);
  EXPECT_EQ(indycar.anti_roll_rear, 108);
  EXPECT_EQ(indycar.brake_bias, 112);
  EXPECT_EQ(indycar.boost_level, 114);

  const NascarSetup nascar = decode_nascar_setup(buffer);
  EXPECT_EQ(nascar.tire[0].pressure, 4 + (6 << 16));
  EXPECT_EQ(nascar.air_dam, 36 + (38 << 16));
  EXPECT_EQ(nascar.rear_spoiler, 40 + (42 << 16));
  EXPECT_EQ(nascar.camber[3], 60 + (62 << 16));
  EXPECT_EQ(nascar.shocks[0], 64 + (66 << 16));
  EXPECT_EQ(nascar.gear_ratio[3], 92 + (94 << 16));
  EXPECT_EQ(nascar.steering_lock, 106);
  EXPECT_EQ(nascar.left_bias, 116 + (118 << 16));
  EXPECT_EQ(nascar.cross_weight, 120 + (122 << 16));
  EXPECT_EQ(nascar.rear_bias, 124 + (126 << 16));
}

}  // namespace
}  // namespace report
