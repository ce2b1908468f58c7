/*
 * Prints one table, either the track folders with their setup counts or the setups of one track,
 * choosing by whether TRACK was typed. Both listings check that the folder or track is there
 * before they open the output, so a missing one leaves only a fault message. Rows then go to a
 * record writer as the directory walk meets each entry. The writer is finished before the output
 * is committed, and a failed commit makes the exit status a failure whatever was listed.
 */
#include "rigtool/list_command.h"

#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "report/setup_fields.h"
#include "rigtool/file_change.h"
#include "rigtool/output.h"
#include "rigtool/setup_head.h"
#include "rigtool/setup_reference.h"
#include "strings/name_text.h"
#include "strings/string_utils.h"
#include "tracks/installation_paths.h"
#include "tracks/installation_walk.h"
#include "tracks/path_text.h"
#include "tracks/setup_names.h"
#include "tracks/track_lookup.h"

namespace rigtool {

namespace {

struct ListOptions {
  Format format = Format::Text;
  host::Argument track;
};

// The number of setups of `track`: its regular files that are setups by
// rigtool's rule (a folder X.STG is none).
long long count_setups(const tracks::Track& track) {
  long long count = 0;
  const std::string folder = tracks::track_folder(track);
  tracks::walk_setups(track, tracks::SetupRule::kRigtool,
                      [&](const std::string& entry) {
                        // The walk chooses entries by name, so the mode is looked up here; an
                        // entry whose status cannot be had is left out of the count.
                        std::optional<host::Status> st =
                            host::status(tracks::join_dos(folder, entry));
                        if (st && (st->mode & host::kModeRegular)) ++count;
                        return true;
                      });
  return count;
}

int list_tracks(Format format) {
  // The path is relative, so this fails when the program is run outside the simulation's root
  // folder.
  std::optional<host::Status> st = host::status(tracks::kTracksFolder);
  if (!st || !(st->mode & host::kModeDirectory)) {
    report_fault(std::string("no folder ") + tracks::kTracksFolder +
                 " in the current folder");
    return kExitFailed;
  }
  Output out;
  if (!out.open("")) return kExitFailed;
  std::unique_ptr<RecordWriter> writer =
      make_writer(format,
                  {{"track", "TRACK", ""},
                   {"track_name", "LONG NAME", ""},
                   {"setups", "SETUPS", ""}},
                  out.stream(), out.to_terminal());
  // A plain file under TRACKS is no track.
  tracks::walk_track_folders([&](const tracks::Track& track) {
    // Values stand in the order of the columns given to make_writer. Each row walks its own
    // track's folder once more for the count.
    writer->write({Value::of_text(strings::utf8_text(track.name)),
                   Value::of_text(strings::utf8_text(
                       tracks::long_name(track).value_or(std::string()))),
                   Value::of_number(std::to_string(count_setups(track)))});
    return true;
  });
  writer->finish();
  return out.commit() ? kExitOk : kExitFailed;
}

int list_setups(Format format, const host::Argument& typed) {
  // The lookup uses the DOS form of the argument, while the fault quotes it as typed.
  std::optional<TrackLocation> track = find_track(typed.dos);
  if (!track) {
    report_fault(no_track_fault(quoted(typed), typed.dos));
    return kExitFailed;
  }
  Output out;
  if (!out.open("")) return kExitFailed;
  std::unique_ptr<RecordWriter> writer =
      make_writer(format,
                  {{"setup", "SETUP", ""},
                   {"sim", "SIM", ""},
                   {"size", "SIZE", ""},
                   {"modified", "MODIFIED", ""},
                   {"read_only", "READ-ONLY", ""},
                   {"path", "PATH", ""}},
                  out.stream(), out.to_terminal());
  int status = kExitOk;
  // Files an interrupted run of an earlier version left, which may be a
  // setup's only copy: named after the listing.
  pathlib::Result left;
  // Walks every entry rather than the setups alone, so that leftovers are found in the same pass.
  // A leftover is noted and still goes on to the setup test.
  tracks::walk_track(track->track, [&](const std::string& entry) {
    if (pathlib::is_older_leftover(entry)) {
      left.leftovers.push_back({pathlib::Leftover::Kind::kOlderVersion,
                                tracks::join_dos(track->dos_path, entry), ""});
    }
    if (!tracks::is_setup_entry(tracks::SetupRule::kRigtool, entry)) {
      return true;
    }
    SetupLocation setup = setup_in_track(*track, entry);
    std::string head;
    const std::optional<host::Status> st = read_setup_head(setup, head);
    // One unreadable setup costs its row and turns the exit status to failure, but the walk goes
    // on: with three setups and one unreadable, two rows are printed.
    if (!st) {
      report_fault(setup.path + ": cannot be read as a setup");
      status = kExitFailed;
      return true;
    }
    const report::SimKind sim =
        report::detect_sim(report::setup_buffer_of(head));
    // The size is the file's own from its status, not the length of the head that was read.
    // Read-only means that the write bit is missing.
    writer->write({Value::of_text(strings::utf8_text(setup.setup)),
                   Value::of_text(report::sim_key(sim)),
                   Value::of_number(std::to_string(st->size)),
                   Value::of_text(modified_text(setup, *st)),
                   Value::of_boolean(!(st->mode & host::kModeWrite)),
                   Value::of_text(setup.path)});
    return true;
  });
  writer->finish();
  // Returns before the leftovers are reported, so they are named only after a listing that was
  // written whole.
  if (!out.commit()) return kExitFailed;
  report_leftovers(left);
  return status;
}

}  // namespace

Command add_list_command(CLI::App& app) {
  // Parsing fills these options after this function has returned, through the references given
  // below. The returned function shares ownership, which keeps them alive until it runs.
  auto options = std::make_shared<ListOptions>();
  CLI::App* sub =
      app.add_subcommand("list", "List the tracks, or the setups of one track");
  add_format_option(*sub, options->format,
                    {Format::Text, Format::Json, Format::Csv});
  add_argument(*sub, "TRACK", options->track,
               "The track whose setups to list: its name or its first "
               "letters; without it, the tracks are listed",
               true);
  return {sub, [options] {
            return options->track.typed.empty()
                       ? list_tracks(options->format)
                       : list_setups(options->format, options->track);
          }};
}

}  // namespace rigtool
