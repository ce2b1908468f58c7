#include "rigtool/import_command.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "report/setup_buffer.h"
#include "rigtool/file_change.h"
#include "rigtool/new_setup_name.h"
#include "rigtool/output.h"
#include "rigtool/record_reader.h"
#include "rigtool/record_setup.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"
#include "strings/cp437.h"
#include "strings/name_text.h"
#include "strings/string_utils.h"
#include "tracks/entry_lookup.h"
#include "tracks/installation_paths.h"
#include "tracks/path_text.h"
#include "tracks/setup_names.h"
#include "tracks/track_lookup.h"
#include "tracks/track_reference.h"

namespace rigtool {

namespace {

// FILE as messages name it.
std::string input_name(const host::Argument& file) {
  return file.dos == "-" ? std::string("standard input") : quoted(file);
}

// The bytes of FILE, read through `disk` as a write reads a file, or none
// with a message.
std::optional<std::string> read_input(const host::Argument& file,
                                      pathlib::Disk& disk) {
  std::optional<std::string> bytes;
  host::Error error;
  if (file.dos == "-") {
    bytes.emplace();
    error = host::read_standard_input(*bytes);
    if (error.failed()) bytes.reset();
  } else {
    bytes = pathlib::read_whole_file(disk, file.dos, &error);
  }
  if (!bytes) {
    report_fault(input_name(file) + " cannot be read (" +
                 error_text(error.number) + ")");
  }
  return bytes;
}

// A folder a record may land in: a track's, its DOS path as stored and as
// shown.
struct Folder {
  std::string dos_path;
  std::string path;
};

// Where one record lands: the file's DOS path and its path as shown, and
// whether a file of the name is there; or why it lands nowhere.
struct Landing {
  std::string dos_path;
  std::string path;
  bool exists = false;
  std::string fault;
};

// The setup named by the text `name` (".STG" included) in `folder`: a file
// there that the text shows, in its spelling; else a new name, the text's
// code page 437 bytes upper-cased, which must be a valid DOS name and not
// ALL.
Landing landing_in(const Folder& folder, const std::string& name) {
  Landing landing;
  std::string entry;
  if (std::optional<std::string> found =
          tracks::entry_shown_as(folder.dos_path, name)) {
    entry = *found;
    landing.exists = true;
  } else {
    const std::optional<std::string> bytes = strings::utf8_to_cp437(name);
    entry = strings::upper_case(bytes.value_or(name));
    landing.fault = bytes ? dos_name_fault(entry, strings::utf8_text(entry))
                          : dos_name_fault("", name);
    if (landing.fault.empty()) landing.fault = all_name_fault(entry);
    if (!landing.fault.empty()) return landing;
  }
  landing.dos_path = tracks::join_dos(folder.dos_path, entry);
  landing.path = tracks::join_shown(folder.path, entry);
  return landing;
}

// A setup's name as a record's text gives it: "ACE" is ACE.STG.
std::string setup_file_name(const std::string& setup) {
  return tracks::with_setup_extension(setup);
}

// The work of one run: each record made a setup, in turn.
class Importer {
 public:
  Importer(const ImportOptions& options, pathlib::WriteRun& run, Output& out)
      : options_(options), run_(run), out_(out) {}

  // Lands every record in `folder`, each under its setup, or the one
  // record under `name` where that is not empty.
  void land_in(Folder folder, std::string name) {
    destination_ = std::move(folder);
    name_ = std::move(name);
  }

  // Imports `record`; false when it was refused or not written.
  bool import(const SetupRecord& record) {
    const std::string label = label_of(record);
    RecordSetup made = setup_of_record(record);
    if (!made.faults.empty()) {
      std::string reasons;
      for (const std::string& fault : made.faults) {
        reasons += (reasons.empty() ? "" : "; ") + fault;
      }
      report_fault(label + ": " + reasons + ": not imported");
      return false;
    }
    const Landing landing = where(record);
    if (!landing.fault.empty()) {
      report_fault(label + ": " + landing.fault + ": not imported");
      return false;
    }
    const bool terminal = out_.to_terminal();
    const std::string key = strings::upper_case(landing.dos_path);
    const auto written = written_.find(key);
    const bool earlier = written != written_.end();
    if ((landing.exists || earlier) &&
        unchanged(record, made, landing,
                  earlier ? &written->second.bytes : nullptr)) {
      out_.stream() << shown(label, terminal) << " -> "
                    << shown(landing.path, terminal) << ": unchanged\n";
      return true;
    }
    // This run keeps what the file held before it: a second record for it
    // would lose the first.
    if (earlier) {
      report_fault(label + ": " + landing.path + " was written from " +
                   written->second.origin +
                   " earlier in this run: not imported");
      return false;
    }
    if (landing.exists && !options_.force) {
      const std::optional<host::Status> st = host::status(landing.dos_path);
      if (st && (st->mode & host::kModeRegular)) {
        report_fault(label + ": " + landing.path +
                     " exists and differs (--force replaces it): not "
                     "imported");
        return false;
      }
    }

    const bool replace = options_.force && landing.exists;
    const pathlib::Source bytes = pathlib::Source::of_bytes(made.bytes);
    pathlib::Result result =
        replace ? run_.replace_keeping_backup(bytes, landing.dos_path, label)
                : run_.write_new(bytes, landing.dos_path, label);
    report_leftovers(result);
    // Only a replacement has a backup to name, in its line or its fault.
    std::string backup;
    if (replace) {
      backup =
          backup_name(result.backup.empty()
                          ? pathlib::backup_path(landing.dos_path, run_.disk())
                          : result.backup);
    }
    if (result.outcome == pathlib::Outcome::kDone) {
      written_[key] = Written{std::move(made.bytes), label};
      out_.stream() << (options_.dry_run ? "would import " : "")
                    << shown(label, terminal) << " -> "
                    << shown(landing.path, terminal);
      if (replace) {
        out_.stream() << " (old one kept as " << shown(backup, terminal)
                      << shown(older_backup_text(result, backup), terminal)
                      << ")";
      }
      out_.stream() << '\n';
      return true;
    }
    report_outcome(result, FileChange{"", label + ": " + landing.path, backup,
                                      "not imported", "the new setup"});
    return false;
  }

