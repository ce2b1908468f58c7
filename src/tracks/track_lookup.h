// Track lookup: the name of a track directory under TRACKS from the first
// letters a user typed, and a track's long name from its description file
// TRACKS\<track>\<track>.TXT. Paths are relative to the current directory,
// the simulation's root. Upper case is the canonical case of track and setup
// names: names are upper-cased before they are compared, and the comparisons
// themselves are exact. Nothing here writes output.
#ifndef RIGPRINT_TRACKS_TRACK_LOOKUP_H_
#define RIGPRINT_TRACKS_TRACK_LOOKUP_H_

#include <string>

namespace tracks {

// The upper-cased name of the first entry of TRACKS, in the host's
// enumeration order ("." and ".." and plain files included), that begins
// with `typed` (already upper-cased); `typed` itself when none does or
// TRACKS cannot be read. An empty `typed` matches the first entry.
std::string resolve_track(const std::string& typed);

// The long name of `track` from the first line of its description file that
// begins with "FNAME": the text after the line's first blank, without
// leading and trailing blanks (possibly empty). "UNKNOWN" for an empty
// `track`; `track` itself when the file cannot be read or has no such line.
std::string track_title(const std::string& track);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_TRACK_LOOKUP_H_
