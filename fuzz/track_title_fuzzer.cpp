// Fuzz target: any bytes as a track's description file, read for its long
// name by track_title through the host's text input. The title is checked
// against a plain model of the rules: DOS text (carriage returns dropped, a
// byte 0x1A ends the file), white space before a line skipped (empty lines
// vanish), the first line that begins with "FNAME" gives the text after its
// first blank without the blanks at either end, and with no such line the
// track's own name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "tracks/track_lookup.h"

namespace {

const char kTrack[] = "FUZZ";

// The white space that a line read skips first: blank, tab, line feed,
// vertical tab, form feed and carriage return (the last never reaches it).
bool skipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

std::string expected_title(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size && data[i] != 0x1A; ++i) {
    if (data[i] != '\r') text += static_cast<char>(data[i]);
  }
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && skipped(text[at])) ++at;
    if (at == text.size()) return kTrack;
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end == text.size() ? end : end + 1;
    if (line.rfind("FNAME", 0) != 0) continue;
    std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return std::string();
    std::string title = line.substr(blank);
    while (!title.empty() && title.front() == ' ') title.erase(0, 1);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzzing::write_file("TRACKS/FUZZ/FUZZ.TXT",
                      reinterpret_cast<const char*>(data), size);
  fuzzing::InFuzzFolder in_folder;
  fuzzing::require(tracks::track_title(kTrack) == expected_title(data, size),
                   "the title follows the description file's rules");
  return 0;
}
