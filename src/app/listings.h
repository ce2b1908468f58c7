// The two listings that guide a user when no setup is named or a named one
// cannot be opened: the tracks that have a long name, and the setup files of
// one track. Each walks one directory in the host's enumeration order and
// writes to the stream it is given, nothing elsewhere.
#ifndef RIGPRINT_APP_LISTINGS_H_
#define RIGPRINT_APP_LISTINGS_H_

#include <ostream>
#include <string>

namespace app {

// "Available Tracks", a rule of 79 "=", then one line per entry of TRACKS
// whose track_title differs from its upper-cased name: the name padded to
// 16 columns, directly followed by the title.
void list_tracks(std::ostream& out);

// "Available setups for " and the title of the track that `typed` resolves
// to (after upper-casing), a rule of 79 "=", then the upper-cased names of
// that track's entries that contain ".STG", each padded to 16 columns, four
// to a line.
void list_setups(std::ostream& out, const std::string& typed);

}  // namespace app

#endif  // RIGPRINT_APP_LISTINGS_H_
