#include "pathlib/write_path.h"

#include <cerrno>
#include <istream>
#include <random>
#include <utility>

#include "host/host.h"
#include "strings/string_utils.h"

namespace pathlib {

namespace {

// How many temporary names are tried before giving up on finding a free one.
constexpr int kNameTries = 100;

// Every file of the write path is named .rigtool-, twelve hexadecimal
// digits, and .tmp; the file an unfinished swap leaves carries the name it
// is bound for: .rigtool-<digits>.<NAME>.swap. No setup, backup or
// description file has such a name.
const std::string kPrefix = ".rigtool-";
const std::string kScratch = ".tmp";
const std::string kSwap = ".swap";
constexpr std::size_t kDigits = 12;

// The folder part of `path` with its final backslash ("TRACKS\NAZ\"), or its
// drive ("C:") or nothing for a bare name.
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('\\');
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return std::string();
}

std::string name_of(const std::string& path) {
  return path.substr(folder_of(path).size());
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') ||
         (c >= 'a' && c <= 'f');
}

// True when `name` begins with the prefix and the digits.
bool has_prefix(const std::string& name) {
  if (name.size() < kPrefix.size() + kDigits ||
      name.compare(0, kPrefix.size(), kPrefix) != 0) {
    return false;
  }
  for (std::size_t i = 0; i < kDigits; ++i) {
    if (!is_hex(name[kPrefix.size() + i])) return false;
  }
  return true;
}

// The name the swap file `name` is bound for; empty when it is none.
std::string swap_target(const std::string& name) {
  const std::size_t start = kPrefix.size() + kDigits + 1;
  if (!has_prefix(name) || !ends_with(name, kSwap) ||
      name.size() <= start + kSwap.size() || name[start - 1] != '.') {
    return std::string();
  }
  return name.substr(start, name.size() - start - kSwap.size());
}

std::string random_digits() {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::uint64_t value = engine();
  std::string digits;
  for (std::size_t i = 0; i < kDigits; ++i, value >>= 4) {
    digits += kHex[value & 0xF];
  }
  return digits;
}

std::string scratch_name(const std::string& folder) {
  return folder + kPrefix + random_digits() + kScratch;
}

std::string swap_name(const std::string& folder, const std::string& bound) {
  return folder + kPrefix + random_digits() + "." + bound + kSwap;
}

// What is at a path, as far as these operations care.
enum class Kind { kNothing, kFile, kReadOnlyFile, kDangling, kOther };

Kind kind_of(Disk& disk, const std::string& path) {
  std::optional<host::Status> status = disk.status(path);
  if (!status) {
    // A link that points nowhere has no status but takes the name.
    return disk.stored_name(path) ? Kind::kDangling : Kind::kNothing;
  }
  if ((status->mode & host::kModeRegular) == 0) return Kind::kOther;
  return (status->mode & host::kModeWrite) ? Kind::kFile : Kind::kReadOnlyFile;
}

// `path` with its name spelled as the host stores it, when anything is there.
std::string as_stored(Disk& disk, const std::string& path) {
  std::optional<std::string> name = disk.stored_name(path);
  return name ? folder_of(path) + *name : path;
}

std::string folder_or_here(const std::string& folder) {
  return folder.empty() ? "." : folder;
}

Result failure(Outcome outcome, int error = 0) {
  Result result;
  result.outcome = outcome;
  result.error = error;
  return result;
}

// Copies the bytes of `in` to `out` until `in` ends or either fails.
void copy_bytes(std::istream& in, std::ostream& out) {
  char buffer[4096];
  while (in && out) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0) out.write(buffer, in.gcount());
  }
}

// True when the source can be opened and read to its end, as a write reads
// it; otherwise false with its error number in `error`.
bool readable(Disk& disk, const Source& source, int* error) {
  if (source.bytes) return true;
  host::Error failed;
  if (read_whole_file(disk, source.path, &failed)) return true;
  *error = failed.number;
  return false;
}

// A temporary file of the write path, open and locked while it lives.
struct Temporary {
  std::string path;
  std::unique_ptr<std::ostream> out;
};

