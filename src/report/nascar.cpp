/*
 * Writes the body of a NASCAR report through one reused Line, taking stored fields and weight
 * shares from the record tables. The left block is 28 columns wide and the tire block 32, so the
 * gears start 60 columns in. Four gears fit beside the four tires, which leaves an empty line
 * before the spoilers and weights. Some cells are put without padding and followed by a fixed gap,
 * so a shorter value there pulls the rest of its line to the left.
 */
#include "report/nascar.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "report/cells.h"
#include "report/nascar_record.h"
#include "report/record_table.h"

namespace report {

namespace {

// Enough dashes for the longest rule of the report.
constexpr char kDashes[] = "----------------------------";

// The rows the report shows.
constexpr const StoredField& kFuel = field_of(kNascarFields, "fuel");
constexpr const StoredField& kStagger = field_of(kNascarFields, "stagger");
constexpr const StoredField& kSteeringLock =
    field_of(kNascarFields, "steering_lock");
constexpr auto kPressure = tire_fields(kNascarFields, "pressure");
constexpr auto kCamber = tire_fields(kNascarFields, "camber");
constexpr auto kShocks = tire_fields(kNascarFields, "shocks");
// Kept in gear order, because the report finds gear g at index g - 1.
constexpr std::array<const StoredField*, 4> kGears = {
    &field_of(kNascarFields, "gear1"),
    &field_of(kNascarFields, "gear2"),
    &field_of(kNascarFields, "gear3"),
    &field_of(kNascarFields, "gear4"),
};
constexpr const StoredField& kAirDam = field_of(kNascarFields, "air_dam");
constexpr const StoredField& kRearSpoiler =
    field_of(kNascarFields, "rear_spoiler");
constexpr const StoredField& kLeftBias = field_of(kNascarFields, "left_bias");
constexpr const StoredField& kRearBias = field_of(kNascarFields, "rear_bias");
constexpr const StoredField& kCrossWeight =
    field_of(kNascarFields, "cross_weight");
// A share is computed from its stored weight when it is read; it has no bytes of its own in the
// record.
constexpr const DerivedField& kLeftBiasShare =
    field_of(kNascarShares, "left_bias_pct");
constexpr const DerivedField& kRearBiasShare =
    field_of(kNascarShares, "rear_bias_pct");
constexpr const DerivedField& kCrossWeightShare =
    field_of(kNascarShares, "cross_weight_pct");

// Puts the cells of tire t (0 to 3: RF, RR, LR, LF) of `record` on `line`.
void print_tire_row(Line& line, const SetupBuffer& record, std::size_t t) {
  line.left(7, kTireNames[t]);
  print_tire_cells(line, read_value(*kPressure[t], record),
                   read_value(*kCamber[t], record),
                   read_value(*kShocks[t], record));
}

}  // namespace

// A text longer than `width` is put whole, not cut: 123456 in 4 columns gives +123456.
void print_signed_cell(Line& line, std::int64_t value, int width) {
  line.left(width, signed_text(value));
}

void print_nascar_report(std::ostream& out, const SetupBuffer& record) {
  // Generic because it reads both StoredField and DerivedField values.
  const auto value = [&record](const auto& field) {
    return read_value(field, record);
  };
  const auto gear = [&record](int g) {
    return read_value(*kGears[static_cast<std::size_t>(g - 1)], record);
  };
  const std::string_view dashes(kDashes);
  Line line;

  line.left(28, " GENERAL").left(32, "TIRE   PSI   CAMBER  SHOCKS");
  line.put("GEARS").end(out);
  line.put(' ').left(27, kBlockRule).left(32, dashes.substr(0, 27));
  line.put(dashes.substr(0, 10)).end(out);

  // The number is not padded, so 22 gal ends the block at column 28 but 9 gal ends it at 27, and
  // the tire cells move with it.
  line.put(' ').left(16, "Fuel:").put(integer_text(whole_part(value(kFuel))));
  line.put(" gal").left(5, " ");
  print_tire_row(line, record, 0);
  finish_tire_line(line, out, 1, gear(1));

  print_stagger_cells(line, value(kStagger));
  print_tire_row(line, record, 1);
  finish_tire_line(line, out, 2, gear(2));

  print_steering_lock_cells(line, value(kSteeringLock));
  print_tire_row(line, record, 2);
  finish_tire_line(line, out, 3, gear(3));

  line.left(28, " ");
  print_tire_row(line, record, 3);
  finish_tire_line(line, out, 4, gear(4));

  line.end(out);

  line.left(28, " SPOILERS").left(28, "WEIGHT BIAS    POUNDS   PCT").end(out);
  line.put(' ').left(27, kBlockRule).put(dashes.substr(0, 28)).end(out);

  const Decimal rear_spoiler = value(kRearSpoiler);
  line.left(20, " Air Dam:").put(cell_text(value(kAirDam), false));
  line.left(5, " ").left(16, "Left Bias:");
  line.left(5, cell_text(value(kLeftBias), false));
  // For 1930 pounds the share is 3860 / 7, rounded down to 551 tenths and shown as 55.1%.
  line.right(6, cell_text(value(kLeftBiasShare), false)).put('%').end(out);

  line.left(21, " Rear Spoiler:");
  // Rounded to a whole number with halves going to the even neighbour, unlike the fuel, which is
  // cut: 4550 gives 46 and 4450 gives 44.
  line.put(whole_text(rear_spoiler.units, rear_spoiler.decimals));
  line.left(5, " ").left(16, "Rear Bias:");
  line.left(5, cell_text(value(kRearBias), false));
  line.right(6, cell_text(value(kRearBiasShare), false)).put('%').end(out);

  const Decimal cross_weight = value(kCrossWeight);
  // One column narrower than the 16 of the bias labels, and the value one wider, so that the sign
  // stands in front of the column where the other weights begin.
  line.left(28, " ").left(15, "Cross Weight:");
  // Zero has no sign, so a blank takes its place and keeps the digit under the other weights. The
  // units can be used directly as pounds because the field's scale is 1.
  if (cross_weight.units == 0) {
    line.left(6, " 0");
  } else {
    print_signed_cell(line, cross_weight.units, 6);
  }
  line.right(6, cell_text(value(kCrossWeightShare), false)).put('%').end(out);
}

}  // namespace report
