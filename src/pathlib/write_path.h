// The one way the programs write files: every setup, backup and output
// file a command writes goes through a WriteRun, so that no byte a user
// trusts to the program is ever lost, whatever ends the run and when.
//
// New bytes are written under a temporary name in the destination's folder
// (created exclusively, so never through a link someone left there, and
// locked by the run until it is renamed), put on the disk, and only then
// given their name by an atomic rename. The folder is put on the disk after
// each replacement, and once at the end of the run for new files.
//
// The invariant, at every instant, so also after the process is killed
// between any two of its calls:
// - NAME.STG exists and holds its old or its new bytes, whole;
// - once a NAME.BAK existed it exists, holding the older backup or
//   NAME.STG's old bytes; when NAME.STG holds the new bytes, NAME.BAK holds
//   the old ones. (A replacement gives the old file a second name, renames
//   that over NAME.BAK, then renames the new file over NAME.STG; where the
//   file system keeps one name per file, a copy of the old bytes takes the
//   place of the second name.)
// - a restore exchanges NAME.STG and NAME.BAK in one step where the host
//   can; elsewhere NAME.STG always holds one of the two contents, both are
//   always under some name, and the next run into the folder finishes an
//   unfinished swap.
// - the temporary files of the write path are never the only copy of
//   anything, but for the one an unfinished swap leaves, which the next run
//   finishes. Each is locked by its writer, so the next run into a folder
//   removes those whose writer is gone and never one a live writer holds.
//   Any other leftover, such as ~RTxxxxx.TMP of an earlier version of the
//   program (which may be a setup's only copy), is named, never removed.
//
// Paths are DOS texts as the host layer takes them ("TRACKS\NAZ\ACE.STG"),
// found ignoring case; a replaced file keeps the spelling and the
// permission bits it has on the host, and a new backup gets its name in
// upper case, as DOS writes names. Every operation can be run as a dry run,
// which makes every check the real run makes (write permission, the
// destinations this run has written, a read-only backup) and gives the
// outcome the real run would have up to its first write. Nothing here
// prints or throws.
#ifndef RIGPRINT_PATHLIB_WRITE_PATH_H_
#define RIGPRINT_PATHLIB_WRITE_PATH_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "pathlib/disk.h"

namespace pathlib {

// What became of an operation. Unless said otherwise, nothing was changed.
enum class Outcome {
  kDone,
  kSameFile,           // source and destination are one file
  kSourceUnreadable,   // the source cannot be opened or read to its end
  kExists,             // the destination of a copy to a new name exists
  kMissing,            // the file to replace or restore is not there
  kNotAFile,           // it is a directory, a device or no regular file
  kDangling,           // it is a link that points nowhere
  kReadOnly,           // it is read-only
  kIsBackup,           // its backup would be the file itself (X.BAK)
  kNoBackup,           // a restore finds no backup
  kBackupNotWritable,  // the backup is read-only or no regular file
  kCaseTwin,           // another entry's name differs from it only in case
  kWrittenThisRun,     // this run has written it already: `first`
  kWriteFailed,        // not every byte could be written
  kStepFailed,         // a rename failed; nothing was changed
  kOnlyBackedUp,       // a rename failed after the backup took the old
                       // bytes: the file is as it was, its backup is new
  kSwapUnfinished,     // a restore without an exchange failed at its last
                       // rename: the file holds the backup's bytes, and
                       // the leftover its own, for the next run to finish
  kNotSynced,          // the file is in place, but its folder could not be
                       // put on the disk
};

// What a run found in a folder it writes into, besides its own files.
struct Leftover {
  enum class Kind {
    kOlderVersion,  // ~RTxxxxx.TMP: may be a setup's only copy; kept
    kSwapFinished,  // an unfinished restore's file, renamed into place
    kSwapStranded,  // an unfinished restore's file that cannot go into
                    // place: the only copy of what was `of`; kept
  };
  Kind kind = Kind::kOlderVersion;
  std::string path;  // the file, as it is now
  std::string of;    // kSwapFinished, kSwapStranded: the name it is for
};

struct Result {
  Outcome outcome = Outcome::kDone;
  // The host's error number of the step that failed; 0 when none did.
  int error = 0;
  // Replacements and restores: the path of the backup, spelled as it is
  // (or would be) on the host.
  std::string backup;
  // A replacement that replaces an older backup: its modification time
  // (seconds since 1970) as it was.
  std::optional<std::int64_t> older_backup_time;
  // A restore that found no NAME.STG and made it anew from NAME.BAK.
  bool brought_back = false;
  // kWrittenThisRun: the origin given with the earlier write.
  std::string first;
  // The leftovers of the destination's folder, for the first operation of
  // the run in that folder.
  std::vector<Leftover> leftovers;
};

// The path of the backup of `path`: its name up to the last dot (the whole
// name when it has none) with the extension BAK, in the same folder, spelled
// as an existing backup is stored, else in upper case ("TRACKS\NAZ\ACE.STG"
// gives "TRACKS\NAZ\ACE.BAK").
std::string backup_path(const std::string& path, Disk& disk = host_disk());

// True when `name` is that of a temporary file of the write path.
bool is_write_path_file(const std::string& name);

// True when `name` is that of a temporary file an earlier version of the
// program left (~RTxxxxx.TMP, x a hexadecimal digit, in any case): it may be
// the only copy of a setup.
bool is_older_leftover(const std::string& name);

// Where new bytes come from: a file, read to its end, or bytes in memory.
struct Source {
  std::string path;                  // a file's DOS path, or empty
  std::optional<std::string> bytes;  // the bytes themselves
  static Source file(std::string path) { return {std::move(path), {}}; }
  static Source of_bytes(std::string bytes) { return {{}, std::move(bytes)}; }
};

// The bytes of the file `path`, read to its end as a write reads a
// Source::file; empty when it cannot be opened or read to its end, with what
// failed in `error`.
std::optional<std::string> read_whole_file(Disk& disk, const std::string& path,
                                           host::Error* error);

// A file being written whole to replace `target`, from
// WriteRun::begin_file: its bytes go to stream(), then commit() puts them
// in place. Destroyed without commit(), it leaves `target` as it was and no
// temporary file.
class NewFile {
 public:
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  std::ostream& stream() { return *out_; }

