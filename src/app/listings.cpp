#include "app/listings.h"

#include "host/host.h"
#include "report/cells.h"
#include "report/shown_name.h"
#include "strings/string_utils.h"
#include "tracks/installation_walk.h"
#include "tracks/setup_names.h"
#include "tracks/track_lookup.h"

namespace app {

namespace {

const std::string kRule(79, '=');
constexpr int kNameWidth = 16;
constexpr int kSetupsPerLine = 4;

}  // namespace

void list_tracks(std::ostream& out) {
  out << "Available Tracks\n" << kRule << '\n';
  tracks::walk_track_entries([&](const tracks::Track& track) {
    // Entries without a long name ("." and "..", plain files, tracks
    // without a description) come back with their own name and are left
    // out. The description file is looked for in the folder as it is
    // stored, so that two whose names differ only in case show their own.
    std::string title = tracks::track_title(track);
    if (title != track.name) {
      out << report::left_field(kNameWidth)
          << report::shown_name(out, track.name)
          << report::shown_name(out, title) << '\n';
    }
    return true;
  });
}

void list_setups(std::ostream& out, const std::string& typed) {
  const tracks::Track track = tracks::find_track(strings::upper_case(typed));
  out << "Available setups for "
      << report::shown_name(out, tracks::track_title(track)) << '\n'
      << kRule << '\n';
  int on_line = 0;
  tracks::walk_setups(
      track, tracks::SetupRule::kRigprint, [&](const std::string& entry) {
        out << report::left_field(kNameWidth)
            << report::shown_name(out, strings::upper_case(entry));
        if (++on_line == kSetupsPerLine) {
          out << '\n';
          on_line = 0;
        }
        return true;
      });
  if (on_line != 0) out << '\n';
}

}  // namespace app
