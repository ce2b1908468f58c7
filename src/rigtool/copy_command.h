// rigtool copy [--force] [--dry-run] REF DEST
//
// Copies the setup REF names (a setup reference; TRACK/ALL for every setup
// of a track) into another track. DEST is TRACK, a prefix resolved as
// rigprint resolves a track, where the setup keeps its name, or TRACK/NAME,
// a new name (".STG" added when it does not end so) that must be a valid
// DOS name. The track must exist; no folder is ever created. A name new in
// the track is written in upper case; an existing file of the name, found
// ignoring case, keeps its spelling.
//
// Nothing is ever lost (pathlib/write_path.h): the copy is written whole
// under a temporary name beside the destination and takes its name only
// then. An existing destination is refused unless --force, which first keeps
// it as NAME.BAK beside it (replacing an older backup, which the line
// names with its time); a read-only destination or backup is refused even
// so, and so is a copy of a file onto itself under another spelling, and a
// second copy onto a destination this run has written (from sources whose
// names differ only in case). --dry-run prints what would be done and
// touches nothing, and ends with the status the real run would have. An
// interrupt (Ctrl-C, SIGTERM, SIGHUP) ends the run after the setup in hand,
// by that signal.
//
// Each setup copied is one line on standard output, "FROM -> TO" (and the
// backup kept with --force); a setup that cannot be copied is reported on
// standard error and the others go on. Exit status: 0 all copied, 1 any
// refused or failed, 2 a usage error.
#ifndef RIGPRINT_RIGTOOL_COPY_COMMAND_H_
#define RIGPRINT_RIGTOOL_COPY_COMMAND_H_

#include <string>

#include "host/host.h"
#include "pathlib/disk.h"
#include "rigtool/command.h"

namespace rigtool {

struct CopyOptions {
  host::Argument reference;    // REF
  host::Argument destination;  // DEST
  bool force = false;
  bool dry_run = false;
};

Command add_copy_command(CLI::App& app);

// The work of the subcommand, for add_copy_command and for tests that run
// it in-process on a disk of their own: the exit status.
int copy_setups(const CopyOptions& options,
                pathlib::Disk& disk = pathlib::host_disk());

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_COPY_COMMAND_H_