// Writes the bytes of `source` to a new temporary file in `folder` named by
// `name_in` (scratch_name, or a swap name), gives it the permission bits of
// `model` when that is given, and puts it on the disk; it stays open and
// locked in `temp`. kDone; otherwise kSourceUnreadable or kWriteFailed,
// with the error number in `error` and nothing left behind.
Outcome write_temporary(Disk& disk, const Source& source,
                        const std::string& folder,
                        std::string (*name_in)(const std::string&,
                                               const std::string&),
                        const std::string& bound, const std::string* model,
                        Temporary* temp, int* error) {
  std::unique_ptr<std::istream> in;
  host::Error failed;
  if (!source.bytes) {
    in = disk.open_input(source.path, &failed);
    if (!in) {
      *error = failed.number;
      return Outcome::kSourceUnreadable;
    }
  }
  for (int i = 0; i < kNameTries && !temp->out; ++i) {
    temp->path = name_in(folder, bound);
    temp->out = disk.create_locked_output(temp->path, &failed);
    if (!temp->out && failed.number != EEXIST && failed.number != EAGAIN) {
      break;
    }
  }
  if (!temp->out) {
    *error = failed.number;
    return Outcome::kWriteFailed;
  }
  bool read = true;
  if (source.bytes) {
    temp->out->write(source.bytes->data(),
                     static_cast<std::streamsize>(source.bytes->size()));
  } else {
    copy_bytes(*in, *temp->out);
    read = in->eof() && !in->bad();
  }
  // What failed first, if anything: a write, a read of the source, or a
  // step that puts the file on the disk.
  failed = host::stream_error(*temp->out);
  const bool wrote = !failed.failed();
  if (wrote && !read) failed = host::stream_error(*in);
  if (wrote && read && model != nullptr) {
    failed = disk.copy_permissions(*temp->out, *model);
  }
  if (wrote && read && !failed.failed()) {
    failed = disk.sync_output(*temp->out);
  }
  *error = failed.number;
  if (read && !failed.failed()) return Outcome::kDone;
  temp->out.reset();
  disk.remove_file(temp->path);
  return wrote && !read ? Outcome::kSourceUnreadable : Outcome::kWriteFailed;
}

std::string scratch_in(const std::string& folder, const std::string&) {
  return scratch_name(folder);
}

// Drops a temporary file this run made and no longer needs.
void drop(Disk& disk, Temporary* temp) {
  temp->out.reset();
  if (!temp->path.empty()) disk.remove_file(temp->path);
  temp->path.clear();
}

// The second name of an existing file, locked while it lives: a hard link
// where the file system has them, else a copy of its bytes.
struct SecondName {
  Temporary copy;              // the copy, where there are no links
  std::shared_ptr<void> lock;  // the link's lock, when it could be taken
  std::string path;
};

// Gives the file `file` a second name in its folder (named by `name_in`
// with `bound`). True with it in `second`; false with the error number.
bool second_name(Disk& disk, const std::string& file,
                 std::string (*name_in)(const std::string&, const std::string&),
                 const std::string& bound, SecondName* second, int* error) {
  const std::string folder = folder_of(file);
  host::Error linked;
  for (int i = 0; i < kNameTries; ++i) {
    second->path = name_in(folder, bound);
    linked = disk.link_file(file, second->path);
    if (!linked.failed()) {
      // A second name of a symbolic link cannot be locked; it holds no
      // bytes, and a run that finds it removes it (remove_if_abandoned).
      second->lock = disk.lock_file(second->path);
      if (second->lock || disk.is_symbolic_link(second->path)) return true;
      // Another run took it for abandoned in the moment before the lock.
      disk.remove_file(second->path);
      continue;
    }
    if (linked.number != EEXIST) break;
  }
  if (linked.number != ENOTSUP) {
    *error = linked.number;
    second->path.clear();
    return false;
  }
  const Outcome copied =
      write_temporary(disk, Source::file(file), folder, name_in, bound, &file,
                      &second->copy, error);
  second->path = second->copy.path;
  if (copied == Outcome::kDone) return true;
  second->path.clear();
  return false;
}

void drop(Disk& disk, SecondName* second) {
  second->copy.out.reset();
  second->lock.reset();
  if (!second->path.empty()) disk.remove_file(second->path);
  second->path.clear();
}

