/*
 * Words the messages about changed files and sends them through report_fault. A command hands over
 * the pathlib::Result of a write with a FileChange whose texts are already in shown form; the
 * outcome picks the sentence, and the result adds the error, the first source or the older
 * backup's time. Leftovers are reported from the same result but apart from its outcome. No
 * function here returns a status, so the caller settles the run's exit status.
 */
#include "rigtool/file_change.h"

#include "rigtool/command.h"
#include "rigtool/output.h"
#include "strings/name_text.h"
#include "tracks/entry_lookup.h"
#include "tracks/path_text.h"

namespace rigtool {

namespace {

// " (the host's text for `error`)", or nothing when there is no error.
std::string because(int error) {
  // An outcome can come without an error number: 0 adds nothing, so the message reads "cannot be
  // read: not copied" with no empty reason in parentheses.
  if (error == 0) return std::string();
  return " (" + error_text(error) + ")";
}

}  // namespace

std::string backup_name(const std::string& dos_path) {
  // The spelling is looked up on the whole path before the folder is cut off, as a bare name would
  // not say where to look. With Ace.bak stored, TRACKS\NAZARETH\ACE.BAK gives "Ace.bak".
  return strings::utf8_text(
      tracks::last_name(tracks::stored_spelling(dos_path)));
}

std::string older_backup_text(const pathlib::Result& result,
                              const std::string& backup) {
  if (!result.older_backup_time) return std::string();
  // Begins with "; " so that it can follow another clause directly; a time of 1796119200 is
  // written 2026-12-01T10:00:00Z.
  return "; replaces the older backup " + backup + ", modified " +
         iso8601_utc(*result.older_backup_time);
}

void report_outcome(const pathlib::Result& result, const FileChange& change) {
  using pathlib::Outcome;
  const std::string& to = change.to;
  const std::string& backup = change.backup;
  const std::string& refused = change.refused;
  // Each case returns after at most one report. There is no default, so a compiler's switch
  // warning can point out an Outcome added without a message.
  switch (result.outcome) {
    case Outcome::kDone: return;
    case Outcome::kSameFile:
      report_fault(change.from + " and " + to +
                   " are the same file: " + refused);
      return;
    case Outcome::kSourceUnreadable:
      report_fault(change.from + " cannot be read" + because(result.error) +
                   ": " + refused);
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
    case Outcome::kDangling:
      report_fault(to + " is a link that points nowhere: " + refused);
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
    case Outcome::kWrittenThisRun:
      // A restore has no source: an empty `from` drops its ": " too, or the message would open
      // with a bare colon.
      report_fault(
          (change.from.empty() ? "" : change.from + ": ") + to +
          " was written from " + tracks::shown_as_stored(result.first) +
          " earlier in this run, which keeps what it replaced: " + refused);
      return;
    case Outcome::kWriteFailed:
      report_fault(to + ": " + change.written + " could not be written" +
                   because(result.error) + "; nothing changed");
      return;
    case Outcome::kStepFailed:
      report_fault(to + ": a rename failed" + because(result.error) +
                   "; nothing changed");
      return;
    case Outcome::kOnlyBackedUp:
      // The backup was already replaced when the rename failed, so this is the one failure message
      // that also names the older backup lost.
      report_fault(to + ": a rename failed" + because(result.error) +
                   "; it is as it was, and " + backup +
                   " now holds its bytes too" +
                   older_backup_text(result, backup));
      return;
    case Outcome::kSwapUnfinished:
      report_fault(to + ": a rename failed" + because(result.error) +
                   "; it holds what was " + backup +
                   " now, and the next run into its folder puts its old "
                   "bytes back as " +
                   backup);
      return;
    case Outcome::kNotSynced:
      report_fault(to +
                   ": written, but its folder could not be put on the "
                   "disk" +
                   because(result.error));
      return;
  }
}

// Uses report_fault for its line on standard error, yet returns nothing a caller could take for a
// failure.
void report_leftovers(const pathlib::Result& result) {
  using Kind = pathlib::Leftover::Kind;
  for (const pathlib::Leftover& left : result.leftovers) {
    const std::string path = tracks::shown_as_stored(left.path);
    switch (left.kind) {
      case Kind::kOlderVersion:
        report_fault(path +
                     " was left by an interrupted run of an earlier "
                     "version and may hold a setup's only copy; it is kept");
        break;
      case Kind::kSwapFinished:
        report_fault("finished an interrupted restore: " + path +
                     " is in place");
        break;
      case Kind::kSwapStranded:
        report_fault(path + " holds the only copy of what was to become " +
                     tracks::shown_as_stored(left.of) + "; it is kept");
        break;
    }
  }
}

}  // namespace rigtool
