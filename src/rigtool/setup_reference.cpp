/*
 * Turns a typed reference into the setups it names, or into a fault that says why it names none.
 * visit_setups tries the reference as a path first, then splits it into track and setup, finds the
 * track's folder, and visits either one entry or all of them. A single setup is visited only after
 * its status shows a regular file, while the entries of an ALL walk are passed on without that
 * check. A default Fault means success. missing_setup works from the other side and builds the
 * location of a file that is not there yet.
 */
#include "rigtool/setup_reference.h"

#include <vector>

#include "host/host.h"
#include "report/setup_buffer.h"
#include "strings/name_text.h"
#include "strings/string_utils.h"
#include "tracks/entry_lookup.h"
#include "tracks/installation_paths.h"
#include "tracks/installation_walk.h"
#include "tracks/path_text.h"
#include "tracks/setup_names.h"
#include "tracks/track_lookup.h"
#include "tracks/track_reference.h"

namespace rigtool {

namespace {

// The two paths a PATH reference may name: as given, and with ".STG"
// added when it has no such extension.
std::vector<std::string> path_candidates(const std::string& reference) {
  // The reference as given comes first, so where both `own` and `own.stg` exist, `own` names the
  // first.
  std::vector<std::string> candidates = {reference};
  if (!tracks::has_setup_extension(reference)) {
    candidates.push_back(tracks::with_setup_extension(reference));
  }
  return candidates;
}

// The regular file a PATH reference names, as given or with ".STG" added;
// empty when neither is one.
std::optional<std::string> file_at(const std::string& reference) {
  for (const std::string& candidate : path_candidates(reference)) {
    std::optional<host::Status> st = host::status(candidate);
    // A folder or a device is passed over and does not end the search: with a folder `sub` beside
    // a file `sub.stg`, the reference `sub` still finds the file.
    if (st && (st->mode & host::kModeRegular)) return candidate;
  }
  return std::nullopt;
}

// True when the SETUP of TRACK\SETUP is ALL, in any case.
bool is_all(const std::string& typed_setup) {
  return strings::upper_case(typed_setup) == "ALL";
}

// Works from the path's text and needs no file there, which missing_setup relies on. The members
// that are shown take the stored spelling, while dos_path stays as it was given.
SetupLocation location_of_file(const std::string& dos_path) {
  SetupLocation location;
  location.dos_path = dos_path;
  const std::string stored = tracks::stored_spelling(dos_path);
  location.path = tracks::shown_path(stored);
  location.name = tracks::last_name(stored);
  location.setup =
      tracks::setup_name(tracks::SetupRule::kRigtool, location.name);
  // A file in a track's folder, however its path is spelled, is that
  // track's.
  if (const std::optional<tracks::Track> track = tracks::track_of(dos_path)) {
    location.track = track->name;
    location.track_folder = track->folder;
  }
  return location;
}

// The fault of `reference`, shown so, of `kind`, having looked for
// `looked_for`.
Fault fault_of(const std::string& reference, Fault::Kind kind,
               const std::string& looked_for) {
  Fault fault;
  fault.kind = kind;
  fault.reference = tracks::shown_path(reference);
  fault.looked_for = looked_for;
  return fault;
}

// The fault when no file stands at either path a PATH reference names:
// what does stand there, or that nothing does (kNoFile).
Fault path_fault(const std::string& reference) {
  std::vector<std::string> candidates = path_candidates(reference);
  for (const std::string& candidate : candidates) {
    // visit_setups comes here after file_at found no regular file, so whatever has a status now is
    // something else, and the first candidate that has one decides the fault.
    if (std::optional<host::Status> st = host::status(candidate)) {
      Fault fault = not_a_file(*st, tracks::shown_path(candidate));
      fault.reference = tracks::shown_path(reference);
      return fault;
    }
  }
  std::string looked_for = tracks::shown_path(candidates[0]);
  if (candidates.size() > 1) {
    looked_for += " or " + tracks::shown_path(candidates[1]);
  }
  return fault_of(reference, Fault::Kind::kNoFile, looked_for);
}

}  // namespace

Fault not_a_file(const host::Status& st, const std::string& shown) {
  Fault fault;
  fault.kind = (st.mode & host::kModeDirectory) ? Fault::Kind::kDirectory
                                                : Fault::Kind::kNotRegular;
  fault.looked_for = shown;
  return fault;
}

std::optional<TrackLocation> find_track(const std::string& typed) {
  const tracks::Track found = tracks::find_track(strings::upper_case(typed));
  // An empty name means that no entry matched. "." and ".." are TRACKS itself and its parent: both
  // are folders and would pass the check below, so they are refused by name.
  if (found.name.empty() || found.name == "." || found.name == "..") {
    return std::nullopt;
  }
  TrackLocation track;
  track.track = found;
  track.dos_path = tracks::track_folder(found.folder);
  std::optional<host::Status> st = host::status(track.dos_path);
  // Only the first match counts. A plain file that begins with the typed letters gives no track,
  // even if a folder further on begins with them too.
  if (!st || !(st->mode & host::kModeDirectory)) return std::nullopt;
  track.path = tracks::shown_as_stored(track.dos_path);
  return track;
}

Fault no_track_fault(const std::string& reference, const std::string& typed) {
  const std::string upper = strings::upper_case(typed);
  // Repeats the lookup of find_track, whose empty result does not tell a missing entry from one
  // that is no folder.
  const tracks::Track found = tracks::find_track(upper);
  const std::string folder = tracks::track_folder(found.folder);
  std::optional<host::Status> st;
  // Without a usable entry the status stays empty, and the fault remains kNoTrack.
  if (!found.name.empty() && found.name != "." && found.name != "..") {
    st = host::status(folder);
  }
  Fault fault;
  fault.reference = reference;
  fault.looked_for = strings::utf8_text(upper);
  fault.kind = Fault::Kind::kNoTrack;
  if (st && !(st->mode & host::kModeDirectory)) {
    fault.kind = Fault::Kind::kNoTrackFolder;
    fault.found = tracks::shown_as_stored(folder);
  }
  return fault;
}

// Only joins names and does not check that the entry exists, so callers that need a file ask for
// its status themselves.
SetupLocation setup_in_track(const TrackLocation& track,
                             const std::string& entry) {
  SetupLocation location;
  location.dos_path = tracks::join_dos(track.dos_path, entry);
  location.path = tracks::join_shown(track.path, entry);
  location.name = entry;
  location.track = track.track.name;
  location.track_folder = track.track.folder;
  location.setup = tracks::setup_name(tracks::SetupRule::kRigtool, entry);
  return location;
}

std::optional<host::Status> read_setup_head(const SetupLocation& setup,
                                            std::string& head,
                                            std::size_t most) {
  std::optional<host::Status> st = host::status(setup.dos_path);
  if (!st || !(st->mode & host::kModeRegular)) return std::nullopt;
  // The start of the file, read as rigprint reads a report's setup.
  head.assign(most, '\0');
  const long long read =
      host::read_binary_start(setup.dos_path, head.data(), head.size());
  // After a failed read `head` still has its full length of `most` bytes, so a caller must go by
  // the result and not by the buffer.
  if (read < 0) return std::nullopt;
  // Cuts off the zero filling: with a `most` of 128, a file of 100 bytes leaves 100 in `head`.
  head.resize(static_cast<std::size_t>(read));
  return st;
}

bool names_every_setup(const std::string& reference) {
  // A file at the path wins over the form: with kept/all.stg in place, `kept\all` is that one
  // setup.
  if (reference.empty() || file_at(reference)) return false;
  const std::optional<tracks::TrackAndName> typed =
      tracks::split_setup_reference(reference);
  // The track is not looked up, so `zz\ALL` has the form even when no track begins with ZZ.
  return typed && is_all(typed->name);
}

Fault visit_setups(const std::string& reference, bool allow_all,
                   const std::function<void(const SetupLocation&)>& visit) {
  if (reference.empty()) return fault_of(reference, Fault::Kind::kEmpty, "");
  if (std::optional<std::string> file = file_at(reference)) {
    visit(location_of_file(*file));
    return Fault();
  }

  const std::optional<tracks::TrackAndName> typed =
      tracks::split_setup_reference(reference);
  // With no track and setup to tell apart, the reference can only have been meant as a path.
  if (!typed) return path_fault(reference);
  const std::string& typed_track = typed->track;
  const std::string& typed_setup = typed->name;
  std::optional<TrackLocation> track = find_track(typed_track);
  if (!track) {
    // Something that is no file may stand at the path instead.
    Fault fault = path_fault(reference);
    // Nothing stands at the path either, so the track is to blame: `zz\ace` reports ZZ and not a
    // missing file.
    if (fault.kind != Fault::Kind::kNoFile) return fault;
    return no_track_fault(tracks::shown_path(reference), typed_track);
  }
  if (allow_all && is_all(typed_setup)) {
    tracks::walk_setups(track->track, tracks::SetupRule::kRigtool,
                        [&](const std::string& entry) {
                          visit(setup_in_track(*track, entry));
                          return true;
                        });
    return Fault();
  }
  // setup_entry gives a name even when nothing is there: `x` becomes the stored X.STG, and
  // `missing` becomes missing.STG, which the kNoSetup fault then shows.
  SetupLocation location =
      setup_in_track(*track, tracks::setup_entry(track->track, typed_setup));
  std::optional<host::Status> st = host::status(location.dos_path);
  if (!st) return fault_of(reference, Fault::Kind::kNoSetup, location.path);
  if (!(st->mode & host::kModeRegular)) {
    Fault fault = not_a_file(*st, location.path);
    fault.reference = tracks::shown_path(reference);
    return fault;
  }
  visit(location);
  return Fault();
}

Fault visit_setups(const host::Argument& reference, bool allow_all,
                   const std::function<void(const SetupLocation&)>& visit) {
  Fault fault = visit_setups(reference.dos, allow_all, visit);
  // The fault of an empty reference quotes nothing, so there is no text to replace.
  if (fault && !fault.reference.empty()) {
    fault.reference = strings::utf8_text(reference.typed);
  }
  return fault;
}

std::optional<SetupLocation> missing_setup(const std::string& reference) {
  if (reference.empty() || names_every_setup(reference)) return std::nullopt;
  // Both lookups must fail, since an entry whose status cannot be had may still have a stored
  // name, and then the place is taken.
  const auto nothing_at = [](const std::string& path) {
    return !host::status(path) && !host::stored_name(path);
  };
  std::optional<SetupLocation> found;
  if (const std::optional<tracks::TrackAndName> typed =
          tracks::split_setup_reference(reference)) {
    if (std::optional<TrackLocation> track = find_track(typed->track)) {
      SetupLocation location = setup_in_track(
          *track, tracks::setup_entry(track->track, typed->name));
      if (nothing_at(location.dos_path)) found = location;
    }
  }
  const std::string path = tracks::with_setup_extension(reference);
  const std::string folder = tracks::folder_of(path);
  const std::optional<host::Status> st = host::status(folder);
  // The path form is tried only when the track form gave nothing, so `mi\new` goes into the
  // track's folder first. The folder must already exist.
  if (!found && st && (st->mode & host::kModeDirectory) && nothing_at(path)) {
    found = location_of_file(path);
  }
  return found;
}

}  // namespace rigtool
