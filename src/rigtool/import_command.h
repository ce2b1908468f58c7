// rigtool import [--force] [--dry-run] [--format json|csv] FILE [DEST]
//
// Makes a setup file of every record that rigtool export wrote to FILE, as
// JSON or CSV and perhaps edited since ("-" for standard input). The
// format is --format's, else the extension's, else the first byte's
// (record_reader.h); the bytes each record gives are record_setup.h's.
//
// Where a record lands: with DEST, TRACK (a track's first letters, as copy
// takes them) under the record's setup, or TRACK/NAME for FILE of one
// record. Without DEST, in the file its path names where that lies in a
// track of this tree (each name as stored, or through its code page 437
// bytes where it was not UTF-8: tracks::path_shown_as), else in the track
// whose whole name is its track, under its setup. The track must exist. A
// file that is there, found ignoring case, keeps its spelling; a new name
// follows copy's rules (new_setup_name.h): a valid DOS name, in code page
// 437 and upper case, never ALL.
//
// A record whose bytes the destination holds already, or that has no raw
// and whose values the destination holds, is unchanged and nothing is
// written. A destination that differs is refused unless --force, which
// replaces it as copy --force does, keeping it as NAME.BAK; a second record
// for one destination is refused unless it is unchanged. Every write goes
// through the write path (pathlib/write_path.h); --dry-run prints what
// would be done and touches nothing. An interrupt ends the run after the
// record in hand, by that signal.
//
// A line on standard output for each record imported or unchanged; a
// record refused is reported on standard error with its position and
// setup, and the others go on. Input that is no JSON or CSV is reported
// with its line and column, and nothing is imported. Exit status: 0 all
// imported or unchanged, 1 a record refused or not written, or FILE not
// read, 2 a usage error (also DEST's NAME for FILE of several records).
#ifndef RIGPRINT_RIGTOOL_IMPORT_COMMAND_H_
#define RIGPRINT_RIGTOOL_IMPORT_COMMAND_H_

#include <optional>

#include "host/host.h"
#include "pathlib/disk.h"
#include "rigtool/command.h"
#include "rigtool/output.h"

namespace rigtool {

struct ImportOptions {
  host::Argument file;         // FILE
  host::Argument destination;  // DEST; empty without it
  std::optional<Format> format;
  bool force = false;
  bool dry_run = false;
};

Command add_import_command(CLI::App& app);

// The work of the subcommand, for add_import_command and for tests that run
// it in-process on a disk of their own: the exit status.
int import_setups(const ImportOptions& options,
                  pathlib::Disk& disk = pathlib::host_disk());

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_IMPORT_COMMAND_H_
