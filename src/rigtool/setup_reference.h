// Setup references: how every rigtool subcommand names the setups it works
// on. All lookups go from the current folder, the simulation's root, and
// ignore case as the host layer's lookup does; a reference arrives in its
// DOS form (host::dos_form), with every '/' already a backslash, beside the
// text typed, which its fault quotes.
//
// A reference is, tried in this order:
//   PATH         a path, relative or absolute, naming an existing regular
//                file as given or with ".STG" added: a setup kept anywhere
//                ("ace" for ACE.STG in the current folder);
//   TRACK\SETUP  the setup SETUP (".STG" added when missing) of the first
//                track under TRACKS whose name begins with TRACK, as
//                rigprint resolves a track (tracks::resolve_track): the
//                entry spelled as typed first (tracks::setup_entry), where
//                rigprint upper-cases the setup;
//   TRACK\ALL    where a subcommand takes several setups: every setup of the
//                track by rigtool's rule (its name ends in ".STG" in any
//                case, tracks/setup_names.h), in the host's directory order.
//                Such an entry may turn out to be no readable file (a
//                directory X.STG); the subcommand reports it when it reads
//                it and goes on.
// A reference that resolves to nothing, or to a directory, a FIFO or a
// device, gives a fault (fault.h) that names what was looked for.
#ifndef RIGPRINT_RIGTOOL_SETUP_REFERENCE_H_
#define RIGPRINT_RIGTOOL_SETUP_REFERENCE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/host.h"
#include "report/setup_buffer.h"
#include "rigtool/fault.h"
#include "tracks/installation_paths.h"

namespace rigtool {

// A track folder under TRACKS.
struct TrackLocation {
  tracks::Track track;   // its name upper-cased ("MICHIGAN"), its folder and
                         // TRACKS as stored ("michigan", "tracks")
  std::string dos_path;  // its path for the host layer: "TRACKS\michigan"
  std::string path;      // its path as shown (tracks/path_text.h), as
                         // stored: "tracks/michigan"
};

// One setup a reference names.
struct SetupLocation {
  std::string dos_path;      // its path for the host layer
  std::string path;          // its path as shown (tracks/path_text.h), as
                             // stored: "tracks/michigan/ace.stg"
  std::string name;          // the file's name as stored: "ace.stg"
  std::string track;         // the track's name upper-cased; empty for a file
                             // in no track's folder (a PATH reference; the
                             // folder told by identity, tracks::track_of)
  std::string track_folder;  // the track's folder name as stored
  std::string setup;         // the file's name upper-cased, without ".STG"
};

// The track folder of the first entry of TRACKS that begins with `typed`
// (any case), as tracks::resolve_track finds it; empty when none does or
// the entry is no folder.
std::optional<TrackLocation> find_track(const std::string& typed);

// Why find_track(typed) gives no track, as the fault of the reference
// shown as `reference`: no entry of TRACKS begins with `typed` (kNoTrack),
// or the first one that does is no folder (kNoTrackFolder, the entry named
// as stored, with TRACKS).
Fault no_track_fault(const std::string& reference, const std::string& typed);

// The setup of the track's directory entry `entry` (a name as enumerated).
SetupLocation setup_in_track(const TrackLocation& track,
                             const std::string& entry);

// What stands at the path shown as `shown`, whose status is `st`, when it
// is no regular file: a directory (kDirectory) or anything else
// (kNotRegular), the fault of no reference.
Fault not_a_file(const host::Status& st, const std::string& shown);

// Reads the setup at `setup`: its first `most` bytes, or all of a shorter
// file, into `head` (only the first 128 count for its values, see
// report::decode_setup). Gives the file's status (its size, time and mode),
// taken before it was read; empty when the file cannot be opened (no
// regular file, or not readable) or reading it fails.
std::optional<host::Status> read_setup_head(
    const SetupLocation& setup, std::string& head,
    std::size_t most = report::SetupBuffer::kSize);

// True when `reference` has the form TRACK\ALL (ALL in any case) and no file
// stands at it as a path: the form that names every setup of a track, which
// a subcommand that takes one setup refuses before resolving anything.
bool names_every_setup(const std::string& reference);

// Calls `visit` with each setup `reference` names, in order; TRACK\ALL is
// taken only when `allow_all` is set (otherwise ALL is a setup's name).
// Returns no fault (kNone) when the reference resolved (ALL over a track
// without setups visits nothing), else the fault, naming the reference as
// shown (tracks::shown_path) and what was looked for; then `visit` was not
// called.
Fault visit_setups(const std::string& reference, bool allow_all,
                   const std::function<void(const SetupLocation&)>& visit);

// visit_setups(reference.dos, ...) for a reference from the command line,
// whose fault names it as typed.
Fault visit_setups(const host::Argument& reference, bool allow_all,
                   const std::function<void(const SetupLocation&)>& visit);

// The one setup `reference` would name were its file there, for a
// reference that visit_setups refused because nothing stands there: a path
// (with ".STG" added when it lacks it) in an existing folder, or
// TRACK\SETUP of an existing track. Empty when something stands there or
// the reference has no such form.
std::optional<SetupLocation> missing_setup(const std::string& reference);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SETUP_REFERENCE_H_
