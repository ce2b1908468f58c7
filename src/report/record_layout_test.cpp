#include "report/record_layout.h"

#include <cstddef>
#include <cstdint>

#include "gtest/gtest.h"
#include "report/setup_buffer.h"

namespace report {
namespace {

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
  EXPECT_EQ(indycar.tire[1].camber, 52 + (54 << 16));
  EXPECT_EQ(indycar.tire[2].shocks, 72 + (74 << 16));
  EXPECT_EQ(indycar.fuel, 32 + (34 << 16));
  EXPECT_EQ(indycar.stagger, 44 + (46 << 16));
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
  EXPECT_EQ(nascar.tire[3].camber, 60 + (62 << 16));
  EXPECT_EQ(nascar.tire[0].shocks, 64 + (66 << 16));
  EXPECT_EQ(nascar.gear_ratio[3], 92 + (94 << 16));
  EXPECT_EQ(nascar.steering_lock, 106);
  EXPECT_EQ(nascar.left_bias, 116 + (118 << 16));
  EXPECT_EQ(nascar.cross_weight, 120 + (122 << 16));
  EXPECT_EQ(nascar.rear_bias, 124 + (126 << 16));
}

}  // namespace
}  // namespace report
