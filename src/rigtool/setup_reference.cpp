#include "rigtool/setup_reference.h"

#include <istream>
#include <memory>
#include <vector>

#include "host/host.h"
#include "report/setup_buffer.h"
#include "rigtool/command.h"
#include "strings/string_utils.h"
#include "tracks/installation_paths.h"
#include "tracks/track_lookup.h"

namespace rigtool {

namespace {

// The name of the entry of folder `dir` (the current folder when empty)
// that the host's lookup takes for `name`; empty when there is none.
std::optional<std::string> stored_entry(const std::string& dir,
                                        const std::string& name) {
  if (dir.empty()) return host::stored_name(name);
  const bool ends_in_separator = dir.back() == '\\' || dir.back() == ':';
  return host::stored_name(dir + (ends_in_separator ? "" : "\\") + name);
}

// The names of `dos_path` between its backslashes, empty ones left out.
std::vector<std::string> names_of(const std::string& dos_path) {
  std::vector<std::string> names;
  std::string name;
  for (char c : dos_path) {
    if (c != '\\') {
      name += c;
    } else if (!name.empty()) {
      names.push_back(name);
      name.clear();
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

std::string without_setup_extension(const std::string& name) {
  return has_setup_extension(name) ? name.substr(0, name.size() - 4) : name;
}

// The two paths a PATH reference may name: as given, and with ".STG"
// added when it has no such extension.
std::vector<std::string> path_candidates(const std::string& reference) {
  std::vector<std::string> candidates = {reference};
  if (!has_setup_extension(reference)) {
    candidates.push_back(reference + tracks::kSetupExtension);
  }
  return candidates;
}

// The regular file a PATH reference names, as given or with ".STG" added;
// empty when neither is one.
std::optional<std::string> file_at(const std::string& reference) {
  for (const std::string& candidate : path_candidates(reference)) {
    std::optional<host::Status> st = host::status(candidate);
    if (st && (st->mode & host::kModeRegular)) return candidate;
  }
  return std::nullopt;
}

struct TrackAndSetup {
  std::string track;
  std::string setup;
};

// The two names of a reference TRACK\SETUP: exactly one backslash, with
// names on both sides; empty for any other form.
std::optional<TrackAndSetup> track_and_setup(const std::string& reference) {
  const std::size_t split = reference.find('\\');
  if (split == std::string::npos || split == 0 ||
      split + 1 == reference.size() ||
      reference.find('\\', split + 1) != std::string::npos) {
    return std::nullopt;
  }
  return TrackAndSetup{reference.substr(0, split), reference.substr(split + 1)};
}

// True when the SETUP of TRACK\SETUP is ALL, in any case.
bool is_all(const std::string& typed_setup) {
  return strings::upper_case(typed_setup) == "ALL";
}

SetupLocation location_of_file(const std::string& dos_path) {
  SetupLocation location;
  location.dos_path = dos_path;
  const std::string stored = stored_spelling(dos_path);
  location.path = slashed(stored);
  std::vector<std::string> names = names_of(stored);
  location.setup = strings::upper_case(
      without_setup_extension(names.empty() ? stored : names.back()));
  // TRACKS\<track>\<file> from the current folder lies in the tree.
  const bool relative =
      dos_path[0] != '\\' && !(dos_path.size() > 1 && dos_path[1] == ':');
  if (relative && names.size() == 3 &&
      strings::upper_case(names[0]) == tracks::kTracksFolder) {
    location.track = strings::upper_case(names[1]);
    location.track_folder = names[1];
  }
  return location;
}

// The fault when no file stands at either path a PATH reference names:
// what does stand there, or that nothing does.
std::string path_fault(const std::string& reference) {
  std::vector<std::string> candidates = path_candidates(reference);
  for (const std::string& candidate : candidates) {
    if (std::optional<host::Status> st = host::status(candidate)) {
      return slashed(candidate) + " " + not_a_file(*st);
    }
  }
  std::string fault = "no file " + slashed(candidates[0]);
  if (candidates.size() > 1) fault += " or " + slashed(candidates[1]);
  return fault;
}

}  // namespace

std::string not_a_file(const host::Status& st) {
  return (st.mode & host::kModeDirectory)
             ? "is a directory"
             : "is not a regular file (a FIFO or a device)";
}

bool has_setup_extension(const std::string& name) {
  return name.size() >= 4 &&
         strings::upper_case(name.substr(name.size() - 4)) ==
             tracks::kSetupExtension;
}

std::string with_setup_extension(const std::string& name) {
  return has_setup_extension(name) ? name : name + tracks::kSetupExtension;
}

std::string stored_spelling(const std::string& dos_path) {
  if (dos_path.compare(0, 2, "\\\\") == 0) return dos_path;
  // The drive and the root, kept as they are.
  std::size_t start = 0;
  if (dos_path.size() > 1 && dos_path[1] == ':') start = 2;
  if (start < dos_path.size() && dos_path[start] == '\\') ++start;
  std::string spelled = dos_path.substr(0, start);
  bool first = true;
  for (const std::string& name : names_of(dos_path.substr(start))) {
    std::string entry = name;
    if (name != "." && name != "..") {
      entry = stored_entry(spelled, name).value_or(name);
    }
    if (!first) spelled += '\\';
    spelled += entry;
    first = false;
  }
  return spelled;
}

std::optional<TrackLocation> find_track(const std::string& typed) {
  const tracks::Track found = tracks::find_track(strings::upper_case(typed));
  if (found.name.empty() || found.name == "." || found.name == "..") {
    return std::nullopt;
  }
  std::optional<host::Status> st =
      host::status(tracks::track_folder(found.folder));
  if (!st || !(st->mode & host::kModeDirectory)) return std::nullopt;
  TrackLocation track;
  track.name = found.name;
  track.stored = found.folder;
  track.dos_path = tracks::track_folder(found.folder);
  track.path = slashed(stored_spelling(track.dos_path));
  return track;
}

std::string no_track_fault(const std::string& typed) {
  const std::string upper = strings::upper_case(typed);
  const tracks::Track found = tracks::find_track(upper);
  const std::string folder = tracks::track_folder(found.folder);
  std::optional<host::Status> st;
  if (!found.name.empty() && found.name != "." && found.name != "..") {
    st = host::status(folder);
  }
  if (st && !(st->mode & host::kModeDirectory)) {
    return slashed(stored_spelling(folder)) +
           ", the first entry of TRACKS that begins with " + upper +
           ", is no track folder";
  }
  return "no track under TRACKS begins with " + upper;
}

SetupLocation setup_in_track(const TrackLocation& track,
                             const std::string& entry) {
  SetupLocation location;
  location.dos_path = tracks::setup_path(track.stored, entry);
  location.path = track.path + "/" + entry;
  location.track = track.name;
  location.track_folder = track.stored;
  location.setup = strings::upper_case(without_setup_extension(entry));
  return location;
}

std::optional<host::Status> read_setup_head(const SetupLocation& setup,
                                            std::string& head) {
  std::optional<host::Status> st = host::status(setup.dos_path);
  if (!st || !(st->mode & host::kModeRegular)) return std::nullopt;
  std::unique_ptr<std::istream> in = host::open_binary_input(setup.dos_path);
  if (!in || !*in) return std::nullopt;
  head.assign(report::SetupBuffer::kSize, '\0');
  in->read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in->bad()) return std::nullopt;
  head.resize(static_cast<std::size_t>(in->gcount()));
  return st;
}

bool names_every_setup(const std::string& reference) {
  if (reference.empty() || file_at(reference)) return false;
  const std::optional<TrackAndSetup> typed = track_and_setup(reference);
  return typed && is_all(typed->setup);
}

std::string visit_setups(
    const std::string& reference, bool allow_all,
    const std::function<void(const SetupLocation&)>& visit) {
  if (reference.empty()) return "an empty reference names no setup";
  const std::string shown = slashed(reference) + ": ";
  if (std::optional<std::string> file = file_at(reference)) {
    visit(location_of_file(*file));
    return std::string();
  }

  const std::optional<TrackAndSetup> typed = track_and_setup(reference);
  if (!typed) return shown + path_fault(reference);
  const std::string& typed_track = typed->track;
  const std::string& typed_setup = typed->setup;
  std::optional<TrackLocation> track = find_track(typed_track);
  if (!track) {
    // Something that is no file may stand at the path instead.
    std::string fault = path_fault(reference);
    if (fault.compare(0, 8, "no file ") != 0) return shown + fault;
    return shown + no_track_fault(typed_track);
  }
  if (allow_all && is_all(typed_setup)) {
    host::enumerate(track->dos_path, [&](const std::string& entry) {
      if (has_setup_extension(entry)) visit(setup_in_track(*track, entry));
      return true;
    });
    return std::string();
  }
  const std::string name = with_setup_extension(typed_setup);
  SetupLocation location = setup_in_track(
      *track, stored_entry(track->dos_path, name).value_or(name));
  std::optional<host::Status> st = host::status(location.dos_path);
  if (!st) return shown + "no setup " + location.path;
  if (!(st->mode & host::kModeRegular)) {
    return shown + location.path + " " + not_a_file(*st);
  }
  visit(location);
  return std::string();
}

std::optional<SetupLocation> missing_setup(const std::string& reference) {
  if (reference.empty() || names_every_setup(reference)) return std::nullopt;
  const auto nothing_at = [](const std::string& path) {
    return !host::status(path) && !host::stored_name(path);
  };
  std::optional<SetupLocation> found;
  if (const std::optional<TrackAndSetup> typed = track_and_setup(reference)) {
    if (std::optional<TrackLocation> track = find_track(typed->track)) {
      const std::string name = with_setup_extension(typed->setup);
      SetupLocation location = setup_in_track(
          *track, stored_entry(track->dos_path, name).value_or(name));
      if (nothing_at(location.dos_path)) found = location;
    }
  }
  const std::string path = with_setup_extension(reference);
  const std::size_t slash = path.rfind('\\');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::optional<host::Status> st = host::status(folder);
  if (!found && st && (st->mode & host::kModeDirectory) && nothing_at(path)) {
    found = location_of_file(path);
  }
  return found;
}

}  // namespace rigtool
