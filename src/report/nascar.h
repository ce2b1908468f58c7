// The body of a NASCAR setup report: the GENERAL block (fuel, stagger,
// steering lock and the four tires) beside the first four gears, then the
// SPOILERS block beside the weight distribution, each weight also shown as
// its share of the car's 3500 pounds. The values come from the NASCAR record
// table (nascar_record.h). Every line ends with a newline and a flush;
// values are shown as stored, and a value longer than its usual length
// shifts the rest of its line.
#ifndef RIGPRINT_REPORT_NASCAR_H_
#define RIGPRINT_REPORT_NASCAR_H_

#include <cstdint>
#include <ostream>

#include "report/cells.h"
#include "report/setup_buffer.h"

namespace report {

// Writes the twelve body lines of the NASCAR report of `record`.
void print_nascar_report(std::ostream& out, const SetupBuffer& record);

// Puts `value` with its sign always shown ("+35", "-40"; zero is "0"),
// left-adjusted in `width` columns.
void print_signed_cell(Line& line, std::int64_t value, int width);

}  // namespace report

#endif  // RIGPRINT_REPORT_NASCAR_H_
