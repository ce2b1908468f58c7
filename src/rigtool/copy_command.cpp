#include "rigtool/copy_command.h"

#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "rigtool/file_change.h"
#include "rigtool/new_setup_name.h"
#include "rigtool/output.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"
#include "strings/name_text.h"
#include "strings/string_utils.h"
#include "tracks/path_text.h"
#include "tracks/setup_names.h"
#include "tracks/track_reference.h"

namespace rigtool {

namespace {

// DEST taken apart: the track's first letters and the new name (also as
// typed, for messages), empty when the setups keep their names.
struct Destination {
  std::string typed_track;
  std::string name;
  std::string typed_name;
};

Destination split_destination(const host::Argument& dest) {
  const std::size_t start = tracks::destination_name_start(dest.dos);
  if (start == std::string::npos) return {dest.dos, "", ""};
  return {dest.dos.substr(0, start - 1), dest.dos.substr(start),
          dest.typed.substr(start)};
}

// Copies one setup to `name` in `track`; prints its line on `out` or
// reports why it was not copied. True when it was copied (or would be).
bool copy_one(const SetupLocation& source, const TrackLocation& track,
              const std::string& name, const CopyOptions& options,
              pathlib::WriteRun& run, Output& out) {
  // An entry of TRACK/ALL may be no setup file: said as a single
  // reference says it.
  const std::optional<host::Status> st = host::status(source.dos_path);
  if (st && !(st->mode & host::kModeRegular)) {
    report_fault(fault_text(not_a_file(*st, source.path)) + ": not copied");
    return false;
  }
  const std::string name_fault = dos_name_fault(name, strings::utf8_text(name));
  if (!name_fault.empty()) {
    report_fault(source.path + ": " + name_fault + ": not copied");
    return false;
  }
  // An existing file of the name keeps its spelling; a new one is written
  // in upper case, as the simulation writes names.
  const std::optional<std::string> existing =
      host::stored_name(tracks::join_dos(track.dos_path, name));
  const std::string entry = existing ? *existing : strings::upper_case(name);
  const std::string dest = tracks::join_dos(track.dos_path, entry);
  const std::string dest_path = tracks::join_shown(track.path, entry);

  const bool replace = options.force && existing.has_value();
  const pathlib::Source bytes = pathlib::Source::file(source.dos_path);
  pathlib::Result result =
      replace ? run.replace_keeping_backup(bytes, dest, source.dos_path)
              : run.write_new(bytes, dest, source.dos_path);
  report_leftovers(result);
  const bool terminal = out.to_terminal();
  // The backup is beside the setup: its name tells it.
  const std::string backup =
      backup_name(result.backup.empty() ? pathlib::backup_path(dest, run.disk())
                                        : result.backup);
  if (result.outcome == pathlib::Outcome::kDone) {
    out.stream() << (options.dry_run ? "would copy " : "")
                 << shown(source.path, terminal) << " -> "
                 << shown(dest_path, terminal);
    if (replace) {
      out.stream() << " (old one kept as " << shown(backup, terminal)
                   << shown(older_backup_text(result, backup), terminal) << ")";
    }
    out.stream() << '\n';
    return true;
  }
  const FileChange change{source.path, dest_path, backup, "not copied"};
  report_outcome(result, change);
  return false;
}

}  // namespace

int copy_setups(const CopyOptions& options, pathlib::Disk& disk) {
  const Destination dest = split_destination(options.destination);
  const std::string shown_dest = quoted(options.destination);
  if (dest.typed_track.empty()) {
    report_fault(shown_dest + ": no track given (TRACK or TRACK/NAME)");
    return kExitFailed;
  }
  std::string name;
  if (!dest.name.empty()) {
    name = tracks::with_setup_extension(dest.name);
    const std::string name_fault = dos_name_fault(
        name,
        strings::utf8_text(tracks::with_setup_extension(dest.typed_name)));
    if (!name_fault.empty()) {
      report_fault(shown_dest + ": " + name_fault);
      return kExitFailed;
    }
    // TRACK/ALL names every setup of a track: a setup of that name could
    // be named by no reference of its track.
    const std::string all_fault = all_name_fault(name);
    if (!all_fault.empty()) {
      report_fault(shown_dest + ": " + all_fault + ": not copied");
      return kExitFailed;
    }
  }
  std::optional<TrackLocation> track = find_track(dest.typed_track);
  if (!track) {
    report_fault(no_track_fault(shown_dest, dest.typed_track));
    return kExitFailed;
  }

  Output out;
  if (!out.open("")) return kExitFailed;
  pathlib::WriteRun run(options.dry_run, disk);
  int status = kExitOk;
  const Fault fault =
      visit_setups(options.reference, true, [&](const SetupLocation& source) {
        // An interrupt stops the run between two setups.
        if (pathlib::WriteRun::interrupted()) return;
        // A setup named by its path may lack the extension (`fast`, or
        // `notes.txt`); in the track it is a setup only under NAME.STG, and
        // anything else there (the track's description file) is no setup
        // to replace.
        const std::string target =
            name.empty() ? tracks::with_setup_extension(source.name) : name;
        if (!copy_one(source, *track, target, options, run, out)) {
          status = kExitFailed;
        }
      });
  if (fault) {
    report_fault(fault);
    status = kExitFailed;
  }
  return end_run(run, out, status);
}

Command add_copy_command(CLI::App& app) {
  auto options = std::make_shared<CopyOptions>();
  CLI::App* sub = app.add_subcommand(
      "copy", "Copy a setup, or every setup of a track, into another track");
  sub->add_flag("--force", options->force,
                "Replace an existing setup, keeping it as NAME.BAK beside it");
  sub->add_flag("--dry-run", options->dry_run,
                "Print what would be done, and touch nothing");
  add_argument(*sub, "REF", options->reference,
               "The setup to copy: a setup reference, or TRACK/ALL");
  add_argument(*sub, "DEST", options->destination,
               "TRACK (the setup keeps its name) or TRACK/NAME");
  // Many setups cannot all take one name.
  sub->callback([options] {
    if (!split_destination(options->destination).name.empty()) {
      refuse_every_setup(options->reference,
                         "copy them to a track, not to a name");
    }
  });
  sub->footer(reference_footer(
      true,
      "Exit status: 0 done, 1 some setup could not be found, read or "
      "copied, 2 a usage error."));
  return {sub, [options] { return copy_setups(*options); }};
}

}  // namespace rigtool
