// The NASCAR record: the fields up to byte 127 of a file the NASCAR
// simulation writes, 128 bytes long, the weight shares worked out from its
// weights, and the simulation's descriptor.
//
// The tire entries keep the IndyCar layout's 8-byte stride, of which only
// the pressure is read; bytes 0 to 3 of each entry, 96 to 105 (where IndyCar
// keeps gears 5 and 6 and its front anti-roll bar) and 108 to 115 are not
// read. The rear bias lies in the detection slot, bytes 124 to 127.
#ifndef RIGPRINT_REPORT_NASCAR_RECORD_H_
#define RIGPRINT_REPORT_NASCAR_RECORD_H_

#include <cstdint>

#include "report/nascar.h"
#include "report/record_table.h"
#include "report/setup_buffer.h"

namespace report {

// Every stored field, in key order.
inline constexpr StoredField kNascarFields[] = {
    {"fuel", "Fuel", 32, 4, kSigned, 100, Unit::kGallons},
    {"stagger", "Stagger", 44, 4, kSigned, 1000, Unit::kNone},
    {"steering_lock", "Steering lock", 106, 2, kSigned, 1, Unit::kNone},
    {"rf_pressure", "RF pressure", 4, 4, kSigned, 1, Unit::kPsi},
    {"rf_camber", "RF camber", 48, 4, kSigned, 100, Unit::kNone},
    {"rf_shocks", "RF shocks", 64, 4, kSigned, 1, Unit::kPercent},
    {"rr_pressure", "RR pressure", 12, 4, kSigned, 1, Unit::kPsi},
    {"rr_camber", "RR camber", 52, 4, kSigned, 100, Unit::kNone},
    {"rr_shocks", "RR shocks", 68, 4, kSigned, 1, Unit::kPercent},
    {"lr_pressure", "LR pressure", 20, 4, kSigned, 1, Unit::kPsi},
    {"lr_camber", "LR camber", 56, 4, kSigned, 100, Unit::kNone},
    {"lr_shocks", "LR shocks", 72, 4, kSigned, 1, Unit::kPercent},
    {"lf_pressure", "LF pressure", 28, 4, kSigned, 1, Unit::kPsi},
    {"lf_camber", "LF camber", 60, 4, kSigned, 100, Unit::kNone},
    {"lf_shocks", "LF shocks", 76, 4, kSigned, 1, Unit::kPercent},
    {"gear1", "Gear 1", 80, 4, kSigned, 100, Unit::kNone},
    {"gear2", "Gear 2", 84, 4, kSigned, 100, Unit::kNone},
    {"gear3", "Gear 3", 88, 4, kSigned, 100, Unit::kNone},
    {"gear4", "Gear 4", 92, 4, kSigned, 100, Unit::kNone},
    {"air_dam", "Air dam", 36, 4, kSigned, 10, Unit::kNone},
    {"rear_spoiler", "Rear spoiler", 40, 4, kSigned, 100, Unit::kNone},
    {"left_bias", "Left bias", 116, 4, kSigned, 1, Unit::kPounds},
    {"rear_bias", "Rear bias", 124, 4, kSigned, 1, Unit::kPounds},
    // Counted from an even split: 0 is half the car's weight.
    {"cross_weight", "Cross weight", 120, 4, kSigned, 1, Unit::kPounds},
};

// The NASCAR car weighs 3500 pounds; a cross weight counts from the even
// split, half of it.
constexpr std::int64_t kCarWeight = 3500;
constexpr std::int64_t kEvenSplit = kCarWeight / 2;

// The share of the car's weight that `pounds` is, in tenths of a percent,
// rounded down (toward minus infinity): exactly floor(2 * pounds / 7). Takes
// 64 bits so that a 32-bit weight plus the even split cannot overflow;
// `pounds` must lie within +-2^62.
std::int64_t weight_share_tenths(std::int64_t pounds);

// The share of a cross weight, counted from the even split: that of
// `cross_weight` plus 1750 pounds.
std::int64_t cross_weight_share_tenths(std::int64_t cross_weight);

// The weights as shares of the car, as the report shows them.
inline constexpr DerivedField kNascarShares[] = {
    {"left_bias_pct", "Left bias %", &field_of(kNascarFields, "left_bias"),
     &weight_share_tenths, 10, Unit::kPercent},
    {"rear_bias_pct", "Rear bias %", &field_of(kNascarFields, "rear_bias"),
     &weight_share_tenths, 10, Unit::kPercent},
    {"cross_weight_pct", "Cross weight %",
     &field_of(kNascarFields, "cross_weight"), &cross_weight_share_tenths, 10,
     Unit::kPercent},
};

// A NASCAR file reaches through the detection slot and overwrites its fill
// (unless its rear bias holds those very bytes).
bool nascar_tells(const SetupBuffer& buffer);

inline constexpr SimDescriptor kNascar = {
    SimKind::Nascar,
    "nascar",  // key
    "NASCAR",  // name
    69,        // frame width
    128,       // layout length
    &nascar_tells,
    &print_nascar_report,
    kNascarFields,
    kNascarShares,
};

}  // namespace report

#endif  // RIGPRINT_REPORT_NASCAR_RECORD_H_
