// The body of an IndyCar setup report: the GENERAL block (fuel, stagger,
// steering lock and the four tires) beside the six gears, then the WINGS
// block beside the in-car settings. The values come from the IndyCar record
// table (indycar_record.h). Every line ends with a newline and a flush;
// values are shown as stored, and a value longer than its usual length
// shifts the rest of its line.
#ifndef RIGPRINT_REPORT_INDYCAR_H_
#define RIGPRINT_REPORT_INDYCAR_H_

#include <ostream>

#include "report/setup_buffer.h"

namespace report {

// Writes the twelve body lines of the IndyCar report of `record`. A
// compound index outside 0 to 3 is shown as the number itself.
void print_indycar_report(std::ostream& out, const SetupBuffer& record);

}  // namespace report

#endif  // RIGPRINT_REPORT_INDYCAR_H_
