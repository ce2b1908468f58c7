// The record layouts of the two simulations' setup files, IndyCarSetup and
// NascarSetup, and their decoders: each reads the bytes of a SetupBuffer into
// named fields, one small little-endian read per field.
//
// Both layouts keep four tires in the same order (RF, RR, LR, LF), and fuel,
// stagger, cambers, shocks, gear ratios and steering lock at the same places;
// they differ in bytes 0 to 3 of each tire entry (the IndyCar compound), in
// bytes 36 to 43 (wings or air dam and spoiler) and from byte 104 on.
#ifndef RIGPRINT_REPORT_RECORD_LAYOUT_H_
#define RIGPRINT_REPORT_RECORD_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "report/setup_buffer.h"

namespace report {

// Tire order of both layouts and of the report rows: RF, RR, LR, LF.
constexpr std::size_t kTireCount = 4;

// The tires in record order, named as both reports label them.
constexpr std::array<const char*, kTireCount> kTireNames = {"RF", "RR", "LR",
                                                            "LF"};

// The IndyCar compound names, indexed by the stored compound.
constexpr std::array<const char*, 4> kCompoundNames = {"Soft", "Med", "Hard",
                                                       "Rain"};

// The name of a stored compound, or its decimal number when it has no name
// ("4", "65535").
std::string compound_text(std::uint16_t compound);

// The gear ratios both layouts keep, in hundredths: IndyCar all six, NASCAR
// the first four (the bytes of the other two are not interpreted).
constexpr std::size_t kIndyCarGearCount = 6;
constexpr std::size_t kNascarGearCount = 4;

struct IndyCarTire {
  std::uint16_t compound;  // index into kCompoundNames
  std::int32_t pressure;   // psi
  std::int32_t camber;     // hundredths
  std::int32_t shocks;     // percent
};

// The IndyCar record: bytes 0 to 115 of the buffer.
struct IndyCarSetup {
  std::array<IndyCarTire, kTireCount> tire;
  std::int32_t fuel;        // hundredths of a gallon
  std::int32_t front_wing;  // hundredths
  std::int32_t rear_wing;   // hundredths
  std::int32_t stagger;     // thousandths
  std::array<std::int32_t, kIndyCarGearCount> gear_ratio;  // hundredths
  std::int16_t anti_roll_front;
  std::int16_t steering_lock;
  std::int16_t anti_roll_rear;
  std::int16_t brake_bias;
  std::int16_t boost_level;
};

struct NascarTire {
  std::int32_t pressure;  // psi
  std::int32_t camber;    // hundredths
  std::int32_t shocks;    // percent
};

// The NASCAR record: the fields the report prints, up to byte 127.
struct NascarSetup {
  std::array<NascarTire, kTireCount> tire;
  std::int32_t fuel;          // hundredths of a gallon
  std::int32_t air_dam;       // tenths
  std::int32_t rear_spoiler;  // hundredths
  std::int32_t stagger;       // thousandths
  std::array<std::int32_t, kNascarGearCount> gear_ratio;  // hundredths
  std::int16_t steering_lock;
  std::int32_t left_bias;     // pounds
  std::int32_t cross_weight;  // pounds from an even split
  std::int32_t rear_bias;     // pounds; lies in bytes 124 to 127
};

// The fields of either layout, read from `buffer` as stored: no value is
// checked or limited.
IndyCarSetup decode_indycar_setup(const SetupBuffer& buffer);
NascarSetup decode_nascar_setup(const SetupBuffer& buffer);

}  // namespace report

#endif  // RIGPRINT_REPORT_RECORD_LAYOUT_H_
