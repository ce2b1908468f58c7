#include "tracks/track_lookup.h"

#include <cstddef>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "host/host.h"
#include "strings/name_text.h"
#include "strings/string_utils.h"
#include "tracks/installation_paths.h"
#include "tracks/installation_walk.h"
#include "tracks/path_text.h"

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
// from just before the reading. Where the track's folder had settled, also
// the folder's version from before the file was looked up in it, and the
// file's path as stored: while the folder keeps that version, no entry of
// it has come, gone or been renamed, so the lookup would find that entry
// again.
struct KnownTitle {
  host::FileVersion version;
  std::optional<std::string> title;
  std::optional<host::FileVersion> folder_version;
  std::string stored;
};

// The description files read during the run, by path: the ALL form asks
// for one track's long name once per setup, and a file whose version is as
// it was need not be read again. At most kKnownTitles are kept.
constexpr std::size_t kKnownTitles = 64;

std::map<std::string, KnownTitle>& known_titles() {
  static std::map<std::string, KnownTitle> known;
  return known;
}

// The long name in the description file of `track`, as read_title gives
// it: from what the file gave before when its version is unchanged since,
// else read now. A file that changed too recently to have a version that
// proves anything is read each time.
std::optional<std::string> title_in(const Track& track) {
  const std::string path = description_path(track);
  const std::string folder = track_folder(track);
  std::map<std::string, KnownTitle>& known = known_titles();
  auto it = known.find(path);
  // Taken before the file is looked up, so that a change to the folder
  // during the lookup shows as another version at the next call.
  const std::optional<host::FileVersion> folder_version =
      host::settled_version(folder);
  if (it != known.end() && folder_version &&
      it->second.folder_version == folder_version) {
    std::optional<host::FileVersion> version =
        host::settled_version(it->second.stored);
    if (version && *version == it->second.version) return it->second.title;
  }
  const std::optional<host::FileVersion> version = host::settled_version(path);
  if (!version || it == known.end() || it->second.version != *version) {
    std::optional<std::string> title = read_title(path);
    if (it != known.end()) known.erase(it);
    if (!version) return title;
    if (known.size() >= kKnownTitles) known.clear();
    it = known
             .emplace(path, KnownTitle{*version, std::move(title), std::nullopt,
                                       std::string()})
             .first;
  }
  it->second.folder_version.reset();
  if (folder_version) {
    if (std::optional<std::string> name = host::stored_name(path)) {
      it->second.folder_version = folder_version;
      it->second.stored = join_dos(folder, *name);
    }
  }
  return it->second.title;
}

}  // namespace

Track find_track(const std::string& typed) {
  Track found{typed, typed};
  walk_track_entries([&](const Track& track) {
    if (track.name.compare(0, typed.size(), typed) != 0) return true;
    found = track;
    return false;
  });
  return found;
}

std::string resolve_track(const std::string& typed) {
  return find_track(typed).name;
}

std::optional<Track> track_of(const std::string& dos_path) {
  const std::optional<host::FileIdentity> folder =
      host::identity(folder_of(dos_path));
  if (!folder) return std::nullopt;
  std::optional<Track> found;
  walk_track_entries([&](const Track& track) {
    if (track.folder == "." || track.folder == "..") return true;
    if (host::identity(track_folder(track)) != folder) return true;
    found = track;
    return false;
  });
  return found;
}

std::optional<Track> track_named(const std::string& text) {
  std::optional<Track> found;
  walk_track_folders([&](const Track& track) {
    if (strings::utf8_text(track.name) != text) return true;
    found = track;
    return false;
  });
  return found;
}

std::string track_title(const std::string& track) {
  return track_title(Track{track, track});
}

std::optional<std::string> long_name(const Track& track) {
  if (track.name.empty()) return std::nullopt;
  return title_in(track);
}

std::string track_title(const Track& track) {
  if (track.name.empty()) return "UNKNOWN";
  return long_name(track).value_or(track.name);
}

}  // namespace tracks
