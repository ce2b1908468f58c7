#include "tracks/entry_lookup.h"

#include <optional>

#include "host/host.h"
#include "tracks/path_text.h"

namespace tracks {

std::string stored_spelling(const std::string& dos_path) {
  if (dos_path.compare(0, 2, "\\\\") == 0) return dos_path;
  // The drive and the root, kept as they are.
  std::size_t start = 0;
  if (dos_path.size() > 1 && dos_path[1] == ':') start = 2;
  if (start < dos_path.size() && dos_path[start] == '\\') ++start;
  std::string spelled = dos_path.substr(0, start);
  for (const std::string& name : dos_names(dos_path.substr(start))) {
    std::string entry = name;
    if (name != "." && name != "..") {
      entry = host::stored_name(join_dos(spelled, name)).value_or(name);
    }
    spelled = join_dos(spelled, entry);
  }
  return spelled;
}

std::string shown_as_stored(const std::string& dos_path) {
  return shown_path(stored_spelling(dos_path));
}

}  // namespace tracks
