// Copying, replacing and swapping files so that no byte is ever lost: the
// operations a user trusts with files that took years to make.
//
// - A copy lands whole or not at all: the bytes go to a new temporary file in
//   the destination's folder (created only where no entry of its name exists,
//   so never through a link someone left there), are put on the disk, and
//   only then does the file get the destination's name. A copy that fails
//   (a full disk, a write error, a source that cannot be read to its end)
//   removes its temporary file and leaves the destination as it was.
// - A replaced file is kept as its backup, NAME.BAK beside it, and a swap
//   exchanges a file with its backup. Both are done by renames that never
//   replace a name, one file at a time through temporary names, so that at
//   every moment every content is under some name in the folder; when a
//   step fails, the steps before it are undone in reverse order. A file or
//   backup whose name another entry of the folder has in other case (as a
//   POSIX folder allows) is refused: once renamed away, its name would be
//   found as that other entry, and no rename could give it back.
//
// Paths are DOS texts as the host layer takes them ("TRACKS\NAZ\ACE.STG"),
// found ignoring case; a file that is replaced or swapped keeps the spelling
// it has on the host, and a new backup gets its name in upper case, as DOS
// writes names. Temporary files are named ~RTxxxxx.TMP (x a hexadecimal
// digit), a name no setup or backup has. Every operation can be run as a
// dry run: every check is made and the outcome the real run would have up to
// its first write is returned, but nothing is created, renamed or removed.
// Nothing here prints or throws.
#ifndef RIGPRINT_PATHLIB_SAFE_REPLACE_H_
#define RIGPRINT_PATHLIB_SAFE_REPLACE_H_

#include <string>
#include <vector>

namespace pathlib {

// What became of an operation. Unless said otherwise, nothing was changed.
enum class Outcome {
  kDone,
  kSameFile,           // source and destination are one file
  kSourceUnreadable,   // the source cannot be opened or read to its end
  kExists,             // the destination of a copy to a new name exists
  kMissing,            // the file to replace or swap is not there
  kNotAFile,           // it is a directory, a device or no regular file
  kReadOnly,           // it is read-only
  kIsBackup,           // its backup would be the file itself (X.BAK)
  kNoBackup,           // a swap finds no backup
  kBackupNotWritable,  // the backup is read-only or no regular file
  kCaseTwin,           // another entry's name differs from it only in case
  kWriteFailed,        // not every byte could be written (temporary removed)
  kStepFailed,         // a rename failed; every earlier step was undone
  kUndoFailed,         // a rename failed, and so did undoing one: `stranded`
  kLeftOver,           // done, but a superseded file is left: `stranded`
};

// A file left under a temporary name when an undo failed or a superseded
// file could not be removed: `path` holds the bytes that were under `of`.
struct Stranded {
  std::string path;
  std::string of;
};

struct Result {
  Outcome outcome = Outcome::kDone;
  // The host's error number of the step that failed; 0 when none did.
  int error = 0;
  // replace_keeping_backup and swap_with_backup: the path of the backup,
  // spelled as it is (or would be) on the host.
  std::string backup;
  // kUndoFailed, kLeftOver: what is left under temporary names.
  std::vector<Stranded> stranded;
};

// The path of the backup of `path`: its name up to the last dot (the whole
// name when it has none) with the extension BAK, in the same folder, spelled
// as an existing backup is stored, else in upper case ("TRACKS\NAZ\ACE.STG"
// gives "TRACKS\NAZ\ACE.BAK").
std::string backup_path(const std::string& path);

// Copies the bytes of the file `source` to `dest`, a name that must not
// exist yet; dest's folder must exist (none is created). kDone when dest
// holds every byte; kSameFile, kSourceUnreadable, kExists (anything of that
// name, a dangling link too), kNotAFile (a device's name), kWriteFailed.
Result copy_to_new(const std::string& source, const std::string& dest,
                   bool dry_run);

// Replaces the existing writable file `dest` by a copy of `source`, keeping
// dest's bytes as its backup (an older backup is deleted once the new one is
// in place). The steps, each undone when a later one fails:
//   1. write source's bytes to a new temporary file N (as copy_to_new);
//   2. when a backup exists, rename it to a temporary name O;
//   3. rename dest to the backup's name;
//   4. rename N to dest's name;
//   5. delete O.
// kDone; kSameFile, kSourceUnreadable, kMissing, kNotAFile, kReadOnly,
// kIsBackup, kBackupNotWritable, kCaseTwin (checked before anything is
// touched); kWriteFailed (1: N removed, nothing else done), kStepFailed (2 to
// 4), kUndoFailed, kLeftOver (5: O is left).
Result replace_keeping_backup(const std::string& source,
                              const std::string& dest, bool dry_run);

// Exchanges the contents of the writable file `path` and its writable
// backup. The steps, each undone when a later one fails:
//   1. rename path to a temporary name T;
//   2. rename the backup to path's name;
//   3. rename T to the backup's name.
// kDone; kMissing, kNotAFile, kReadOnly, kIsBackup, kNoBackup,
// kBackupNotWritable, kCaseTwin (checked before anything is touched);
// kStepFailed, kUndoFailed.
Result swap_with_backup(const std::string& path, bool dry_run);

}  // namespace pathlib

#endif  // RIGPRINT_PATHLIB_SAFE_REPLACE_H_
