// Setup loading and the report frame: reads the first 128 bytes of a setup
// file, tells from them which simulation wrote it, and prints its report
// framed by separator lines and a header naming the simulation, the setup and
// the track's long name.
#ifndef RIGPRINT_REPORT_SETUP_FILE_H_
#define RIGPRINT_REPORT_SETUP_FILE_H_

#include <ostream>
#include <string>

#include "report/record_layout.h"

namespace report {

// The line of "=" printed, after one blank, around each report: 69 at
// start-up; print_setup sets it to 75 for an IndyCar file and 69 for a
// NASCAR file before it prints a frame.
extern std::string separator_line;

// Prints the framed report of the setup file TRACKS\<track>\<setup>, or of
// <setup> in the current directory when `track` is empty, with ".STG"
// appended unless the path already contains ".STG" (case-sensitive). The
// header names the track's long name when `track` is not empty. Every line
// ends with a newline and a flush. Returns false, having printed nothing,
// when the file cannot be opened or reading it fails (a short file is read
// as far as it goes).
bool print_setup(std::ostream& out, const std::string& track,
                 const std::string& setup);

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_FILE_H_
