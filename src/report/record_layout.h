// The record layouts of the two simulations' setup files, IndyCarSetup and
// NascarSetup, and their decoders: each reads the bytes of a SetupBuffer into
// named fields, one small little-endian read per field.
//
// Both layouts keep four tires in the same order (RF, RR, LR, LF), and fuel,
// stagger, cambers, shocks, gear ratios and steering lock at the same places;
// they differ in bytes 0 to 3 of each tire entry (the IndyCar compound), in
// bytes 36 to 43 (wings or air dam and spoiler) and from byte 104 on.
//
// Also here: the meaning of stored values both the report and the field
// model show (compound names, the NASCAR weight share), and how the bytes of
// a file tell which layout they hold.
#ifndef RIGPRINT_REPORT_RECORD_LAYOUT_H_
#define RIGPRINT_REPORT_RECORD_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// The name of a stored compound, or nullptr when it has none (above 3).
const char* compound_name(std::uint16_t compound);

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

// The NASCAR car weighs 3500 pounds; a cross weight counts from the even
// split, half of it.
constexpr std::int64_t kCarWeight = 3500;
constexpr std::int64_t kEvenSplit = kCarWeight / 2;

// The share of the car's weight that `pounds` is, in tenths of a percent,
// rounded down (toward minus infinity): exactly floor(2 * pounds / 7). Takes
// 64 bits so that a 32-bit weight plus the even split cannot overflow;
// `pounds` must lie within +-2^62.
std::int64_t weight_share_tenths(std::int64_t pounds);

// Which simulation wrote a setup file.
enum class SimKind { IndyCar, Nascar };

// Telling the simulation from a file: its first bytes are read into a buffer
// whose detection slot, bytes 124 to 127 (NASCAR's rear_bias), holds 0xAA
// each. A NASCAR file is at least 128 bytes long and overwrites the slot; an
// IndyCar file ends before it and leaves the fill in place.

// A buffer to read a setup file into: zeros, with the detection slot filled.
SetupBuffer unread_setup_buffer();

// unread_setup_buffer() with the first 128 bytes of `file` over it (all of
// them when the file is shorter): the buffer that reading the file gives.
SetupBuffer setup_buffer_of(std::string_view file);

// The simulation whose file was read into `buffer`, a buffer that started as
// unread_setup_buffer(): IndyCar when the slot still holds its fill, else
// NASCAR. So a file of at most 124 bytes is IndyCar; one of 128 bytes or more
// is NASCAR unless its bytes 124 to 127 all are 0xAA; one of 125 to 127 bytes
// is NASCAR unless each of its bytes from 124 on is 0xAA.
SimKind detect_sim(const SetupBuffer& buffer);

}  // namespace report

#endif  // RIGPRINT_REPORT_RECORD_LAYOUT_H_
