// Entry lookup: the names of a path as the host stores them, found as the
// host layer's lookup finds them (the entry of exactly that name first,
// else the first one equal to it but for case), and the shown text of a
// path spelled so.
#ifndef RIGPRINT_TRACKS_ENTRY_LOOKUP_H_
#define RIGPRINT_TRACKS_ENTRY_LOOKUP_H_

#include <string>

namespace tracks {

// `dos_path` with each of its names spelled as stored on the disk; a name
// not found, ".", "..", the drive and the root, and a network path are kept
// as they are. Empty names (two backslashes in a row) are left out.
std::string stored_spelling(const std::string& dos_path);

// shown_path (path_text.h) of stored_spelling(dos_path): a path as the
// output shows it, "tracks/michigan/ace.stg".
std::string shown_as_stored(const std::string& dos_path);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_ENTRY_LOOKUP_H_
