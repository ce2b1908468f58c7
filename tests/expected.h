// The texts the whole-program tests expect: the program's fixed messages,
// the listings and report frames built the way the program lays them out,
// and the two example setup files with their complete reports. Every text
// ends its lines with '\n'; host_text (host_expectations.h) turns them into
// what the host writes.
#ifndef RIGPRINT_TESTS_EXPECTED_H_
#define RIGPRINT_TESTS_EXPECTED_H_

#include <string>
#include <vector>

#include "report/setup_buffer.h"
#include "report/setup_file.h"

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

// A report: the frame of `kind` around `body`, with `header` as line 2
// (without its leading blank).
std::string framed(report::SimKind kind, const std::string& header,
                   const std::string& body);

// The report body of `kind` for the bytes of a file: a buffer of zeros with
// 0xAA in bytes 124 to 127, then the file's first 128 bytes over it.
std::string body_of(report::SimKind kind, const std::string& file);

// The example files (124 and 128 bytes) and their complete reports as the
// setup ACE of a track whose long name is Michigan Speedway.
std::string indycar_example_file();
std::string nascar_example_file();
extern const std::string kIndyCarExample;
extern const std::string kNascarExample;

// `report` with its header line replaced by " " + `header`.
std::string with_header(const std::string& report, const std::string& header);

}  // namespace expect

#endif  // RIGPRINT_TESTS_EXPECTED_H_
