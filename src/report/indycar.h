// The body of an IndyCar setup report: the GENERAL block (fuel, stagger,
// steering lock and the four tires) beside the six gears, then the WINGS
// block beside the in-car settings. Every line ends with a newline and a
// flush; values are shown as stored, and a value longer than its usual
// length shifts the rest of its line.
#ifndef RIGPRINT_REPORT_INDYCAR_H_
#define RIGPRINT_REPORT_INDYCAR_H_

#include <cstddef>
#include <ostream>

#include "report/cells.h"
#include "report/record_layout.h"
#include "report/setup_buffer.h"

namespace report {

// Writes the twelve body lines of the IndyCar report of `record`.
void print_indycar_report(std::ostream& out, const SetupBuffer& record);

// Puts the cells of tire t (0 to 3: RF, RR, LR, LF) of `setup` on `line`. A
// compound index outside 0 to 3 is shown as the number itself.
void print_indycar_tire_row(Line& line, const IndyCarSetup& setup,
                            std::size_t t);

}  // namespace report

#endif  // RIGPRINT_REPORT_INDYCAR_H_
