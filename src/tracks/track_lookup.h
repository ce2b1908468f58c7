// Track lookup: the name of a track directory under TRACKS from the first
// letters a user typed, the track a file lies in, and a track's long name
// from its description file TRACKS\<track>\<track>.TXT. Paths are relative to
// the current directory, the simulation's root. Upper case is the canonical
// case of track and setup names: names are upper-cased before they are
// compared, and the comparisons themselves are exact. Nothing here writes
// output.
#ifndef RIGPRINT_TRACKS_TRACK_LOOKUP_H_
#define RIGPRINT_TRACKS_TRACK_LOOKUP_H_

#include <optional>
#include <string>

#include "tracks/installation_paths.h"

namespace tracks {

// The first entry of TRACKS, in the host's enumeration order ("." and ".."
// and plain files included), whose upper-cased name begins with `typed`
// (already upper-cased), with TRACKS as stored; {typed, typed} when none
// does or TRACKS cannot be read. An empty `typed` matches the first entry.
Track find_track(const std::string& typed);

// find_track(typed).name.
std::string resolve_track(const std::string& typed);

// The track the file `dos_path` lies in: the entry of TRACKS ("." and ".."
// aside), in the host's order, that is the very folder holding the file,
// told by its identity (host::identity), not by the text of the path. So
// every spelling of a path into the tree finds its track: relative or
// absolute, with ".\" or "..\" or a ".." level, in any case, through a
// link. The file need not exist; its folder must. Empty when the folder is
// no track's.
std::optional<Track> track_of(const std::string& dos_path);

// The first track folder under TRACKS, in the host's order, whose
// upper-cased name reads as the text `text` (strings/name_text.h): the
// whole name, never one that only begins so. Empty when none does.
std::optional<Track> track_named(const std::string& text);

// The long name of `track` from the first line of its description file
// (description_path(track)) that begins with "FNAME": the text after the
// line's first blank, without leading and trailing blanks (possibly
// empty). Empty, not even an empty text, when the name is empty or the file
// cannot be read or has no such line; so a long name spelled like its track
// is told from none. A file read before in the run is read again only when
// it has changed since (host::settled_version); while the track's folder
// has not changed either, the file is found again by the spelling it is
// stored under, without a lookup.
std::optional<std::string> long_name(const Track& track);

// The long name of `track` from the first line of its description file
// (description_path(track)) that begins with "FNAME": the text after the
// line's first blank, without leading and trailing blanks (possibly
// empty). "UNKNOWN" for an empty name; the name itself when
// the file cannot be read or has no such line.
std::string track_title(const Track& track);

// track_title of the track that `track` names both ways: its upper-cased
// name, and its folder as far as the host's lookup finds it by that name.
std::string track_title(const std::string& track);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_TRACK_LOOKUP_H_
