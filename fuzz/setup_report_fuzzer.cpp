// Fuzz target: any 0 to 300 bytes as a setup file, printed through the whole
// report frame as rigprint prints it (print_setup on a real file of a track
// with a long name). Checks that the report has the 16 lines of its kind
// (3 head lines, 12 body lines, the closing line), each ended by a newline,
// that the frame names the simulation the file's bytes 124 to 127 tell, and
// that a second report on the same stream is the same text again (no format
// state carries over from one report to the next).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_folder.h"
#include "report/setup_file.h"

namespace {

constexpr std::size_t kMaxSetupSize = 300;
constexpr int kReportLines = 16;

const char kTrack[] = "FUZZ";
const char kSetup[] = "SETUP";
const char kTitle[] = "Fuzz Speedway";

// IndyCar when every byte of the file from offset 124 up to 128 is 0xAA (a
// file that ends before 124 has none there).
bool is_indycar(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 124; i < 128 && i < size; ++i) {
    if (data[i] != 0xAA) return false;
  }
  return true;
}

int count_lines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size > kMaxSetupSize) return 0;
  static const bool described = [] {
    const std::string text = std::string("FNAME ") + kTitle + "\r\n";
    fuzzing::write_file("TRACKS/FUZZ/FUZZ.TXT", text.data(), text.size());
    return true;
  }();
  (void)described;
  fuzzing::write_file("TRACKS/FUZZ/SETUP.STG",
                      reinterpret_cast<const char*>(data), size);

  fuzzing::InFuzzFolder in_folder;
  std::ostringstream out;
  fuzzing::require(report::print_setup(out, kTrack, kSetup),
                   "an existing setup file is opened and printed");
  const std::string report = out.str();
  fuzzing::require(count_lines(report) == kReportLines,
                   "a report has 16 lines");
  fuzzing::require(!report.empty() && report.back() == '\n',
                   "every line ends with a newline");

  const bool indycar = is_indycar(data, size);
  const std::string separator =
      " " + std::string(indycar ? 75 : 69, '=') + "\n";
  const std::string header = std::string(indycar ? " IndyCar " : " NASCAR ") +
                             kSetup + " Setup for " + kTitle + "\n";
  fuzzing::require(report.compare(0, separator.size(), separator) == 0,
                   "the first line is the separator of the file's kind");
  fuzzing::require(report.compare(separator.size(), header.size(), header) == 0,
                   "the header names the kind, the setup and the track");
  fuzzing::require(report.compare(separator.size() + header.size(),
                                  separator.size(), separator) == 0,
                   "the third line is the separator");
  fuzzing::require(report.size() >= separator.size() &&
                       report.compare(report.size() - separator.size(),
                                      separator.size(), separator) == 0,
                   "the closing line is the separator");

  report::print_setup(out, kTrack, kSetup);
  fuzzing::require(out.str() == report + report,
                   "the same file printed again gives the same report");
  return 0;
}
