/*
 * Hands each entry that host::enumerate delivers to the caller's visitor, as a Track or as a bare
 * name. The narrower walks wrap the wider ones in a filter, which answers true for an entry it
 * skips because false would end the whole walk.
 */
#include "tracks/installation_walk.h"

#include <optional>

#include "host/host.h"
#include "strings/string_utils.h"
#include "tracks/path_text.h"

namespace tracks {

bool walk_track_entries(const std::function<bool(const Track&)>& visit) {
  const std::string tracks =
      host::stored_name(kTracksFolder).value_or(kTracksFolder);
  return host::enumerate(kTracksFolder, [&](const std::string& entry) {
    return visit(Track{strings::upper_case(entry), entry, tracks});
  });
}

bool walk_track_folders(const std::function<bool(const Track&)>& visit) {
  return walk_track_entries([&](const Track& track) {
    // Set aside before the status call, since both are directories and would pass the test below.
    if (track.folder == "." || track.folder == "..") return true;
    const std::optional<host::Status> st = host::status(track_folder(track));
    if (!st || !(st->mode & host::kModeDirectory)) return true;
    return visit(track);
  });
}

bool walk_track(const Track& track,
                const std::function<bool(const std::string& entry)>& visit) {
  return host::enumerate(track_folder(track), visit);
}

bool walk_setups(const Track& track, SetupRule rule,
                 const std::function<bool(const std::string& entry)>& visit) {
  return walk_track(track, [&](const std::string& entry) {
    return !is_setup_entry(rule, entry) || visit(entry);
  });
}

}  // namespace tracks
