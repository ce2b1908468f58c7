/*
 * Builds the leading columns and values that identify a setup, and formats its modification time.
 * The column list and the value list are written separately, so their orders must change together;
 * LongNames supplies the track_name text.
 */
#include "rigtool/setup_head.h"

#include "report/setup_fields.h"
#include "strings/name_text.h"
#include "tracks/track_lookup.h"

namespace rigtool {

const std::vector<Column>& setup_head_columns() {
  static const std::vector<Column> columns = {
      {"path", "PATH", ""},
      {"track", "TRACK", ""},
      {"track_name", "LONG NAME", ""},
      {"setup", "SETUP", ""},
      {"sim", "SIM", ""},
  };
  return columns;
}

std::vector<Value> setup_head_values(const SetupLocation& setup,
                                     report::SimKind sim,
                                     const std::string& track_name) {
  return {Value::of_text(setup.path),
          Value::of_text(strings::utf8_text(setup.track)),
          Value::of_text(track_name),
          Value::of_text(strings::utf8_text(setup.setup)),
          Value::of_text(report::sim_key(sim))};
}

std::string modified_text(const SetupLocation& setup, const host::Status& st) {
  return iso8601_utc(
      host::modified_time(setup.dos_path).value_or(st.modified_time));
}

std::string LongNames::of(const SetupLocation& setup) {
  // Returns before touching the cache, so a file outside the tree leaves the last track's name
  // ready for the next setup.
  if (setup.track.empty()) return std::string();
  if (setup.track != track_ || setup.track_folder != folder_) {
    track_ = setup.track;
    folder_ = setup.track_folder;
    // A track without a long name is remembered as empty, so its description is not looked up
    // again either.
    name_ = strings::utf8_text(tracks::long_name(tracks::Track{track_, folder_})
                                   .value_or(std::string()));
  }
  return name_;
}

}  // namespace rigtool
