// Track references: how a command line names a setup or a destination by
// its track, TRACK\SETUP, taken apart. Both forms are split here, side by
// side, since they differ on purpose:
//
//   a setup reference  TRACK\SETUP, exactly one backslash with a name on
//                      both sides; anything else is a path, not this form;
//   a destination      TRACK or TRACK\NAME, split at its first backslash, so
//                      that a NAME holding a further backslash is refused
//                      as no valid DOS name rather than taken for a path.
//
// The texts are DOS forms (host::dos_form), in which the typed text differs
// only in its separators, so a split position holds for both. Nothing here
// touches the disk.
#ifndef RIGPRINT_TRACKS_TRACK_REFERENCE_H_
#define RIGPRINT_TRACKS_TRACK_REFERENCE_H_

#include <cstddef>
#include <optional>
#include <string>

namespace tracks {

// The track's letters and the setup's name of a reference TRACK\SETUP, as
// given; empty for any other form.
struct TrackAndName {
  std::string track;
  std::string name;
};
std::optional<TrackAndName> split_setup_reference(const std::string& reference);

// Where the name of the destination `dest` begins, after its first
// backslash; npos for a destination without a name (TRACK alone).
std::size_t destination_name_start(const std::string& dest);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_TRACK_REFERENCE_H_
