#include "tracks/track_lookup.h"

#include <cstddef>
#include <istream>
#include <map>
#include <memory>
#include <optional>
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

// Reads the long name from the description file `path`: empty when the file
// cannot be read or has no line that begins with "FNAME".
std::optional<std::string> read_title(const std::string& path) {
  std::unique_ptr<std::istream> in = host::open_text_input(path);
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

// What a description file gave when it was read, and the file's version
// from just before the reading.
struct KnownTitle {
  host::FileVersion version;
  std::optional<std::string> title;
};

// The description files read during the run, by path: the ALL form asks
// for one track's long name once per setup, and a file whose version is as
// it was need not be read again. At most kKnownTitles are kept.
constexpr std::size_t kKnownTitles = 64;

std::map<std::string, KnownTitle>& known_titles() {
  static std::map<std::string, KnownTitle> known;
  return known;
}

// The long name in the description file `path`, as read_title gives it:
// from what the file gave before when its version is unchanged since, else
// read now. A file that changed too recently to have a version that proves
// anything is read each time.
std::optional<std::string> title_in(const std::string& path) {
  std::map<std::string, KnownTitle>& known = known_titles();
  std::optional<host::FileVersion> version = host::settled_version(path);
  auto it = known.find(path);
  if (version && it != known.end() && it->second.version == *version) {
    return it->second.title;
  }
  std::optional<std::string> title = read_title(path);
  if (it != known.end()) known.erase(it);
  if (version) {
    if (known.size() >= kKnownTitles) known.clear();
    known.emplace(path, KnownTitle{*version, title});
  }
  return title;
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
  return title_in(description_path(track.folder, track.name));
}

std::string track_title(const Track& track) {
  if (track.name.empty()) return "UNKNOWN";
  return long_name(track).value_or(track.name);
}

}  // namespace tracks