 private:
  // "record 3, line 4 (ACE)": the record's position and its setup.
  static std::string label_of(const SetupRecord& record) {
    std::string label = record_position(record);
    if (!record.setup.empty()) label += " (" + record.setup + ")";
    return label;
  }

  // True when the destination holds what `made` would write: its bytes
  // where they are the record's whole file, else its values. `written` is what
  // this run wrote there (or would have, in a dry run), else null: then the
  // file is read.
  static bool unchanged(const SetupRecord& record, const RecordSetup& made,
                        const Landing& landing, const std::string* written) {
    std::string file;
    if (written) {
      file = *written;
    } else {
      // One byte more than the new file (at least a whole record) tells
      // a longer file from an equal one.
      file.resize(std::max(made.bytes.size(), report::SetupBuffer::kSize) + 1);
      const long long got =
          host::read_binary_start(landing.dos_path, file.data(), file.size());
      if (got < 0) return false;
      file.resize(static_cast<std::size_t>(got));
    }
    if (made.whole) return file == made.bytes;
    return changes_nothing_in(record, file);
  }

  // Where `record` lands, by DEST or by its head.
  Landing where(const SetupRecord& record) {
    if (destination_) {
      return named_in(*destination_,
                      name_.empty() ? record.setup : std::string(), name_);
    }
    if (!record.path.empty()) {
      const std::string dos_path = tracks::path_shown_as(record.path);
      if (const std::optional<Folder> folder = track_folder_of(dos_path)) {
        return landing_in(*folder,
                          setup_file_name(tracks::last_name(dos_path)));
      }
    }
    if (!record.track.empty()) {
      if (const std::optional<Folder> folder = track_named(record.track)) {
        return named_in(*folder, record.setup, "");
      }
    }
    Landing nowhere;
    nowhere.fault =
        record.path.empty() && record.track.empty()
            ? "neither a path nor a track says where it goes (give DEST)"
        : record.track.empty()
            ? record.path + " lies in no track of this tree (give DEST)"
            : (record.path.empty() ? ""
                                   : record.path +
                                         " lies in no track "
                                         "of this tree and ") +
                  std::string("no track is named ") + record.track +
                  " (give DEST)";
    return nowhere;
  }

  // The setup `setup` (a record's text), or `name` (DEST's, as typed) in
  // `folder`.
  static Landing named_in(const Folder& folder, const std::string& setup,
                          const std::string& name) {
    if (!name.empty()) return landing_as_typed(folder, name);
    if (setup.empty()) {
      Landing none;
      none.fault = "no setup given to name it (give DEST as TRACK/NAME)";
      return none;
    }
    return landing_in(folder, setup_file_name(setup));
  }

  // DEST's NAME, checked as copy checks it, in `folder`: a file there
  // found ignoring case keeps its spelling, a new name is upper-cased.
  static Landing landing_as_typed(const Folder& folder,
                                  const std::string& name) {
    Landing landing;
    const std::optional<std::string> existing =
        host::stored_name(tracks::join_dos(folder.dos_path, name));
    const std::string entry = existing ? *existing : strings::upper_case(name);
    landing.exists = existing.has_value();
    landing.dos_path = tracks::join_dos(folder.dos_path, entry);
    landing.path = tracks::join_shown(folder.path, entry);
    return landing;
  }

  // The folder of the file `dos_path` where it is a track's, told once
  // per folder (tracks::track_of).
  std::optional<Folder> track_folder_of(const std::string& dos_path) {
    const std::string dos_folder = tracks::folder_of(dos_path);
    auto known = track_folders_.find(dos_folder);
    if (known == track_folders_.end()) {
      std::optional<Folder> folder;
      if (tracks::track_of(dos_path)) {
        folder = Folder{dos_folder, tracks::shown_path(dos_folder)};
      }
      known = track_folders_.emplace(dos_folder, folder).first;
    }
    return known->second;
  }

