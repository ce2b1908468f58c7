#include "report/record_layout.h"

#include <algorithm>

namespace report {

namespace {

// Byte offsets of the fields. Each tire has an 8-byte entry from byte 0 on,
// its compound (IndyCar only) in the first two bytes and its pressure in the
// last four; the per-tire arrays and the gear ratios are 32-bit fields.
constexpr std::size_t kTireEntryOffset = 0;
constexpr std::size_t kTireEntrySize = 8;
constexpr std::size_t kCompoundInEntry = 0;
constexpr std::size_t kPressureInEntry = 4;
constexpr std::size_t kFuelOffset = 32;
constexpr std::size_t kFrontWingOffset = 36;    // IndyCar
constexpr std::size_t kAirDamOffset = 36;       // NASCAR
constexpr std::size_t kRearWingOffset = 40;     // IndyCar
constexpr std::size_t kRearSpoilerOffset = 40;  // NASCAR
constexpr std::size_t kStaggerOffset = 44;
constexpr std::size_t kCamberOffset = 48;
constexpr std::size_t kShocksOffset = 64;
constexpr std::size_t kGearRatioOffset = 80;
constexpr std::size_t kAntiRollFrontOffset = 104;  // IndyCar
constexpr std::size_t kSteeringLockOffset = 106;
constexpr std::size_t kAntiRollRearOffset = 108;  // IndyCar
constexpr std::size_t kBrakeBiasOffset = 112;     // IndyCar
constexpr std::size_t kBoostLevelOffset = 114;    // IndyCar
constexpr std::size_t kLeftBiasOffset = 116;      // NASCAR
constexpr std::size_t kCrossWeightOffset = 120;   // NASCAR
constexpr std::size_t kRearBiasOffset = 124;      // NASCAR

constexpr std::size_t kInt32Size = 4;

// The detection slot is where NASCAR keeps its rear bias.
constexpr std::size_t kDetectionSlot = kRearBiasOffset;
constexpr std::size_t kDetectionSize = 4;
constexpr unsigned char kDetectionFill = 0xAA;

std::size_t tire_entry(std::size_t t) {
  return kTireEntryOffset + kTireEntrySize * t;
}

// Entry i of an array of 32-bit fields from `offset` on.
std::int32_t read_int32_entry(const SetupBuffer& buffer, std::size_t offset,
                              std::size_t i) {
  return buffer.read_int32(offset + kInt32Size * i);
}

template <std::size_t N>
std::array<std::int32_t, N> read_gear_ratios(const SetupBuffer& buffer) {
  std::array<std::int32_t, N> ratios;
  for (std::size_t g = 0; g < N; ++g) {
    ratios[g] = read_int32_entry(buffer, kGearRatioOffset, g);
  }
  return ratios;
}

}  // namespace

const char* compound_name(std::uint16_t compound) {
  return compound < kCompoundNames.size() ? kCompoundNames[compound] : nullptr;
}

std::string compound_text(std::uint16_t compound) {
  const char* name = compound_name(compound);
  return name != nullptr ? name : std::to_string(compound);
}

IndyCarSetup decode_indycar_setup(const SetupBuffer& buffer) {
  IndyCarSetup setup;
  for (std::size_t t = 0; t < kTireCount; ++t) {
    IndyCarTire& tire = setup.tire[t];
    tire.compound = buffer.read_uint16(tire_entry(t) + kCompoundInEntry);
    tire.pressure = buffer.read_int32(tire_entry(t) + kPressureInEntry);
    tire.camber = read_int32_entry(buffer, kCamberOffset, t);
    tire.shocks = read_int32_entry(buffer, kShocksOffset, t);
  }
  setup.fuel = buffer.read_int32(kFuelOffset);
  setup.front_wing = buffer.read_int32(kFrontWingOffset);
  setup.rear_wing = buffer.read_int32(kRearWingOffset);
  setup.stagger = buffer.read_int32(kStaggerOffset);
  setup.gear_ratio = read_gear_ratios<kIndyCarGearCount>(buffer);
  setup.anti_roll_front = buffer.read_int16(kAntiRollFrontOffset);
  setup.steering_lock = buffer.read_int16(kSteeringLockOffset);
  setup.anti_roll_rear = buffer.read_int16(kAntiRollRearOffset);
  setup.brake_bias = buffer.read_int16(kBrakeBiasOffset);
  setup.boost_level = buffer.read_int16(kBoostLevelOffset);
  return setup;
}

NascarSetup decode_nascar_setup(const SetupBuffer& buffer) {
  NascarSetup setup;
  for (std::size_t t = 0; t < kTireCount; ++t) {
    NascarTire& tire = setup.tire[t];
    tire.pressure = buffer.read_int32(tire_entry(t) + kPressureInEntry);
    tire.camber = read_int32_entry(buffer, kCamberOffset, t);
    tire.shocks = read_int32_entry(buffer, kShocksOffset, t);
  }
  setup.fuel = buffer.read_int32(kFuelOffset);
  setup.air_dam = buffer.read_int32(kAirDamOffset);
  setup.rear_spoiler = buffer.read_int32(kRearSpoilerOffset);
  setup.stagger = buffer.read_int32(kStaggerOffset);
  setup.gear_ratio = read_gear_ratios<kNascarGearCount>(buffer);
  setup.steering_lock = buffer.read_int16(kSteeringLockOffset);
  setup.left_bias = buffer.read_int32(kLeftBiasOffset);
  setup.cross_weight = buffer.read_int32(kCrossWeightOffset);
  setup.rear_bias = buffer.read_int32(kRearBiasOffset);
  return setup;
}

std::int64_t weight_share_tenths(std::int64_t pounds) {
  // pounds / 3500 * 1000 tenths is 2 * pounds / 7, done in integers so that
  // no rounding of a double can drop a tenth (7007 pounds is 200.2 %).
  std::int64_t doubled = 2 * pounds;
  std::int64_t tenths = doubled / 7;
  if (doubled % 7 != 0 && doubled < 0) --tenths;
  return tenths;
}

SetupBuffer unread_setup_buffer() {
  SetupBuffer buffer;
  std::fill_n(buffer.data() + kDetectionSlot, kDetectionSize, kDetectionFill);
  return buffer;
}

SetupBuffer setup_buffer_of(std::string_view file) {
  SetupBuffer buffer = unread_setup_buffer();
  std::size_t size = std::min(file.size(), SetupBuffer::kSize);
  std::copy_n(file.data(), size, buffer.data());
  return buffer;
}

SimKind detect_sim(const SetupBuffer& buffer) {
  const unsigned char* slot = buffer.data() + kDetectionSlot;
  bool filled = std::all_of(slot, slot + kDetectionSize, [](unsigned char b) {
    return b == kDetectionFill;
  });
  return filled ? SimKind::IndyCar : SimKind::Nascar;
}

}  // namespace report
