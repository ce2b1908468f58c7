// Cell formatting shared by both setup reports and the listings.
//
// Every cell is one item inserted into an std::ostream after one of these
// manipulators. A field width is a minimum: every insertion consumes it, and
// an item longer than its width is written whole, never cut, shifting the
// rest of its line. The fill is always a blank and integers are decimal.
#ifndef RIGPRINT_REPORT_CELLS_H_
#define RIGPRINT_REPORT_CELLS_H_

#include <array>
#include <ostream>

#include "report/setup_buffer.h"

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

// Tire labels of both reports, in record order.
constexpr std::array<const char*, kTireCount> kTireLabels = {"RF", "RR", "LR",
                                                             "LF"};

// Writes the cell of `gear` (1 to 6): its label in 5 columns, then its ratio
// from `record` with 2 decimals right-adjusted in 5 columns. No line end.
// Writes nothing for any other gear.
void print_gear_cell(std::ostream& out, const SetupBuffer& record, int gear);

}  // namespace report

#endif  // RIGPRINT_REPORT_CELLS_H_