// The checks that a file to be replaced or restored, and its backup, pass
// before anything is touched, for a file that is there: kDone, with `path`
// as stored in `file` and its backup's path in `result.backup`; otherwise
// the outcome that refuses it. A missing backup is refused only when
// `need_backup` is set.
Result check_file_and_backup(Disk& disk, const std::string& path,
                             bool need_backup, std::string* file) {
  switch (kind_of(disk, path)) {
    case Kind::kNothing: return failure(Outcome::kMissing);
    case Kind::kDangling: return failure(Outcome::kDangling);
    case Kind::kOther: return failure(Outcome::kNotAFile);
    case Kind::kReadOnlyFile: return failure(Outcome::kReadOnly);
    case Kind::kFile: break;
  }
  *file = as_stored(disk, path);
  Result result;
  result.backup = backup_path(*file, disk);
  if (strings::upper_case(name_of(result.backup)) ==
          strings::upper_case(name_of(*file)) ||
      disk.same_file(result.backup, *file)) {
    result.outcome = Outcome::kIsBackup;
    return result;
  }
  // A name another entry has in other case would be found as that entry.
  if (disk.has_case_twin(*file) || disk.has_case_twin(result.backup)) {
    result.outcome = Outcome::kCaseTwin;
    return result;
  }
  switch (kind_of(disk, result.backup)) {
    case Kind::kNothing:
      if (need_backup) result.outcome = Outcome::kNoBackup;
      break;
    case Kind::kFile:
      result.older_backup_time = disk.modified_time(result.backup);
      break;
    case Kind::kReadOnlyFile:
    case Kind::kDangling:
    case Kind::kOther: result.outcome = Outcome::kBackupNotWritable; break;
  }
  return result;
}

// kWriteFailed with EACCES when the run could not create and rename files
// in the folder of `path`; kDone otherwise. What a dry run foresees of it.
Outcome folder_writable(Disk& disk, const std::string& path, int* error) {
  const std::string folder = folder_or_here(folder_of(path));
  std::optional<host::Status> status = disk.status(folder);
  if (!status || (status->mode & host::kModeDirectory) == 0) {
    *error = ENOENT;
    return Outcome::kWriteFailed;
  }
  if (!disk.may_write(folder)) {
    *error = EACCES;
    return Outcome::kWriteFailed;
  }
  return Outcome::kDone;
}

}  // namespace

std::string backup_path(const std::string& path, Disk& disk) {
  std::string name = name_of(path);
  std::size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  return as_stored(disk, folder_of(path) + strings::upper_case(base) + ".BAK");
}

std::optional<std::string> read_whole_file(Disk& disk, const std::string& path,
                                           host::Error* error) {
  std::unique_ptr<std::istream> in = disk.open_input(path, error);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in->gcount()));
    if (!*in) break;
  }
  if (in->bad()) {
    *error = host::stream_error(*in);
    return std::nullopt;
  }
  return bytes;
}

bool is_write_path_file(const std::string& name) {
  return has_prefix(name) &&
         ((name.size() == kPrefix.size() + kDigits + kScratch.size() &&
           ends_with(name, kScratch)) ||
          !swap_target(name).empty());
}

bool is_older_leftover(const std::string& name) {
  if (name.size() != 12 || strings::upper_case(name.substr(0, 3)) != "~RT" ||
      strings::upper_case(name.substr(8)) != ".TMP") {
    return false;
  }
  for (std::size_t i = 3; i < 8; ++i) {
    if (!is_hex(name[i])) return false;
  }
  return true;
}

NewFile::NewFile(Disk& disk, std::string target, std::string temporary,
                 std::unique_ptr<std::ostream> out)
    : disk_(disk),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      out_(std::move(out)) {}

NewFile::~NewFile() {
  if (temporary_.empty()) return;
  out_.reset();
  disk_.remove_file(temporary_);
}

Result NewFile::commit() {
  Result result;
  const bool existed = disk_.status(target_).has_value();
  host::Error failed;
  if (existed) failed = disk_.copy_permissions(*out_, target_);
  if (!failed.failed()) failed = disk_.sync_output(*out_);
  if (failed.failed()) {
    result.outcome = Outcome::kWriteFailed;
  } else {
    failed = disk_.replace_file(temporary_, target_);
    if (failed.failed()) result.outcome = Outcome::kStepFailed;
  }
  if (!failed.failed()) {
    temporary_.clear();
    const host::Error synced =
        disk_.sync_folder(folder_or_here(folder_of(target_)));
    if (synced.failed()) {
      result.outcome = Outcome::kNotSynced;
      result.error = synced.number;
    }
    out_.reset();
    return result;
  }
  result.error = failed.number;
  out_.reset();
  disk_.remove_file(temporary_);
  temporary_.clear();
  return result;
}

