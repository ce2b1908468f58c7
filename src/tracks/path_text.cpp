/*
 * Joins and splits DOS paths purely as text, treating the backslash as the only separator and a
 * colon in second place as the mark of a drive. The display functions convert one name at a time,
 * so the encoding of one cannot affect how its neighbour is read.
 */
#include "tracks/path_text.h"

#include "strings/name_text.h"

namespace tracks {

std::string join_dos(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // The length must be exactly two: "TRACKS\A:" also ends in a colon, yet needs a backslash before
  // the next name.
  const bool drive = folder.size() == 2 && folder[1] == ':';
  return folder + (drive || folder.back() == '\\' ? "" : "\\") + name;
}

std::vector<std::string> dos_names(const std::string& dos_path) {
  std::vector<std::string> names;
  std::string name;
  for (char c : dos_path) {
    if (c != '\\') {
      name += c;
    } else if (!name.empty()) {
      names.push_back(name);
      name.clear();
    }
  }
  // The last name has no backslash after it to push it.
  if (!name.empty()) names.push_back(name);
  return names;
}

std::string last_name(const std::string& dos_path) {
  const std::size_t slash = dos_path.rfind('\\');
  if (slash != std::string::npos) return dos_path.substr(slash + 1);
  const bool drive = dos_path.size() > 1 && dos_path[1] == ':';
  return drive ? dos_path.substr(2) : dos_path;
}

std::string folder_of(const std::string& dos_path) {
  const std::size_t slash = dos_path.rfind('\\');
  if (slash == std::string::npos) {
    const bool drive = dos_path.size() > 1 && dos_path[1] == ':';
    return drive ? dos_path.substr(0, 2) : ".";
  }
  // The root keeps its backslash: "\ACE.STG" lies in "\", not in "".
  const bool root = slash == 0 || (slash == 2 && dos_path[1] == ':');
  return dos_path.substr(0, root ? slash + 1 : slash);
}

std::string shown_path(const std::string& dos_path) {
  std::string shown;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = dos_path.find('\\', start);
    // Without a further backslash the count is huge, and substr stops at the end of the text.
    shown += strings::utf8_text(dos_path.substr(start, slash - start));
    if (slash == std::string::npos) return shown;
    shown += '/';
    start = slash + 1;
  }
}

std::string join_shown(const std::string& shown_folder,
                       const std::string& name) {
  if (shown_folder.empty()) return strings::utf8_text(name);
  return shown_folder + "/" + strings::utf8_text(name);
}

}  // namespace tracks