  // Puts every byte on the disk, renames the file over `target` (which
  // keeps its permission bits) and puts the folder on the disk. kDone;
  // kWriteFailed or kStepFailed with the error number, `target` as it was;
  // kNotSynced, the file in place.
  Result commit();

 private:
  friend class WriteRun;
  NewFile(Disk& disk, std::string target, std::string temporary,
          std::unique_ptr<std::ostream> out);

  Disk& disk_;
  std::string target_;
  std::string temporary_;
  std::unique_ptr<std::ostream> out_;
};

// One run of a command that writes. A real run holds the interrupt
// signals (host::hold_interrupts) from its start: the command asks
// interrupted() between two setups and stops there, so the setup in hand is
// always finished or undone, and the command ends by the signal once its
// output is written (host::end_if_interrupted).
class WriteRun {
 public:
  explicit WriteRun(bool dry_run, Disk& disk = host_disk());
  ~WriteRun();
  WriteRun(const WriteRun&) = delete;
  WriteRun& operator=(const WriteRun&) = delete;

  bool dry_run() const { return dry_run_; }
  Disk& disk() { return disk_; }

  // Writes the bytes of `source` to `dest`, a name that must not exist yet,
  // in an existing folder. kDone; kSameFile, kSourceUnreadable, kExists,
  // kDangling (a link of that name that points nowhere), kNotAFile (a
  // directory, a device's name), kWrittenThisRun, kWriteFailed (no
  // permission there too),
  // kStepFailed. `origin` names the source in a later kWrittenThisRun.
  Result write_new(const Source& source, const std::string& dest,
                   const std::string& origin);

  // Replaces the existing writable file `dest` by the bytes of `source`,
  // keeping dest's bytes as its backup; an older backup is replaced (its
  // time in older_backup_time). A dest that is a symbolic link is replaced
  // by a plain file and the link becomes the backup, its target untouched.
  // kDone; kSameFile, kSourceUnreadable, kMissing, kNotAFile, kDangling,
  // kReadOnly, kIsBackup, kBackupNotWritable, kCaseTwin, kWrittenThisRun
  // (checked before anything is touched); kWriteFailed, kStepFailed,
  // kOnlyBackedUp.
  Result replace_keeping_backup(const Source& source, const std::string& dest,
                                const std::string& origin);

  // Exchanges the contents of the writable file `path` and its writable
  // backup; where `path` is missing and its backup is there, copies the
  // backup to a new `path` (brought_back), the backup staying. kDone;
  // kMissing (neither is there), kNotAFile, kDangling, kReadOnly, kIsBackup,
  // kNoBackup, kBackupNotWritable, kCaseTwin, kWrittenThisRun (checked
  // before anything is touched); kWriteFailed, kStepFailed,
  // kSwapUnfinished.
  Result restore(const std::string& path);

  // Begins a file that will replace `target` (or be created there) once
  // committed, with no backup: the -o file of a command. Null, with the
  // outcome in `refused` (kNotAFile, kReadOnly, kWriteFailed), when it cannot
  // be begun. In a dry run, always null with kDone.
  std::unique_ptr<NewFile> begin_file(const std::string& target,
                                      Result* refused);

  // True when an interrupt signal came since the run began.
  static bool interrupted();

  // Puts the folders that got new files on the disk. True when all were,
  // and all the run put there after a replacement; false with the error
  // number of the first that failed in `error`.
  bool finish(int* error);

 private:
  // True, with `result` telling of the first write, when this run has
  // written `dest` already.
  bool written_this_run(const std::string& dest, Result* result) const;
  void note_written(const std::string& dest, const std::string& origin);
  // What a dry run foresees of writing `source` to `dest`: true when the
  // real run would write it (then noted as written); otherwise false with
  // the outcome in `result`.
  bool foresee(const Source& source, const std::string& dest,
               const std::string& origin, Result* result);
  // Clears the folder of `path` of abandoned files of the write path and
  // finds its leftovers, once per run.
  void visit_folder(const std::string& path, Result* result);
  void finish_swap(const std::string& folder, const std::string& name,
                   Result* result);

  // Keeps the error number of a failed sync of a folder for finish().
  void note_synced(const host::Error& result);

  bool dry_run_;
  Disk& disk_;
  int sync_error_ = 0;
  std::set<std::string> folders_seen_;
  std::set<std::string> folders_to_sync_;
  std::map<std::string, std::string> written_;  // upper-cased path: origin
};

}  // namespace pathlib

#endif  // RIGPRINT_PATHLIB_WRITE_PATH_H_