WriteRun::WriteRun(bool dry_run, Disk& disk) : dry_run_(dry_run), disk_(disk) {
  if (!dry_run_) host::hold_interrupts();
}

WriteRun::~WriteRun() = default;

bool WriteRun::interrupted() { return host::held_interrupt() != 0; }

bool WriteRun::written_this_run(const std::string& dest, Result* result) const {
  auto it = written_.find(strings::upper_case(dest));
  if (it == written_.end()) return false;
  result->outcome = Outcome::kWrittenThisRun;
  result->first = it->second;
  return true;
}

void WriteRun::note_written(const std::string& dest,
                            const std::string& origin) {
  written_.emplace(strings::upper_case(dest), origin);
}

void WriteRun::visit_folder(const std::string& path, Result* result) {
  const std::string folder = folder_of(path);
  if (!folders_seen_.insert(strings::upper_case(folder)).second) return;
  std::vector<std::string> names;
  disk_.enumerate(folder_or_here(folder), [&names](const std::string& name) {
    if (is_older_leftover(name) || is_write_path_file(name)) {
      names.push_back(name);
    }
    return true;
  });
  for (const std::string& name : names) {
    if (is_older_leftover(name)) {
      result->leftovers.push_back(
          {Leftover::Kind::kOlderVersion, folder + name, std::string()});
    } else if (dry_run_) {
      continue;
    } else if (!swap_target(name).empty()) {
      finish_swap(folder, name, result);
    } else {
      disk_.remove_if_abandoned(folder + name);
    }
  }
}

void WriteRun::finish_swap(const std::string& folder, const std::string& name,
                           Result* result) {
  const std::string path = folder + name;
  const std::string bound = swap_target(name);
  // Null while its writer lives (or for a link to a link, which holds no
  // bytes of its own and is left).
  std::shared_ptr<void> lock = disk_.lock_file(path);
  if (!lock) return;
  if (kind_of(disk_, folder + bound) == Kind::kNothing) {
    const bool moved = !disk_.rename_file(path, folder + bound).failed();
    lock.reset();
    if (moved) note_synced(disk_.sync_folder(folder_or_here(folder)));
    result->leftovers.push_back(
        {moved ? Leftover::Kind::kSwapFinished : Leftover::Kind::kSwapStranded,
         moved ? folder + bound : path, folder + bound});
    return;
  }
  // The backup is still there: the swap ended before its first rename, and
  // this file is a second name of the setup, or a copy of it, whole or cut
  // short. Anything else is kept.
  const std::size_t dot = bound.rfind('.');
  const std::string setup =
      folder + (dot == std::string::npos ? bound : bound.substr(0, dot)) +
      ".STG";
  host::Error unread;
  std::optional<std::string> mine = read_whole_file(disk_, path, &unread);
  std::optional<std::string> theirs = read_whole_file(disk_, setup, &unread);
  lock.reset();
  if (mine && theirs && theirs->compare(0, mine->size(), *mine) == 0) {
    disk_.remove_file(path);
  } else {
    result->leftovers.push_back(
        {Leftover::Kind::kSwapStranded, path, folder + bound});
  }
}

