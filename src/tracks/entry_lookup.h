// Entry lookup: the names of a path as the host stores them, found as the
// host layer's lookup finds them (the entry of exactly that name first,
// else the first one equal to it but for case), the shown text of a path
// spelled so and the path a shown text was shown for, and the entry of a
// track that rigtool opens for a setup typed by name.
#ifndef RIGPRINT_TRACKS_ENTRY_LOOKUP_H_
#define RIGPRINT_TRACKS_ENTRY_LOOKUP_H_

#include <optional>
#include <string>

#include "tracks/installation_paths.h"

namespace tracks {

// `dos_path` with each of its names spelled as stored on the disk; a name
// not found, ".", "..", the drive and the root, and a network path are kept
// as they are. Empty names (two backslashes in a row) are left out.
std::string stored_spelling(const std::string& dos_path);

// shown_path (path_text.h) of stored_spelling(dos_path): a path as the
// output shows it, "tracks/michigan/ace.stg".
std::string shown_as_stored(const std::string& dos_path);

// The entry of the folder `folder` whose name shows as the text `text`
// (strings/name_text.h): the entry named by the text's own bytes, else the
// one named by its code page 437 bytes, each found as the host's lookup
// finds it; as stored. Empty when neither names an entry.
std::optional<std::string> entry_shown_as(const std::string& folder,
                                          const std::string& text);

// The DOS path that `shown`, a path as shown_path shows one, was shown for:
// each '/' a backslash, and each name the entry it shows (entry_shown_as)
// as far as the entries are there; a name that names none, ".", "..", the
// drive and the root, and a network path are kept as they are.
std::string path_shown_as(const std::string& shown);

// rigtool: the entry of the folder of `track` that the setup typed as
// `typed` names, ".STG" added when it does not end so (any case), in this
// order: the entry spelled as typed, its extension in any case (the one
// spelled exactly so first, else the first in the host's order); else the
// upper-cased name, where an entry is stored so; else the entry the host's
// lookup takes, whatever its case; else the name with its extension, which
// names nothing there. So beside a case twin (TW.STG and tw.stg, as a
// POSIX folder allows) "tw" opens tw.stg, "Tw" TW.STG. rigprint upper-cases
// a setup named in a track instead, as DOS did (installation_paths.h):
// the two differ on purpose.
std::string setup_entry(const Track& track, const std::string& typed);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_ENTRY_LOOKUP_H_
