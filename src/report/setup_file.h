// Setup loading and the report frame: reads the first 128 bytes of a setup
// file, tells from them which simulation wrote it, and prints its report
// framed by separator lines and a header naming the simulation, the setup and
// the track's long name.
#ifndef RIGPRINT_REPORT_SETUP_FILE_H_
#define RIGPRINT_REPORT_SETUP_FILE_H_

#include <ostream>
#include <string>

#include "report/record_layout.h"
#include "tracks/track_lookup.h"

namespace report {

// The line of "=" printed, after one blank, around each report: 69 at
// start-up; print_setup sets it to the frame width of the file's simulation
// (75 for IndyCar, 69 for NASCAR) before it prints a frame.
extern std::string separator_line;

// The heading of a setup's report: "<sim> <setup> Setup for <title>", as
// "IndyCar ACE Setup for Michigan Speedway", or "<sim> <setup> Setup" when
// `title` (the track's title, tracks::track_title) is empty, for a setup
// that lies in no track.
std::string setup_heading(const SimDescriptor& sim, const std::string& setup,
                          const std::string& title);

// Prints the framed report of the setup file TRACKS\<track>\<setup>, or of
// <setup> in the current directory when `track` is empty, with ".STG"
// appended unless the path already contains ".STG" (case-sensitive). The
// header names the track's long name when `track` is not empty; on a stream
// marked as a terminal it shows the names' control bytes as '?'
// (shown_name.h). Every line
// ends with a newline and a flush. Returns false, having printed nothing,
// when the file cannot be opened or reading it fails (a short file is read
// as far as it goes).
bool print_setup(std::ostream& out, const std::string& track,
                 const std::string& setup);

// The same for `track` as track lookup found it and `setup` as the header
// shows it (both upper-cased), with the file opened in the spelling of the
// track's folder and of `spelling`, the setup as typed or as stored (with
// or without its extension), wherever they spell the same path without
// regard to case (tracks::setup_file_path). So a name taken from a folder
// opens the very entry it came from, also beside another one that differs
// from it only in case.
bool print_setup(std::ostream& out, const tracks::Track& track,
                 const std::string& setup, const std::string& spelling);

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_FILE_H_