Result WriteRun::write_new(const Source& source, const std::string& dest,
                           const std::string& origin) {
  Result result;
  if (!source.bytes &&
      (source.path == dest || disk_.same_file(source.path, dest))) {
    return failure(Outcome::kSameFile);
  }
  if (written_this_run(dest, &result)) return result;
  // The folder first: a swap cut short there is finished before anything
  // is looked at.
  visit_folder(dest, &result);
  Outcome refused = Outcome::kDone;
  switch (kind_of(disk_, dest)) {
    case Kind::kNothing: break;
    case Kind::kFile:
    case Kind::kReadOnlyFile: refused = Outcome::kExists; break;
    case Kind::kDangling: refused = Outcome::kDangling; break;
    case Kind::kOther: refused = Outcome::kNotAFile; break;
  }
  if (refused != Outcome::kDone) {
    result.outcome = refused;
    return result;
  }
  if (dry_run_) {
    foresee(source, dest, origin, &result);
    return result;
  }

  Temporary temp;
  result.outcome =
      write_temporary(disk_, source, folder_of(dest), scratch_in, std::string(),
                      nullptr, &temp, &result.error);
  if (result.outcome != Outcome::kDone) return result;
  if (const host::Error renamed = disk_.rename_file(temp.path, dest);
      renamed.failed()) {
    result.error = renamed.number;
    drop(disk_, &temp);
    // Something took the name since it was looked at.
    result.outcome =
        result.error == EEXIST ? Outcome::kExists : Outcome::kStepFailed;
    return result;
  }
  temp.out.reset();
  note_written(dest, origin);
  folders_to_sync_.insert(folder_or_here(folder_of(dest)));
  return result;
}

Result WriteRun::replace_keeping_backup(const Source& source,
                                        const std::string& dest,
                                        const std::string& origin) {
  if (!source.bytes &&
      (source.path == dest || disk_.same_file(source.path, dest))) {
    return failure(Outcome::kSameFile);
  }
  Result result;
  if (written_this_run(dest, &result)) return result;
  // The folder first: a swap cut short there is finished before the file
  // and its backup are looked at.
  Result visit;
  visit_folder(dest, &visit);
  std::string file;
  result = check_file_and_backup(disk_, dest, false, &file);
  result.leftovers = std::move(visit.leftovers);
  if (result.outcome != Outcome::kDone) return result;
  if (written_this_run(result.backup, &result)) return result;
  if (dry_run_) {
    if (foresee(source, file, origin, &result)) {
      note_written(result.backup, origin);
    }
    return result;
  }

  // 1. The new bytes, whole, on the disk under a temporary name.
  Temporary fresh;
  result.outcome = write_temporary(disk_, source, folder_of(file), scratch_in,
                                   std::string(), &file, &fresh, &result.error);
  if (result.outcome != Outcome::kDone) return result;
  // 2. The old file under a second name, 3. which becomes the backup.
  SecondName old;
  bool backed_up =
      second_name(disk_, file, scratch_in, std::string(), &old, &result.error);
  if (backed_up) {
    result.error = disk_.replace_file(old.path, result.backup).number;
    backed_up = result.error == 0;
  }
  if (!backed_up) {
    drop(disk_, &old);
    drop(disk_, &fresh);
    result.outcome = result.error == ENOSPC || result.error == EFBIG
                         ? Outcome::kWriteFailed
                         : Outcome::kStepFailed;
    return result;
  }
  // Its name gone, the second name needs its lock no more; held, it would
  // keep Windows from replacing the file's other name.
  old.path.clear();
  old.lock.reset();
  old.copy.out.reset();
  // 4. The new bytes take the file's name.
  if (const host::Error replaced = disk_.replace_file(fresh.path, file);
      replaced.failed()) {
    result.error = replaced.number;
    drop(disk_, &fresh);
    result.outcome = Outcome::kOnlyBackedUp;
    return result;
  }
  fresh.path.clear();
  note_written(file, origin);
  note_written(result.backup, origin);
  const std::string folder = folder_or_here(folder_of(file));
  note_synced(disk_.sync_folder(folder));
  return result;
}

