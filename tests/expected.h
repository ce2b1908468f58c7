// The texts the whole-program tests expect: the program's fixed messages,
// the listings built the way the program lays them out, and complete
// reports written out in full: the two example setup files' and a few
// more. Nothing here calls the code under test. Every text ends its lines
// with '\n'; host_text (host_expectations.h) turns them into what the host
// writes.
#ifndef RIGPRINT_TESTS_EXPECTED_H_
#define RIGPRINT_TESTS_EXPECTED_H_

#include <string>
#include <vector>

#include "testing/example_setups.h"

namespace expect {

extern const std::string kBanner;  // opens every run, on standard error
extern const std::string kHint;    // the hint and empty line before the tracks
extern const std::string kUsage;

// The error message for a setup that cannot be opened, path as shown.
std::string error_message(const std::string& track, const std::string& setup);

// The track listing with these lines (each without its newline).
std::string track_listing(const std::vector<std::string>& lines);

// The setup listing headed by `title`: the names padded to 16 columns, four
// to a line.
std::string setup_listing(const std::string& title,
                          const std::vector<std::string>& names);

// The example files (124 and 128 bytes, testing/example_setups.h).
using test_support::indycar_example_file;
using test_support::nascar_example_file;

// Complete reports, each as the setup ACE of a track whose long name is
// Michigan Speedway: the example files', and those of files of other bytes.
extern const std::string kIndyCarExample;
extern const std::string kNascarExample;
extern const std::string kIndyCarOfZeros;  // IndyCar, every byte 0
extern const std::string kNascarOfZeros;   // NASCAR, every byte 0
// The NASCAR example's first 124 bytes read as an IndyCar record.
extern const std::string kIndyCarOfNascarExample;

// `report` with its header line replaced by " " + `header`.
std::string with_header(const std::string& report, const std::string& header);

// `report` with its line `line` (without the newline) replaced by
// `replacement`; throws std::logic_error when it has no such line.
std::string with_line(const std::string& report, const std::string& line,
                      const std::string& replacement);

}  // namespace expect

#endif  // RIGPRINT_TESTS_EXPECTED_H_
