// The IndyCar record: bytes 0 to 115 of a file the IndyCar simulation
// writes, 124 bytes long, and the simulation's descriptor.
//
// Each tire has an 8-byte entry from byte 0 on, its compound in the first
// two bytes and its pressure in the last four; bytes 2 and 3 of an entry,
// 110 and 111, and 116 on are not read.
#ifndef RIGPRINT_REPORT_INDYCAR_RECORD_H_
#define RIGPRINT_REPORT_INDYCAR_RECORD_H_

#include "report/indycar.h"
#include "report/record_table.h"
#include "report/setup_buffer.h"

namespace report {

// Every stored field, in key order.
inline constexpr StoredField kIndyCarFields[] = {
    {"fuel", "Fuel", 32, 4, kSigned, 100, Unit::kGallons},
    {"stagger", "Stagger", 44, 4, kSigned, 1000, Unit::kNone},
    {"steering_lock", "Steering lock", 106, 2, kSigned, 1, Unit::kNone},
    {"rf_compound", "RF compound", 0, 2, kUnsigned, 1, Unit::kNone, true},
    {"rf_pressure", "RF pressure", 4, 4, kSigned, 1, Unit::kPsi},
    {"rf_camber", "RF camber", 48, 4, kSigned, 100, Unit::kNone},
    {"rf_shocks", "RF shocks", 64, 4, kSigned, 1, Unit::kPercent},
    {"rr_compound", "RR compound", 8, 2, kUnsigned, 1, Unit::kNone, true},
    {"rr_pressure", "RR pressure", 12, 4, kSigned, 1, Unit::kPsi},
    {"rr_camber", "RR camber", 52, 4, kSigned, 100, Unit::kNone},
    {"rr_shocks", "RR shocks", 68, 4, kSigned, 1, Unit::kPercent},
    {"lr_compound", "LR compound", 16, 2, kUnsigned, 1, Unit::kNone, true},
    {"lr_pressure", "LR pressure", 20, 4, kSigned, 1, Unit::kPsi},
    {"lr_camber", "LR camber", 56, 4, kSigned, 100, Unit::kNone},
    {"lr_shocks", "LR shocks", 72, 4, kSigned, 1, Unit::kPercent},
    {"lf_compound", "LF compound", 24, 2, kUnsigned, 1, Unit::kNone, true},
    {"lf_pressure", "LF pressure", 28, 4, kSigned, 1, Unit::kPsi},
    {"lf_camber", "LF camber", 60, 4, kSigned, 100, Unit::kNone},
    {"lf_shocks", "LF shocks", 76, 4, kSigned, 1, Unit::kPercent},
    {"gear1", "Gear 1", 80, 4, kSigned, 100, Unit::kNone},
    {"gear2", "Gear 2", 84, 4, kSigned, 100, Unit::kNone},
    {"gear3", "Gear 3", 88, 4, kSigned, 100, Unit::kNone},
    {"gear4", "Gear 4", 92, 4, kSigned, 100, Unit::kNone},
    {"gear5", "Gear 5", 96, 4, kSigned, 100, Unit::kNone},
    {"gear6", "Gear 6", 100, 4, kSigned, 100, Unit::kNone},
    {"front_wing", "Front wing", 36, 4, kSigned, 100, Unit::kNone},
    {"rear_wing", "Rear wing", 40, 4, kSigned, 100, Unit::kNone},
    {"boost_level", "Boost level", 114, 2, kSigned, 1, Unit::kNone},
    {"anti_roll_front", "Front anti-roll", 104, 2, kSigned, 1, Unit::kNone},
    {"anti_roll_rear", "Rear anti-roll", 108, 2, kSigned, 1, Unit::kNone},
    {"brake_bias", "Brake bias", 112, 2, kSigned, 1, Unit::kNone},
};

// An IndyCar file ends before the detection slot, so a buffer it was read
// into still holds the fill there.
bool indycar_tells(const SetupBuffer& buffer);

inline constexpr SimDescriptor kIndyCar = {
    SimKind::IndyCar,
    "indycar",  // key
    "IndyCar",  // name
    75,         // frame width
    124,        // layout length
    &indycar_tells,
    &print_indycar_report,
    kIndyCarFields,
    {},  // nothing derived
};

}  // namespace report

#endif  // RIGPRINT_REPORT_INDYCAR_RECORD_H_
