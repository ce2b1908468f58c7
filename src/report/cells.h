// Cell formatting shared by both setup reports and the listings, and the
// cells and lines that both report bodies print alike.
//
// Every cell is one item inserted into an std::ostream after one of these
// manipulators. A field width is a minimum: every insertion consumes it, and
// an item longer than its width is written whole, never cut, shifting the
// rest of its line. The fill is always a blank and integers are decimal.
#ifndef RIGPRINT_REPORT_CELLS_H_
#define RIGPRINT_REPORT_CELLS_H_

#include <array>
#include <cstdint>
#include <ostream>

#include "report/record_layout.h"

namespace report {

// Decimal base, blank fill, left adjustment, width 0; precision untouched.
// Inserted as `out << reset_format`.
std::ostream& reset_format(std::ostream& out);

struct FieldManip {
  int width;
  bool right;
};
std::ostream& operator<<(std::ostream& out, const FieldManip& field);

// reset_format, then width n: the next item is followed by blanks up to n.
FieldManip left_field(int n);

// reset_format, right adjustment, then width n: blanks, then the next item.
FieldManip right_field(int n);

struct FixedManip {
  double value;
  int decimals;
  bool force_sign;
};
std::ostream& operator<<(std::ostream& out, const FixedManip& fixed);

// Writes x in fixed-point notation with `decimals` digits (no point for 0;
// exact ties to even), "+" before a non-negative value when force_sign is
// non-zero. Blanks fill on the left up to the pending width whatever the
// adjustment; flags and precision are as before afterwards.
FixedManip fixed_value(double x, int decimals, int force_sign);

// Gear labels, gear g at index g - 1.
constexpr std::array<const char*, 6> kGearLabels = {
    "1st:", "2nd:", "3rd:", "4th:", "5th:", "6th:"};

// Writes the cell of `gear` (1 to 6): its label in 5 columns, then `ratio`
// (hundredths) with 2 decimals right-adjusted in 5 columns. No line end.
// Writes nothing for any other gear.
void print_gear_cell(std::ostream& out, int gear, std::int32_t ratio);

// The rule under the block titles of both reports: 22 dashes.
constexpr char kBlockRule[] = "----------------------";
static_assert(sizeof(kBlockRule) == 22 + 1, "the block rule is 22 dashes");

// The lines of both GENERAL blocks. A line opens with its label and value,
// which leave the tire row to start at column 28 when the value has its
// usual length; the tire row follows, then finish_tire_line.

// Opens the stagger line: " Stagger:" and `stagger` (thousandths) with 3
// decimals and its sign always shown.
void print_stagger_cells(std::ostream& out, std::int32_t stagger);

// Opens the steering-lock line: " Steering Lock:" and `steering_lock`.
void print_steering_lock_cells(std::ostream& out, std::int16_t steering_lock);

// The pressure, camber and shocks cells of a tire row: `pressure` in 6
// columns, `camber` (hundredths) with 2 decimals and its sign always shown,
// a blank, `shocks` right-adjusted in 6 columns and "%". No line end.
void print_tire_cells(std::ostream& out, std::int32_t pressure,
                      std::int32_t camber, std::int32_t shocks);

// Ends a GENERAL line after its tire row: a blank in 6 columns, the cell of
// `gear` showing `ratio`, then a newline and a flush.
void finish_tire_line(std::ostream& out, int gear, std::int32_t ratio);

}  // namespace report

#endif  // RIGPRINT_REPORT_CELLS_H_
