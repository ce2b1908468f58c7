// What rigtool copy and restore say about the files they change: paths as
// they are shown, the message for each outcome of the write path
// (pathlib/write_path.h), and the leftovers it found.
#ifndef RIGPRINT_RIGTOOL_FILE_CHANGE_H_
#define RIGPRINT_RIGTOOL_FILE_CHANGE_H_

#include <string>

#include "pathlib/write_path.h"

namespace rigtool {

// One change, its paths as shown (tracks/path_text.h).
struct FileChange {
  std::string from;     // the setup copied from; empty for a restore
  std::string to;       // the setup written or restored
  std::string backup;   // its backup's name (it is beside it)
  std::string refused;  // what a refusal means: "not copied"
  std::string written = "the copy";  // what was to be written: "the copy",
                                     // "the new setup"
};

// The name of the backup at `dos_path`, as stored when it is there, as
// text: the backup is beside its setup, and its name is what messages show
// of it.
std::string backup_name(const std::string& dos_path);

// "; replaces the older backup ACE.BAK, modified 2026-12-01T10:00:00Z"
// when `result` replaces an older backup `backup`; else nothing.
std::string older_backup_text(const pathlib::Result& result,
                              const std::string& backup);

// Reports on standard error why `change` was not made, or what became of
// it where it was made only in part, for every outcome but kDone: one line.
void report_outcome(const pathlib::Result& result, const FileChange& change);

// Names on standard error each leftover the write path found in a folder
// (a file an earlier version left, a swap it finished or could not finish).
// They are no faults of the run.
void report_leftovers(const pathlib::Result& result);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_FILE_CHANGE_H_
