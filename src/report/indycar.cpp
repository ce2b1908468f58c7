/*
 * Writes the body of an IndyCar report, line by line, through one Line object that is reused from
 * top to bottom. Fields are looked up by key in the record table at compile time, read from the
 * buffer when their cell is due, and put at fixed widths. The left block fills 28 columns and the
 * middle one 38, so the gears start 66 columns in. A line must be closed, by end or by
 * finish_tire_line, before the first cell of the next one is put.
 */
#include "report/indycar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/cells.h"
#include "report/indycar_record.h"
#include "report/record_table.h"

namespace report {

namespace {

// Enough dashes for the longest rule of the report.
constexpr char kDashes[] = "---------------------------------";

// The rows the report shows.
constexpr const StoredField& kFuel = field_of(kIndyCarFields, "fuel");
constexpr const StoredField& kStagger = field_of(kIndyCarFields, "stagger");
constexpr const StoredField& kSteeringLock =
    field_of(kIndyCarFields, "steering_lock");
// The tire arrays and kTireNames share one index, so all of them must keep the same tire order.
constexpr auto kCompound = tire_fields(kIndyCarFields, "compound");
constexpr auto kPressure = tire_fields(kIndyCarFields, "pressure");
constexpr auto kCamber = tire_fields(kIndyCarFields, "camber");
constexpr auto kShocks = tire_fields(kIndyCarFields, "shocks");
// Kept in gear order, because the report finds gear g at index g - 1.
constexpr std::array<const StoredField*, 6> kGears = {
    &field_of(kIndyCarFields, "gear1"), &field_of(kIndyCarFields, "gear2"),
    &field_of(kIndyCarFields, "gear3"), &field_of(kIndyCarFields, "gear4"),
    &field_of(kIndyCarFields, "gear5"), &field_of(kIndyCarFields, "gear6"),
};
constexpr const StoredField& kFrontWing =
    field_of(kIndyCarFields, "front_wing");
constexpr const StoredField& kRearWing = field_of(kIndyCarFields, "rear_wing");
constexpr const StoredField& kBoostLevel =
    field_of(kIndyCarFields, "boost_level");
constexpr const StoredField& kAntiRollFront =
    field_of(kIndyCarFields, "anti_roll_front");
constexpr const StoredField& kAntiRollRear =
    field_of(kIndyCarFields, "anti_roll_rear");
constexpr const StoredField& kBrakeBias =
    field_of(kIndyCarFields, "brake_bias");

// Puts the cells of tire t (0 to 3: RF, RR, LR, LF) of `record` on `line`.
void print_tire_row(Line& line, const SetupBuffer& record, std::size_t t) {
  // The field is two bytes and unsigned, so the cast loses nothing: with all its bits set it reads
  // as 65535, not -1.
  const auto compound =
      static_cast<std::uint16_t>(read_integer(*kCompound[t], record));
  line.left(6, kTireNames[t]).left(7, compound_text(compound));
  print_tire_cells(line, read_value(*kPressure[t], record),
                   read_value(*kCamber[t], record),
                   read_value(*kShocks[t], record));
}

}  // namespace

void print_indycar_report(std::ostream& out, const SetupBuffer& record) {
  const auto value = [&record](const StoredField& field) {
    return read_value(field, record);
  };
  // g is the printed gear number and must be 1 to 6.
  const auto gear = [&record](int g) {
    return read_value(*kGears[static_cast<std::size_t>(g - 1)], record);
  };
  const std::string_view dashes(kDashes);
  Line line;

  line.left(28, " GENERAL").left(38, "TIRE  COMP   PSI   CAMBER  SHOCKS");
  line.put("GEARS").end(out);
  line.put(' ').left(27, kBlockRule).left(38, dashes.substr(0, 33));
  line.put(dashes.substr(0, 10)).end(out);

  line.put(' ').left(16, "Fuel:");
  // Whole gallons, cut toward zero: 3599 hundredths give 35, and -150 give -1. With the leading
  // blank, the widths 16, 2 and 9 add up to the 28 columns of the left block.
  line.left(2, integer_text(whole_part(value(kFuel)))).left(9, " gal");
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

  // 28 + 38 columns, as both blocks are empty beside gear 5.
  line.left(66, " ");
  print_gear_cell(line, 5, gear(5));
  line.end(out);

  line.left(28, " WINGS").left(38, "IN-CAR SETTINGS");
  print_gear_cell(line, 6, gear(6));
  line.end(out);

  line.put(' ').left(27, kBlockRule).put(kBlockRule).end(out);
  line.put(' ').left(17, "Front:");
  // 1 + 17 + 5 + 5 makes 28 again. A wing of 123.45 is six characters long and pushes the rest
  // right by one.
  line.right(5, cell_text(value(kFrontWing), false)).put("     ");
  line.left(19, "Boost Level:").put(cell_text(value(kBoostLevel), false));
  line.end(out);
  line.put(' ').left(17, "Rear:");
  line.right(5, cell_text(value(kRearWing), false)).put("     ");
  line.left(19, "Anti-Roll (F/R):");
  line.put(cell_text(value(kAntiRollFront), false)).put('/');
  line.put(cell_text(value(kAntiRollRear), false)).end(out);
  line.left(28, " ").left(19, "Brake Bias:");
  // Padded to two columns, so a one-digit bias leaves a trailing space.
  line.left(2, cell_text(value(kBrakeBias), false)).end(out);
}

}  // namespace report
