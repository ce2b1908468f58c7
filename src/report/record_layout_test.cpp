#include "report/record_layout.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

std::string bytes_with_slot(std::size_t size, const std::string& slot) {
  std::string file(size, '\x01');
  file.replace(124, slot.size(), slot);
  return file;
}

// A file's length and its bytes from 124 on tell the simulation; only the
// first 128 bytes are read.
TEST(SimDetection, TellsTheSimulationFromTheSlot) {
  const struct {
    const char* name;
    std::string file;
    SimKind expected;
  } cases[] = {
      {"empty", "", SimKind::IndyCar},
      {"124 bytes", std::string(124, '\x01'), SimKind::IndyCar},
      {"125 bytes ending in 0xAA", bytes_with_slot(125, "\xAA"),
       SimKind::IndyCar},
      {"125 bytes ending otherwise", bytes_with_slot(125, "\xAB"),
       SimKind::Nascar},
      {"127 bytes ending in 0xAA", bytes_with_slot(127, "\xAA\xAA\xAA"),
       SimKind::IndyCar},
      {"127 bytes, one not 0xAA", bytes_with_slot(127, "\xAA\xAA\xAB"),
       SimKind::Nascar},
      {"128 bytes", std::string(128, '\0'), SimKind::Nascar},
      {"128 bytes ending in 0xAA", bytes_with_slot(128, "\xAA\xAA\xAA\xAA"),
       SimKind::IndyCar},
      {"200 bytes, slot filled", bytes_with_slot(200, "\xAA\xAA\xAA\xAA"),
       SimKind::IndyCar},
      {"200 bytes, 0xAA only after 128",
       bytes_with_slot(200, std::string(4, '\0') + std::string(4, '\xAA')),
       SimKind::Nascar},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detect_sim(setup_buffer_of(c.file)), c.expected) << c.name;
  }
}

TEST(SimDetection, AShortFileLeavesZerosAndTheSlotFill) {
  const SetupBuffer buffer = setup_buffer_of("\x05\x06\x07");
  for (std::size_t i = 0; i < SetupBuffer::kSize; ++i) {
    const std::size_t expected = i >= 124 ? 0xAA : i < 3 ? 5 + i : 0;
    EXPECT_EQ(buffer.data()[i], expected) << i;
  }
  const SetupBuffer unread = unread_setup_buffer();
  EXPECT_EQ(unread.read_int32(124), static_cast<std::int32_t>(0xAAAAAAAA));
  EXPECT_EQ(unread.read_int32(120), 0);
}

}  // namespace
}  // namespace report
