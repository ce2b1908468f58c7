#include "report/setup_buffer.h"

#include <cassert>
#include <tuple>

namespace report {

namespace {

// Fields both layouts keep at the same place.
constexpr std::size_t kTireOffset = 0;  // 8 bytes a tire
constexpr std::size_t kFuelOffset = 32;
constexpr std::size_t kStaggerOffset = 44;
constexpr std::size_t kCamberOffset = 48;
constexpr std::size_t kShocksOffset = 64;
constexpr std::size_t kSteeringLockOffset = 106;

template <std::size_t N>
std::array<std::int32_t, N> read_int32_array(const SetupBuffer& buffer,
                                             std::size_t offset) {
  std::array<std::int32_t, N> values;
  for (std::size_t i = 0; i < N; ++i)
    values[i] = buffer.read_int32(offset + 4 * i);
  return values;
}

// Decodes the fields that lie at the same place in both layouts.
template <typename Setup>
void decode_shared_fields(const SetupBuffer& buffer, Setup& setup) {
  setup.fuel = buffer.read_int32(kFuelOffset);
  setup.stagger = buffer.read_int32(kStaggerOffset);
  setup.camber = read_int32_array<kTireCount>(buffer, kCamberOffset);
  setup.shocks = read_int32_array<kTireCount>(buffer, kShocksOffset);
  setup.gear_ratio =
      read_int32_array<std::tuple_size<decltype(setup.gear_ratio)>::value>(
          buffer, kGearRatioOffset);
  setup.steering_lock = buffer.read_int16(kSteeringLockOffset);
}

}  // namespace

SetupBuffer::SetupBuffer() { bytes_.fill(0); }

std::uint16_t SetupBuffer::read_uint16(std::size_t offset) const {
  assert(offset + 2 <= kSize);
  return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

std::int16_t SetupBuffer::read_int16(std::size_t offset) const {
  return static_cast<std::int16_t>(read_uint16(offset));
}

std::int32_t SetupBuffer::read_int32(std::size_t offset) const {
  assert(offset + 4 <= kSize);
  std::uint32_t value = static_cast<std::uint32_t>(bytes_[offset]) |
                        (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
                        (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
                        (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
  return static_cast<std::int32_t>(value);
}

void SetupBuffer::write_int16(std::size_t offset, std::int16_t value) {
  assert(offset + 2 <= kSize);
  std::uint16_t bits = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<unsigned char>(bits & 0xff);
  bytes_[offset + 1] = static_cast<unsigned char>(bits >> 8);
}

void SetupBuffer::write_int32(std::size_t offset, std::int32_t value) {
  assert(offset + 4 <= kSize);
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes_[offset + i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xff);
  }
}

IndyCarSetup decode_indycar_setup(const SetupBuffer& buffer) {
  IndyCarSetup setup;
  for (int t = 0; t < kTireCount; ++t) {
    std::size_t entry = kTireOffset + 8 * t;
    setup.tire[t].compound = buffer.read_uint16(entry);
    setup.tire[t].pressure = buffer.read_int32(entry + 4);
  }
  decode_shared_fields(buffer, setup);
  setup.front_wing = buffer.read_int32(36);
  setup.rear_wing = buffer.read_int32(40);
  setup.anti_roll_front = buffer.read_int16(104);
  setup.anti_roll_rear = buffer.read_int16(108);
  setup.brake_bias = buffer.read_int16(112);
  setup.boost_level = buffer.read_int16(114);
  return setup;
}

NascarSetup decode_nascar_setup(const SetupBuffer& buffer) {
  NascarSetup setup;
  for (int t = 0; t < kTireCount; ++t) {
    setup.tire[t].pressure = buffer.read_int32(kTireOffset + 8 * t + 4);
  }
  decode_shared_fields(buffer, setup);
  setup.air_dam = buffer.read_int32(36);
  setup.rear_spoiler = buffer.read_int32(40);
  setup.left_bias = buffer.read_int32(116);
  setup.cross_weight = buffer.read_int32(120);
  setup.rear_bias = buffer.read_int32(124);
  return setup;
}

}  // namespace report
