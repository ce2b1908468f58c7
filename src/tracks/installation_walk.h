// Installation walks: the tracks under TRACKS and the entries of a track's
// folder, each in the host's enumeration order (nothing is sorted: both
// programs show what they find in the order the file system delivers it).
// Names come as the host stores them; a visitor returns false to stop.
#ifndef RIGPRINT_TRACKS_INSTALLATION_WALK_H_
#define RIGPRINT_TRACKS_INSTALLATION_WALK_H_

#include <functional>
#include <string>

#include "tracks/installation_paths.h"
#include "tracks/setup_names.h"

namespace tracks {

// Calls `visit` with every entry of TRACKS as a Track (its name upper-cased,
// the entry as stored, TRACKS as stored), "." and ".." and plain files
// included: rigprint's track listing goes through them all as the DOS
// program did, and shows those that have a long name. False, without
// calling `visit`, when TRACKS cannot be read.
bool walk_track_entries(const std::function<bool(const Track&)>& visit);

// The same for the entries that are track folders: not "." or "..", and a
// directory (or a link to one): rigtool's list of tracks.
bool walk_track_folders(const std::function<bool(const Track&)>& visit);

// Calls `visit` with the name of every entry of the folder of `track`
// (TRACKS itself for an empty name), as stored, "." and ".." included.
// False, without calling `visit`, when the folder cannot be read.
bool walk_track(const Track& track,
                const std::function<bool(const std::string& entry)>& visit);

// walk_track for the entries that are setups' files by `rule`
// (setup_names.h); such an entry may still be no regular file (a folder
// X.STG), which the caller finds when it opens it.
bool walk_setups(const Track& track, SetupRule rule,
                 const std::function<bool(const std::string& entry)>& visit);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_INSTALLATION_WALK_H_
