// SetupBuffer holds the first 128 bytes of a car setup file, byte 0 being the
// file's first byte. Multi-byte fields are little-endian and signed fields are
// two's complement; they are read byte by byte, so the host's own byte order
// and struct packing never matter.
//
// IndyCarSetup and NascarSetup are the two simulations' record layouts,
// decoded from a buffer into named fields.
#ifndef RIGPRINT_REPORT_SETUP_BUFFER_H_
#define RIGPRINT_REPORT_SETUP_BUFFER_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace report {

class SetupBuffer {
 public:
  static constexpr std::size_t kSize = 128;

  // A buffer of 128 zero bytes.
  SetupBuffer();

  // The raw bytes, for filling the buffer from a file.
  unsigned char* data() { return bytes_.data(); }
  const unsigned char* data() const { return bytes_.data(); }

  // Fixed-width little-endian fields at byte `offset`; the field must lie
  // wholly inside the buffer.
  std::int16_t read_int16(std::size_t offset) const;
  std::uint16_t read_uint16(std::size_t offset) const;
  std::int32_t read_int32(std::size_t offset) const;

  // The inverse of the readers, for building records.
  void write_int16(std::size_t offset, std::int16_t value);
  void write_int32(std::size_t offset, std::int32_t value);

 private:
  std::array<unsigned char, kSize> bytes_;
};

// Both layouts keep the gear ratios, in hundredths, as 32-bit fields from
// this byte on, gear g at kGearRatioOffset + 4 * (g - 1).
constexpr std::size_t kGearRatioOffset = 80;

// Tire order of both layouts and of the report rows: RF, RR, LR, LF.
constexpr int kTireCount = 4;

struct IndyCarTire {
  std::uint16_t compound;  // index into the compound names
  std::int32_t pressure;   // psi
};

// The IndyCar record: bytes 0 to 115 of the buffer.
struct IndyCarSetup {
  std::array<IndyCarTire, kTireCount> tire;
  std::int32_t fuel;                            // hundredths of a gallon
  std::int32_t front_wing;                      // hundredths
  std::int32_t rear_wing;                       // hundredths
  std::int32_t stagger;                         // thousandths
  std::array<std::int32_t, kTireCount> camber;  // hundredths
  std::array<std::int32_t, kTireCount> shocks;  // percent
  std::array<std::int32_t, 6> gear_ratio;       // hundredths
  std::int16_t anti_roll_front;
  std::int16_t steering_lock;
  std::int16_t anti_roll_rear;
  std::int16_t brake_bias;
  std::int16_t boost_level;
};

struct NascarTire {
  std::int32_t pressure;  // psi
};

// The NASCAR record: the fields the report prints, up to byte 127.
struct NascarSetup {
  std::array<NascarTire, kTireCount> tire;
  std::int32_t fuel;                            // hundredths of a gallon
  std::int32_t air_dam;                         // tenths
  std::int32_t rear_spoiler;                    // hundredths
  std::int32_t stagger;                         // thousandths
  std::array<std::int32_t, kTireCount> camber;  // hundredths
  std::array<std::int32_t, kTireCount> shocks;  // percent
  std::array<std::int32_t, 4> gear_ratio;       // hundredths
  std::int16_t steering_lock;
  std::int32_t left_bias;     // pounds
  std::int32_t cross_weight;  // pounds from an even split
  std::int32_t rear_bias;     // pounds; lies in bytes 124 to 127
};

IndyCarSetup decode_indycar_setup(const SetupBuffer& buffer);
NascarSetup decode_nascar_setup(const SetupBuffer& buffer);

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_BUFFER_H_