Result WriteRun::restore(const std::string& path) {
  // The folder first: a swap cut short there is finished before the file
  // and its backup are looked at.
  Result visit;
  visit_folder(path, &visit);
  std::string file;
  Result result = check_file_and_backup(disk_, path, true, &file);
  result.leftovers = std::move(visit.leftovers);
  if (result.outcome == Outcome::kMissing) {
    // No setup, but its backup: brought back as a new file.
    const std::string backup = backup_path(path, disk_);
    if (kind_of(disk_, backup) == Kind::kNothing) return result;
    std::vector<Leftover> leftovers = std::move(result.leftovers);
    result = write_new(Source::file(backup), path, backup);
    result.leftovers = std::move(leftovers);
    result.backup = backup;
    result.brought_back = result.outcome == Outcome::kDone;
    return result;
  }
  if (result.outcome != Outcome::kDone) return result;
  if (written_this_run(file, &result)) return result;
  note_written(file, file);
  note_written(result.backup, file);
  if (dry_run_) {
    // A restore writes no bytes: where the folder may not be written, its
    // first rename fails.
    if (folder_writable(disk_, file, &result.error) != Outcome::kDone) {
      result.outcome = Outcome::kStepFailed;
    }
    return result;
  }

  const std::string folder = folder_or_here(folder_of(file));
  const host::Error exchanged = disk_.exchange_files(file, result.backup);
  if (!exchanged.failed()) {
    note_synced(disk_.sync_folder(folder));
    return result;
  }
  if (exchanged.number != ENOTSUP) {
    result.error = exchanged.number;
    result.outcome = Outcome::kStepFailed;
    return result;
  }
  // Without an exchange: the file's bytes under a second name bound for the
  // backup's, the backup over the file, then the second name becomes the
  // backup. Killed between the last two, the next run into the folder
  // finishes it (finish_swap).
  // The file's bytes go to a copy of their own rather than a second name:
  // its lock must last until it has the backup's name, and held on a
  // second name it would keep Windows from replacing the file.
  Temporary old;
  const Outcome copied =
      write_temporary(disk_, Source::file(file), folder_of(file), swap_name,
                      name_of(result.backup), &file, &old, &result.error);
  if (copied != Outcome::kDone) {
    result.outcome =
        copied == Outcome::kSourceUnreadable ? Outcome::kStepFailed : copied;
    return result;
  }
  if (const host::Error replaced = disk_.replace_file(result.backup, file);
      replaced.failed()) {
    result.error = replaced.number;
    drop(disk_, &old);
    result.outcome = Outcome::kStepFailed;
    return result;
  }
  if (const host::Error renamed = disk_.rename_file(old.path, result.backup);
      renamed.failed()) {
    result.error = renamed.number;
    result.outcome = Outcome::kSwapUnfinished;
    result.leftovers.push_back(
        {Leftover::Kind::kSwapStranded, old.path, result.backup});
    return result;
  }
  old.out.reset();
  note_synced(disk_.sync_folder(folder));
  return result;
}

std::unique_ptr<NewFile> WriteRun::begin_file(const std::string& target,
                                              Result* refused) {
  *refused = Result();
  switch (kind_of(disk_, target)) {
    case Kind::kNothing:
    case Kind::kFile: break;
    case Kind::kReadOnlyFile: refused->outcome = Outcome::kReadOnly; break;
    case Kind::kDangling: refused->outcome = Outcome::kDangling; break;
    case Kind::kOther: refused->outcome = Outcome::kNotAFile; break;
  }
  if (refused->outcome != Outcome::kDone) return nullptr;
  if (dry_run_) return nullptr;
  visit_folder(target, refused);
  const std::string folder = folder_of(target);
  std::unique_ptr<std::ostream> out;
  std::string temporary;
  host::Error failed;
  for (int i = 0; i < kNameTries && !out; ++i) {
    temporary = scratch_name(folder);
    out = disk_.create_locked_output(temporary, &failed);
    if (!out && failed.number != EEXIST && failed.number != EAGAIN) break;
  }
  if (!out) {
    refused->outcome = Outcome::kWriteFailed;
    refused->error = failed.number;
    return nullptr;
  }
  return std::unique_ptr<NewFile>(
      new NewFile(disk_, target, temporary, std::move(out)));
}

bool WriteRun::foresee(const Source& source, const std::string& dest,
                       const std::string& origin, Result* result) {
  if (!readable(disk_, source, &result->error)) {
    result->outcome = Outcome::kSourceUnreadable;
    return false;
  }
  result->outcome = folder_writable(disk_, dest, &result->error);
  if (result->outcome != Outcome::kDone) return false;
  note_written(dest, origin);
  return true;
}

void WriteRun::note_synced(const host::Error& result) {
  if (result.failed() && sync_error_ == 0) sync_error_ = result.number;
}

bool WriteRun::finish(int* error) {
  for (const std::string& folder : folders_to_sync_) {
    note_synced(disk_.sync_folder(folder));
  }
  folders_to_sync_.clear();
  *error = sync_error_;
  return sync_error_ == 0;
}

}  // namespace pathlib
