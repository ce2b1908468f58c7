// What rigtool copy and restore say about the files they change: paths as
// they are shown, and the message for each outcome of the path classes'
// operations that lose no data (pathlib/safe_replace.h).
#ifndef RIGPRINT_RIGTOOL_FILE_CHANGE_H_
#define RIGPRINT_RIGTOOL_FILE_CHANGE_H_

#include <string>

#include "pathlib/safe_replace.h"

namespace rigtool {

// One change, its paths as stored with '/'.
struct FileChange {
  std::string from;     // the setup copied from; empty for a restore
  std::string to;       // the setup written or restored
  std::string backup;   // its backup's name (it is beside it)
  std::string refused;  // what a refusal means: "not copied"
};

// The DOS path `dos_path` as it is shown: its names spelled as stored (the
// ones not there as given), with '/'.
std::string shown_path(const std::string& dos_path);

// The name of the backup at `dos_path`, as stored when it is there: the
// backup is beside its setup, and its name is what messages show of it.
std::string backup_name(const std::string& dos_path);

// Reports on standard error why `change` was not made, or what is left
// where it was made only in part, for every outcome but kDone: one line, or
// one more line for each file left under a temporary name.
void report_outcome(const pathlib::Result& result, const FileChange& change);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_FILE_CHANGE_H_
