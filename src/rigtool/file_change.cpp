#include "rigtool/file_change.h"

#include <cstring>

#include "rigtool/command.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"

namespace rigtool {

namespace {

// " (the host's text for `error`)", or nothing when there is no error.
std::string because(int error) {
  if (error == 0) return std::string();
  return std::string(" (") + std::strerror(error) + ")";
}

}  // namespace

std::string shown_path(const std::string& dos_path) {
  return slashed(stored_spelling(dos_path));
}

std::string backup_name(const std::string& dos_path) {
  std::string path = shown_path(dos_path);
  return path.substr(path.rfind('/') + 1);
}

void report_outcome(const pathlib::Result& result, const FileChange& change) {
  using pathlib::Outcome;
  const std::string to = utf8_text(change.to);
  const std::string backup = utf8_text(change.backup);
  const std::string& refused = change.refused;
  switch (result.outcome) {
    case Outcome::kDone: return;
    case Outcome::kSameFile:
      report_fault(utf8_text(change.from) + " and " + to +
                   " are the same file: " + refused);
      return;
    case Outcome::kSourceUnreadable:
      report_fault(utf8_text(change.from) + " cannot be read" +
                   because(result.error) + ": " + refused);
      return;
    case Outcome::kExists:
      report_fault(to + " exists (--force replaces it): " + refused);
      return;
    case Outcome::kMissing:
      report_fault(to + " is not there: " + refused);
      return;
    case Outcome::kNotAFile:
      report_fault(
          to + " is not a regular file (a directory or a device): " + refused);
      return;
    case Outcome::kReadOnly:
      report_fault(to + " is read-only: " + refused);
      return;
    case Outcome::kIsBackup:
      report_fault(to + " is a backup itself: " + refused);
      return;
    case Outcome::kNoBackup:
      report_fault(to + " has no backup " + backup + ": " + refused);
      return;
    case Outcome::kBackupNotWritable:
      report_fault(to + ": its backup " + backup +
                   " is read-only or not a regular file: " + refused);
      return;
    case Outcome::kCaseTwin:
      report_fault(to +
                   ": another file there has its name, or that of its "
                   "backup " +
                   backup + ", in other case: " + refused);
      return;
    case Outcome::kWriteFailed:
      report_fault(to + ": the copy could not be written" +
                   because(result.error) + "; nothing changed");
      return;
    case Outcome::kStepFailed:
      report_fault(to + ": a rename failed" + because(result.error) +
                   "; every step undone, nothing changed");
      return;
    case Outcome::kUndoFailed:
      report_fault(to + ": a rename failed" + because(result.error) +
                   ", and so did undoing the steps before it; nothing is "
                   "lost:");
      break;
    case Outcome::kLeftOver:
      report_fault(to + ": done, but the older backup could not be deleted" +
                   because(result.error) + ":");
      break;
  }
  for (const pathlib::Stranded& file : result.stranded) {
    report_fault(utf8_text(shown_path(file.path)) + " holds what was " +
                 utf8_text(shown_path(file.of)));
  }
}

}  // namespace rigtool
