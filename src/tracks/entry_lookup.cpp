#include "tracks/entry_lookup.h"

#include <functional>
#include <optional>

#include "host/host.h"
#include "strings/cp437.h"
#include "strings/string_utils.h"
#include "tracks/installation_walk.h"
#include "tracks/path_text.h"
#include "tracks/setup_names.h"

namespace tracks {

namespace {

// `dos_path` with each of its names replaced by what `spell` gives for it
// in the folder spelled so far; empty names are left out, and ".", "..",
// the drive and the root, and a network path are kept as they are.
std::string spelled_as(
    const std::string& dos_path,
    const std::function<std::string(const std::string& folder,
                                    const std::string& name)>& spell) {
  if (dos_path.compare(0, 2, "\\\\") == 0) return dos_path;
  std::size_t start = 0;
  if (dos_path.size() > 1 && dos_path[1] == ':') start = 2;
  if (start < dos_path.size() && dos_path[start] == '\\') ++start;
  std::string spelled = dos_path.substr(0, start);
  for (const std::string& name : dos_names(dos_path.substr(start))) {
    const bool kept = name == "." || name == "..";
    spelled = join_dos(spelled, kept ? name : spell(spelled, name));
  }
  return spelled;
}

}  // namespace

std::string stored_spelling(const std::string& dos_path) {
  return spelled_as(
      dos_path, [](const std::string& folder, const std::string& name) {
        return host::stored_name(join_dos(folder, name)).value_or(name);
      });
}

std::string shown_as_stored(const std::string& dos_path) {
  return shown_path(stored_spelling(dos_path));
}

std::optional<std::string> entry_shown_as(const std::string& folder,
                                          const std::string& text) {
  if (std::optional<std::string> entry =
          host::stored_name(join_dos(folder, text))) {
    return entry;
  }
  const std::optional<std::string> bytes = strings::utf8_to_cp437(text);
  if (!bytes || *bytes == text) return std::nullopt;
  return host::stored_name(join_dos(folder, *bytes));
}

std::string path_shown_as(const std::string& shown) {
  std::string dos_path = shown;
  for (char& c : dos_path) {
    if (c == '/') c = '\\';
  }
  return spelled_as(dos_path,
                    [](const std::string& folder, const std::string& name) {
                      return entry_shown_as(folder, name).value_or(name);
                    });
}

std::string setup_entry(const Track& track, const std::string& typed) {
  const std::string folder = track_folder(track);
  // True when an entry is stored exactly as `name`: the lookup takes the
  // entry of exactly that name first.
  const auto stored_as = [&folder](const std::string& name) {
    return host::stored_name(join_dos(folder, name)) == name;
  };
  if (has_setup_extension(typed) && stored_as(typed)) return typed;
  const std::string base = without_setup_extension(typed);
  std::optional<std::string> as_typed;
  walk_setups(track, SetupRule::kRigtool, [&](const std::string& entry) {
    if (without_setup_extension(entry) != base) return true;
    as_typed = entry;
    return false;
  });
  if (as_typed) return *as_typed;
  const std::string name = with_setup_extension(typed);
  std::string upper = strings::upper_case(name);
  if (stored_as(upper)) return upper;
  return host::stored_name(join_dos(folder, name)).value_or(name);
}

}  // namespace tracks
