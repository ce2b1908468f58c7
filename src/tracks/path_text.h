// Path texts: the one place where DOS paths are joined and taken apart, and
// where a path becomes the text the output shows for it. A DOS path has the
// backslash as its separator ("TRACKS\MICHIGAN\ACE.STG"); a shown path has
// '/' and every name in it as text (strings/name_text.h), each name read on
// its own, so that a folder named in code page 437 and a file named in UTF-8
// both read right in one path. Nothing here touches the disk.
#ifndef RIGPRINT_TRACKS_PATH_TEXT_H_
#define RIGPRINT_TRACKS_PATH_TEXT_H_

#include <string>
#include <vector>

namespace tracks {

// `name` in the folder `folder`: joined by a backslash, or with none where
// `folder` ends in one or is a drive alone ("C:", whose current folder
// "C:ACE.STG" lies in); `name` alone when `folder` is empty (the current
// folder). An empty `name` gives the folder with a backslash at its end
// ("TRACKS\").
std::string join_dos(const std::string& folder, const std::string& name);

// The names of `dos_path` between its backslashes, in order, empty ones
// left out: {"TRACKS", "MI", "ACE.STG"}. A drive ("C:") is a name like any
// other; ".", ".." are kept.
std::vector<std::string> dos_names(const std::string& dos_path);

// The last name of `dos_path`, after its last backslash; without one,
// after a drive ("C:ACE.STG" gives ACE.STG), else the whole text.
std::string last_name(const std::string& dos_path);

// The folder that holds what `dos_path` names: the text before its last
// backslash ("\" for a name in the root, "C:\" in a drive's root); without
// a backslash, the drive ("C:") or "." for the current folder.
std::string folder_of(const std::string& dos_path);

// `dos_path` as the output shows it: each backslash a '/', and each name
// between them text on its own (strings::utf8_text).
std::string shown_path(const std::string& dos_path);

// The name `name`, as the disk stores it, in the folder shown as
// `shown_folder`, a shown path: joined by '/', the name as text. `name`
// alone, as text, when `shown_folder` is empty.
std::string join_shown(const std::string& shown_folder,
                       const std::string& name);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_PATH_TEXT_H_