  // The track folder whose whole name is `text`, once per text.
  std::optional<Folder> track_named(const std::string& text) {
    auto known = named_tracks_.find(text);
    if (known == named_tracks_.end()) {
      std::optional<Folder> folder;
      if (const std::optional<tracks::Track> track =
              tracks::track_named(text)) {
        const std::string dos_path = tracks::track_folder(*track);
        folder = Folder{dos_path, tracks::shown_path(dos_path)};
      }
      known = named_tracks_.emplace(text, folder).first;
    }
    return known->second;
  }

  const ImportOptions& options_;
  pathlib::WriteRun& run_;
  Output& out_;
  std::optional<Folder> destination_;  // DEST's track
  std::string name_;                   // DEST's NAME, as its DOS form
  std::map<std::string, std::optional<Folder>> track_folders_;
  std::map<std::string, std::optional<Folder>> named_tracks_;
  // The files this run wrote (or would write), by their upper-cased DOS
  // paths as the write path tells them: a second record for one of them is
  // unchanged or refused.
  struct Written {
    std::string bytes;
    std::string origin;  // the record's label
  };
  std::map<std::string, Written> written_;
};

}  // namespace

int import_setups(const ImportOptions& options, pathlib::Disk& disk) {
  const host::Argument& dest = options.destination;
  const std::string shown_dest = quoted(dest);
  std::optional<Folder> folder;
  std::string name;
  if (!dest.dos.empty()) {
    const std::size_t start = tracks::destination_name_start(dest.dos);
    const std::string typed_track =
        start == std::string::npos ? dest.dos : dest.dos.substr(0, start - 1);
    if (typed_track.empty()) {
      report_fault(shown_dest + ": no track given (TRACK or TRACK/NAME)");
      return kExitFailed;
    }
    if (start != std::string::npos) {
      name = tracks::with_setup_extension(dest.dos.substr(start));
      std::string fault = dos_name_fault(
          name, strings::utf8_text(
                    tracks::with_setup_extension(dest.typed.substr(start))));
      if (fault.empty()) fault = all_name_fault(name);
      if (!fault.empty()) {
        report_fault(shown_dest + ": " + fault + ": nothing imported");
        return kExitFailed;
      }
    }
    const std::optional<TrackLocation> track = find_track(typed_track);
    if (!track) {
      report_fault(no_track_fault(shown_dest, typed_track));
      return kExitFailed;
    }
    folder = Folder{track->dos_path, track->path};
  }

  const std::optional<std::string> bytes = read_input(options.file, disk);
  if (!bytes) return kExitFailed;
  const RecordsRead read = read_records(
      *bytes, record_format(options.format, options.file.dos, *bytes));
  if (read.malformed) {
    report_fault(input_name(options.file) + ": " +
                 syntax_text(*read.malformed) + ": nothing imported");
    return kExitFailed;
  }
  if (!name.empty() && read.records.size() > 1) {
    report_usage_fault(shown_dest + " names one setup, and " +
                           input_name(options.file) + " holds " +
                           std::to_string(read.records.size()) + " records",
                       "import");
    return kExitUsage;
  }

  Output out;
  if (!out.open("")) return kExitFailed;
  pathlib::WriteRun run(options.dry_run, disk);
  Importer importer(options, run, out);
  if (folder) importer.land_in(*folder, name);
  int status = kExitOk;
  for (const SetupRecord& record : read.records) {
    // An interrupt stops the run between two records.
    if (pathlib::WriteRun::interrupted()) break;
    if (!importer.import(record)) status = kExitFailed;
  }
  return end_run(run, out, status);
}

Command add_import_command(CLI::App& app) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* sub = app.add_subcommand(
      "import", "Make setups of the records export wrote, as JSON or CSV");
  sub->add_flag("--force", options->force,
                "Replace a setup that differs, keeping it as NAME.BAK beside "
                "it");
  sub->add_flag("--dry-run", options->dry_run,
                "Print what would be done, and touch nothing");
  const Choices<std::optional<Format>> formats = {
      {format_name(Format::Json), Format::Json},
      {format_name(Format::Csv), Format::Csv}};
  add_choice_option(*sub, "--format", "FORMAT", "format", formats,
                    options->format, "The input's format",
                    "by the extension, else by the first byte");
  add_argument(*sub, "FILE", options->file,
               "The records: export's JSON or CSV, - for standard input");
  add_argument(*sub, "DEST", options->destination,
               "TRACK (each record under its setup) or TRACK/NAME (one "
               "record); without it, where each record's path or track says",
               true);
  sub->footer(help_paragraph(
      "Without DEST a record lands in the file its path names where that "
      "lies in a track of this tree, else in the track its track names, "
      "under its setup; with DEST, TRACK being a track's first letters, in "
      "that track. Exit status: 0 done, 1 some record refused or not "
      "written, or FILE not read, 2 a usage error."));
  return {sub, [options] { return import_setups(*options); }};
}

}  // namespace rigtool
