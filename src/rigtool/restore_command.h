// rigtool restore [--dry-run] REF
//
// Swaps the one setup REF names with its backup NAME.BAK beside it, so that
// the setup as it was before the last copy --force onto it comes back, and
// a second restore undoes the first. The swap is one exchange of the two
// names where the host has it (pathlib/write_path.h): at every moment both
// contents are in the folder under their names. A setup whose file is gone
// while its backup is there is brought back from the backup, which stays.
// A setup without a backup, or a read-only setup or backup, is refused and
// nothing is touched; TRACK/ALL is a usage error.
// --dry-run prints what would be done, touches nothing, and ends with the
// status the real run would have.
//
// The swap is one line on standard output. Exit status: 0 restored, 1
// refused or failed (or REF names no setup), 2 a usage error.
#ifndef RIGPRINT_RIGTOOL_RESTORE_COMMAND_H_
#define RIGPRINT_RIGTOOL_RESTORE_COMMAND_H_

#include <string>

#include "host/host.h"
#include "pathlib/disk.h"
#include "rigtool/command.h"

namespace rigtool {

struct RestoreOptions {
  host::Argument reference;  // REF
  bool dry_run = false;
};

Command add_restore_command(CLI::App& app);

// The work of the subcommand: the exit status.
int restore_setup(const RestoreOptions& options,
                  pathlib::Disk& disk = pathlib::host_disk());

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_RESTORE_COMMAND_H_
