#include "tracks/track_lookup.h"

#include <istream>
#include <memory>
#include <string_view>

#include "host/host.h"
#include "strings/string_utils.h"
#include "tracks/installation_paths.h"

namespace tracks {

namespace {

// The key that opens the line of a description file holding the long name.
constexpr std::string_view kTitleKey = "FNAME";

// The long name on a line that begins with "FNAME": everything from the
// line's first blank on, without blanks at either end. Only the blank
// separates; a tab is part of the text.
std::string title_of(const std::string& line) {
  std::size_t first = line.find_first_not_of(' ', line.find(' '));
  if (first == std::string::npos) return std::string();
  return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

}  // namespace

Track find_track(const std::string& typed) {
  Track found{typed, typed};
  host::enumerate(kTracksFolder, [&](const std::string& name) {
    std::string upper = strings::upper_case(name);
    if (upper.compare(0, typed.size(), typed) != 0) return true;
    found = Track{upper, name};
    return false;
  });
  return found;
}

std::string resolve_track(const std::string& typed) {
  return find_track(typed).name;
}

std::string track_title(const std::string& track) {
  return track_title(Track{track, track});
}

std::optional<std::string> long_name(const Track& track) {
  if (track.name.empty()) return std::nullopt;
  std::unique_ptr<std::istream> in =
      host::open_text_input(description_path(track.folder, track.name));
  if (!in) return std::nullopt;
  // Each read skips white space first, so indentation and empty lines do
  // not count; a last line without a line feed is still read.
  std::string line;
  while (std::getline(*in >> std::ws, line)) {
    if (line.compare(0, kTitleKey.size(), kTitleKey) == 0) {
      return title_of(line);
    }
  }
  return std::nullopt;
}

std::string track_title(const Track& track) {
  if (track.name.empty()) return "UNKNOWN";
  return long_name(track).value_or(track.name);
}

}  // namespace tracks
