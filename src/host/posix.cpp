// The host layer on POSIX: drive C: is the host root, the current directory
// is the process's working directory, and every DOS path is turned into a
// host path by a case-ignoring lookup, one component at a time. A '/' in a
// DOS path separates like '\' (no POSIX name can hold it), and NUL, with or
// without an extension, is the null device in every existing directory, as
// on DOS, save where an entry of that name exists: a POSIX folder may hold
// a real "nul.stg", and that is the file. Other drive letters exist only
// when a test maps them.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ios>
#include <iostream>
#include <map>
#include <streambuf>

#include "host/directory_cache.h"
#include "host/dos_input.h"
#include "host/dos_output.h"
#include "host/host.h"
#include "host/host_internal.h"
#include "host/test_seams.h"
#include "strings/string_utils.h"

namespace host {
namespace {

constexpr int kDriveC = 2;

// Drives other than C: exist only where a test has mapped them to host
// folders (test_seams.h): both the folder and the drive's current directory
// there are absolute host paths without a trailing '/'.
using seams::MappedDrive;

// The current drive: C:, or a drive a test mapped and selected.
int current_drive_number() {
  const int mapped = seams::current_mapped_drive();
  return mapped >= 0 ? mapped : kDriveC;
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool is_directory(const std::string& host_path) {
  struct stat st;
  return stat(host_path.empty() ? "." : host_path.c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

// The first entry of `dir`, in readdir order, whose name equals `name`
// without case; empty when there is none or `dir` cannot be read.
std::string scan_for(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return std::string();
  std::string found;
  while (dirent* entry = readdir(d)) {
    if (same_ignoring_case(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// A file time as the time since 1970; seconds are held within about 285
// years of 1970 so that the count of nanoseconds fits.
Moment moment(const struct timespec& t) {
  constexpr long long kLimit = 9000000000LL;
  long long seconds = std::clamp<long long>(t.tv_sec, -kLimit, kLimit);
  return std::chrono::seconds(seconds) + std::chrono::nanoseconds(t.tv_nsec);
}

DirectoryStamp stamp_of(const struct stat& st) {
  DirectoryStamp stamp;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.changed = moment(st.st_ctim);
  stamp.modified = moment(st.st_mtim);
  stamp.size = st.st_size;
  return stamp;
}

// The time by the clock that file systems stamp from; the earliest time
// there is when it cannot be read, so that nothing counts as settled.
Moment now() {
  struct timespec t;
  if (clock_gettime(CLOCK_REALTIME, &t) != 0) return Moment::min();
  return moment(t) + seams::clock_ahead();
}

DirectoryCache& directory_cache() {
  static DirectoryCache cache(now);
  return cache;
}

// The folder part of the host path `path` ("" for a bare name) and its
// last name.
std::string parent_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string last_name_of(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// A change this process makes to one directory's entries, so that the
// directory cache keeps its names true instead of reading the directory
// again: made before the change (it takes the directory's stamp), told of
// the change once it succeeded.
class DirectoryEdit {
 public:
  // For a change in the directory that holds the host path `path`.
  explicit DirectoryEdit(const std::string& path) : dir_(parent_of(path)) {
    const int saved = errno;
    struct stat st;
    if (stat(dir_.empty() ? "." : dir_.c_str(), &st) == 0)
      before_ = stamp_of(st);
    errno = saved;
  }

  // The change succeeded: `removed` is gone from it, `added` is there (host
  // paths of its entries, or empty).
  void done(const std::string& removed, const std::string& added) {
    if (!before_) return;
    const int saved = errno;
    struct stat st;
    if (stat(dir_.empty() ? "." : dir_.c_str(), &st) != 0) {
      directory_cache().forget(*before_);
    } else {
      directory_cache().changed(dir_, *before_, stamp_of(st),
                                removed.empty() ? "" : last_name_of(removed),
                                added.empty() ? "" : last_name_of(added));
    }
    errno = saved;
  }

 private:
  std::string dir_;
  std::optional<DirectoryStamp> before_;
};

// A rename from the host path `from` to the host path `to`, as a change of
// their directories (DirectoryEdit): made before the rename, told of it
// once it succeeded.
class EntryMove {
 public:
  EntryMove(const std::string& from, const std::string& to)
      : from_(from), to_(to), source_(from) {
    if (parent_of(from) != parent_of(to)) target_.emplace(to);
  }

  // The rename succeeded: no error. A rename onto the file itself, or onto
  // another name of it, succeeds and renames nothing: then the old name is
  // still there.
  Error done() {
    const int saved = errno;
    struct stat st;
    const std::string removed = lstat(from_.c_str(), &st) == 0 ? "" : from_;
    errno = saved;
    if (target_) {
      source_.done(removed, "");
      target_->done("", to_);
    } else {
      source_.done(removed, to_);
    }
    return Error();
  }

 private:
  std::string from_;
  std::string to_;
  DirectoryEdit source_;
  std::optional<DirectoryEdit> target_;
};

// Reads the names of the directory `dir` in readdir order.
bool read_names(const std::string& dir, DirectoryNames& names) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return false;
  bool whole = true;
  while (dirent* entry = readdir(d)) {
    whole = names.add(entry->d_name);
    if (!whole) break;
  }
  closedir(d);
  return whole;
}

// Puts the error number back as it was when the keeper goes out of scope.
class ErrnoKeeper {
 public:
  ErrnoKeeper() : saved_(errno) {}
  ~ErrnoKeeper() { errno = saved_; }
  ErrnoKeeper(const ErrnoKeeper&) = delete;
  ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;

 private:
  int saved_;
};

// The entry of `dir` that stands for the DOS name `name`: the exact name
// when there is one, else the first entry in readdir order that matches
// without case, else `name` as written. In a directory whose names are
// remembered, the names answer for a stat of the directory; otherwise an
// lstat answers for the exact name, and the directory is read only when
// that fails. In a directory that has changed since its names were read
// and is changing still, the entry the names give is confirmed with an
// lstat (after the exact name), and the directory is read again only when
// that entry is gone or the name is not there: so a directory that
// something keeps touching is not read again for every name. (A new entry
// that matches without case but comes before the confirmed one in readdir
// order is then not seen, as if it had come a moment later.)
//
// `known`, when given, is the stamp of `dir` the caller has just taken, so
// that no stat is needed; `seen`, when given, receives the stamp of `dir`
// the lookup took or was given (none when an lstat answered).
std::string look_up(const std::string& dir, const std::string& name,
                    const DirectoryStamp* known = nullptr,
                    std::optional<DirectoryStamp>* seen = nullptr) {
  // The probes below fail as a matter of course (an exact name that is not
  // there); their error numbers are not the caller's.
  ErrnoKeeper keep_errno;
  std::string exact = join(dir, name);
  const char* host_dir = dir.empty() ? "." : dir.c_str();
  DirectoryCache& cache = directory_cache();
  const DirectoryCache::Reader read = [&dir](DirectoryNames& names) {
    return read_names(dir, names);
  };
  struct stat st;
  bool exact_tried = false;
  if (known == nullptr && !cache.knows(dir)) {
    if (lstat(exact.c_str(), &st) == 0) return exact;
    exact_tried = true;
  }
  DirectoryStamp stamp;
  if (known != nullptr) {
    stamp = *known;
  } else {
    if (stat(host_dir, &st) != 0 || !S_ISDIR(st.st_mode)) return exact;
    stamp = stamp_of(st);
  }
  if (seen != nullptr) *seen = stamp;
  DirectoryCache::Names names = cache.names(dir, stamp, read);
  if (names.names != nullptr && !names.current) {
    if (!exact_tried && lstat(exact.c_str(), &st) == 0) return exact;
    std::string found = names.names->find(name);
    if (!found.empty() && found != name &&
        lstat(join(dir, found).c_str(), &st) == 0) {
      return join(dir, found);
    }
    names = cache.read_again(dir, stamp, read);
  }
  std::string found =
      names.names ? names.names->find(name) : scan_for(dir, name);
  return found.empty() ? exact : join(dir, found);
}

// Opens the directory `name` below the open directory `at` (AT_FDCWD: the
// working directory) for status calls only, not through a link; -1 when it
// cannot be opened so.
int open_directory(int at, const char* name, bool follow) {
#ifdef O_PATH
  const int kind = O_PATH;
#else
  const int kind = O_RDONLY;
#endif
  return openat(at, name,
                kind | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
}

// The status of the host base `base` of a path: the working directory
// (empty) or an absolute path, by that path. The working directory is
// taken as it is now, without a path to walk where the host can.
int stat_base(const std::string& base, struct stat* st) {
#ifdef AT_EMPTY_PATH
  if (base.empty()) return fstatat(AT_FDCWD, "", st, AT_EMPTY_PATH);
#endif
  return stat(base.empty() ? "." : base.c_str(), st);
}

// Folders that lookups have gone through, each with every directory on the
// way from the base of its path (the working directory, the root or a
// mapped drive's folder) held open and stamped as it was when the folder
// was found. The stamps had settled then, so while none of them has
// changed, no entry on the way has: each name still gives the entry it
// gave, and the folder is found again with a stat of the base and an fstat
// of each directory below it, which walks no path, instead of a stat and a
// lookup per component. A folder
// through a link or through "." or ".." is not kept. The most recently
// used kFolders are kept; a change of the working directory or of a
// drive's mapping forgets them all.
class FoundFolders {
 public:
  FoundFolders() = default;
  FoundFolders(const FoundFolders&) = delete;
  FoundFolders& operator=(const FoundFolders&) = delete;
  ~FoundFolders() { forget_all(); }

  // The host path of the DOS folder text `dos` below the host base `base`,
  // when it is kept and no directory on its way has changed; `stamp` then
  // receives the folder's own stamp. Empty otherwise; a kept folder that
  // changed is forgotten.
  std::optional<std::string> find(const std::string& base,
                                  const std::string& dos,
                                  DirectoryStamp* stamp) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      Folder& folder = **it;
      if (folder.base != base || folder.dos != dos) continue;
      for (std::size_t i = 0; i < folder.fds.size(); ++i) {
        // The base by its path: the working directory may have changed,
        // and a base path may now lead elsewhere.
        struct stat st;
        const int got =
            i == 0 ? stat_base(base, &st) : fstat(folder.fds[i], &st);
        if (got != 0 || !(stamp_of(st) == folder.stamps[i])) {
          kept_.erase(it);
          return std::nullopt;
        }
      }
      folder.last_used = ++uses_;
      *stamp = folder.stamps.back();
      return folder.host;
    }
    return std::nullopt;
  }

  // Keeps the DOS folder text `dos` below `base`, just found as the host
  // path `host` through the entries `names` below the base (as stored),
  // when every directory on the way can be held and has settled.
  void remember(const std::string& base, const std::string& dos,
                const std::string& host,
                const std::vector<std::string>& names) {
    if (names.empty() || names.size() > kDepth) return;
    auto folder = std::make_unique<Folder>();
    folder->base = base;
    folder->dos = dos;
    folder->host = host;
    int at = open_directory(AT_FDCWD, base.empty() ? "." : base.c_str(), true);
    if (at < 0) return;
    folder->fds.push_back(at);
    for (const std::string& name : names) {
      at = open_directory(at, name.c_str(), false);
      if (at < 0) return;
      folder->fds.push_back(at);
    }
    // Taken after every directory was opened: a stamp that has settled
    // shows no change since before the lookup that found the folder.
    const Moment time = now();
    for (int fd : folder->fds) {
      struct stat st;
      if (fstat(fd, &st) != 0) return;
      folder->stamps.push_back(stamp_of(st));
      if (!has_settled(folder->stamps.back().changed, time)) return;
    }
    folder->last_used = ++uses_;
    if (kept_.size() >= kFolders) {
      kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                   [](const auto& a, const auto& b) {
                                     return a->last_used < b->last_used;
                                   }));
    }
    kept_.push_back(std::move(folder));
  }

  void forget_all() { kept_.clear(); }

 private:
  static constexpr std::size_t kFolders = 8;
  static constexpr std::size_t kDepth = 16;

  struct Folder {
    std::string base;
    std::string dos;
    std::string host;
    std::vector<int> fds;  // the base, then each directory below it
    std::vector<DirectoryStamp> stamps;
    std::uint64_t last_used = 0;

    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
      for (int fd : fds) close(fd);
    }
  };

  std::vector<std::unique_ptr<Folder>> kept_;
  std::uint64_t uses_ = 0;
};

FoundFolders& found_folders() {
  static FoundFolders folders;
  return folders;
}

// NUL, with or without an extension, names the null device, as on DOS.
bool is_null_device_name(const std::string& name) {
  return same_ignoring_case(name.substr(0, name.find('.')), "NUL");
}

// True when there is an entry at the host path `host_path` (a dangling
// link is one). The error number stays as it was.
bool entry_exists(const std::string& host_path) {
  ErrnoKeeper keep_errno;
  struct stat st;
  return lstat(host_path.c_str(), &st) == 0;
}

// A DOS path turned into a host path.
struct HostPath {
  int drive = kDriveC;
  std::string path;     // "." for the working directory itself
  std::string name;     // the last component as found on the host
  bool device = false;  // the null device "NUL"
};

// Translates a DOS path; empty (errno ENOENT) for a network path, a drive
// that does not exist, or "NUL" in a directory that does not exist. NUL is
// the device only where no entry of that name exists: a real "nul.stg"
// (in any case) is that file.
std::optional<HostPath> translate(const std::string& dos) {
  HostPath result;
  std::string rest = dos;
  result.drive = drive_of(dos, current_drive_number());
  if (result.drive < 0) {
    errno = ENOENT;
    return std::nullopt;
  }
  if (dos.size() >= 2 && dos[1] == ':') rest = dos.substr(2);
  std::string base;
  if (result.drive == kDriveC) {
    base = !rest.empty() && is_separator(rest[0]) ? "/" : "";
  } else {
    const MappedDrive* mapped = seams::mapped_drive(result.drive);
    if (mapped == nullptr) {
      errno = ENOENT;
      return std::nullopt;
    }
    base =
        !rest.empty() && is_separator(rest[0]) ? mapped->root : mapped->current;
  }

  std::string path = base;
  std::string parent = base;
  // The folder part of the path, up to its last separator. It may be kept
  // in found_folders when there is a name after it and no "." or ".." in
  // it.
  std::size_t folder_end = rest.size();
  while (folder_end > 0 && !is_separator(rest[folder_end - 1])) --folder_end;
  const std::string folder = rest.substr(0, folder_end);
  bool keepable = folder_end > 0 && folder_end < rest.size();
  DirectoryStamp folder_stamp;
  std::optional<std::string> found_folder;
  if (keepable) {
    found_folder = found_folders().find(base, folder, &folder_stamp);
  }
  if (found_folder) {
    parent = *found_folder;
    path = look_up(parent, rest.substr(folder_end), &folder_stamp);
    result.name = path.substr(path.find_last_of('/') + 1);
  } else {
    std::vector<std::string> names;  // of the folders on the way, as found
    bool settled = true;             // every stamp the lookups took had settled
    std::string component;
    std::size_t start = 0;
    while (start <= rest.size()) {
      std::size_t end = start;
      while (end < rest.size() && !is_separator(rest[end])) ++end;
      component = rest.substr(start, end - start);
      const bool in_folder = start < folder_end;
      start = end + 1;
      if (component.empty()) continue;
      parent = path;
      if (component == "." || component == "..") {
        if (in_folder) keepable = false;
        path = join(path, component);
      } else {
        std::optional<DirectoryStamp> seen;
        path = look_up(path, component, nullptr, &seen);
        if (seen && !has_settled(seen->changed, now())) settled = false;
        if (in_folder) names.push_back(path.substr(path.find_last_of('/') + 1));
      }
      result.name = path.substr(path.find_last_of('/') + 1);
    }
    if (keepable && settled && !names.empty()) {
      found_folders().remember(base, folder, parent, names);
    }
  }
  bool ends_in_separator = !rest.empty() && is_separator(rest.back());
  if (!ends_in_separator && is_null_device_name(result.name) &&
      !entry_exists(path)) {
    if (!is_directory(parent)) {
      errno = ENOENT;
      return std::nullopt;
    }
    result.path = "/dev/null";
    result.device = true;
    return result;
  }
  if (ends_in_separator && !result.name.empty()) path += '/';
  result.path = path.empty() ? "." : path;
  return result;
}

// The host path that the DOS path `dos` names when every one of its
// components is there on the host in exactly the spelling written: its
// separators turned into '/'. Empty when the lookup may give another path
// whatever is there: on a drive other than C:, for a network path, and for
// a path that ends in a name of the null device.
std::optional<std::string> as_written(const std::string& dos) {
  if (drive_of(dos, current_drive_number()) != kDriveC) return std::nullopt;
  std::string path = dos.size() >= 2 && dos[1] == ':' ? dos.substr(2) : dos;
  if (path.empty()) return std::nullopt;
  std::size_t last = path.size();
  while (last > 0 && !is_separator(path[last - 1])) --last;
  if (last < path.size() && is_null_device_name(path.substr(last))) {
    return std::nullopt;
  }
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// The DOS folder (the text up to the last separator) of the last path whose
// folder the lookup found spelled otherwise than written, or empty. A path
// in that folder is looked up at once rather than tried as written first,
// which would fail. This only saves calls: the lookup gives the same path
// either way.
std::string& folder_spelled_otherwise() {
  static std::string folder;
  return folder;
}

// The length of the folder part of `path`, up to and with its last
// separator ('\\' or '/').
std::size_t folder_length(const std::string& path) {
  std::size_t last = path.size();
  while (last > 0 && !is_separator(path[last - 1])) --last;
  return last;
}

// True when the path `dos`, whose text as written is `written`, is worth
// trying as written (see folder_spelled_otherwise).
bool worth_trying(const std::string& dos,
                  const std::optional<std::string>& written) {
  if (!written) return false;
  const std::string& otherwise = folder_spelled_otherwise();
  return otherwise.empty() || folder_length(dos) != otherwise.size() ||
         dos.compare(0, otherwise.size(), otherwise) != 0;
}

// Notes whether the lookup found the folder of the path `dos` (`written` as
// written) spelled as written: `found` is the host path it gave.
void note_spelling(const std::string& dos,
                   const std::optional<std::string>& written,
                   const std::string& found) {
  const std::size_t length = written ? folder_length(*written) : 0;
  if (written && found.size() >= length &&
      found.compare(0, length, *written, 0, length) == 0) {
    folder_spelled_otherwise().clear();
  } else {
    folder_spelled_otherwise() = dos.substr(0, folder_length(dos));
  }
}

std::optional<struct stat> host_stat(const HostPath& path) {
  struct stat st;
  if (stat(path.path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

bool write_protected(const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Opens without blocking, so that a FIFO does not wait for a writer or a
// reader; keep_if switches what it keeps back to blocking reads and writes.
int open_now(const std::string& path, int flags) {
  return open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
}

// Closes `fd` (when open) and fails with the error number `error`.
int refuse(int fd, int error) {
  if (fd >= 0) close(fd);
  errno = error;
  return -1;
}

// Keeps `fd`, opened by open_now with the status flags `flags`, only when
// fstat shows one of the kinds `accept` takes; otherwise closes it and gives
// -1 with EACCES. What it keeps reads and writes blocking: a regular file
// does whatever its non-blocking flag says, so only another kind (a
// character device) needs the flags set back.
int keep_if(int fd, int flags, bool (*accept)(const struct stat&)) {
  struct stat st;
  if (fstat(fd, &st) != 0) return refuse(fd, errno);
  if (!accept(st)) return refuse(fd, EACCES);
  if (!S_ISREG(st.st_mode)) fcntl(fd, F_SETFL, flags & O_APPEND);
  return fd;
}

// Reads a file descriptor.
class InputBuffer : public DosInputBuffer {
 public:
  InputBuffer(int fd, bool text) : DosInputBuffer(text), fd_(fd) {}
  ~InputBuffer() override { close(fd_); }

 protected:
  long long read_some(char* buffer, std::size_t n) override {
    for (;;) {
      ssize_t got = read(fd_, buffer, n);
      if (got >= 0 || errno != EINTR) return got;
    }
  }

  long long seek_to(long long offset, std::ios_base::seekdir dir) override {
    int whence = dir == std::ios_base::beg   ? SEEK_SET
                 : dir == std::ios_base::cur ? SEEK_CUR
                                             : SEEK_END;
    return lseek(fd_, offset, whence);
  }

 private:
  int fd_;
};

// Writes a file descriptor.
class OutputBuffer : public DosOutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) {}
  ~OutputBuffer() override { close_at_end(); }

  int fd() const { return fd_; }

 protected:
  long long write_some(const char* data, std::size_t n) override {
    for (;;) {
      ssize_t written = write(fd_, data, n);
      if (written > 0) return written;
      if (written == 0) errno = EIO;
      if (errno != EINTR) return -1;
    }
  }

  int flush_to_disk() override {
    if (fsync(fd_) == 0) return 0;
    // A device or pipe has nothing to put on a disk.
    return errno == EINVAL || errno == ENOTSUP || errno == EROFS ? 0 : -1;
  }

  int close_file() override { return close(fd_); }

 private:
  int fd_;
};

// Standard output written to file descriptor 1 itself, not through C's
// stdio, which nothing in the programs writes to: the reports flush at
// every line end, and stdio's buffering and locking under std::cout took a
// fifteenth of the ALL form's time. A failed write fails the flush that
// made it, as stdio's did, and is left to the stream's owner to report.
// Gives std::cout its former buffer back when the program ends.
class StandardOutputBuffer : public std::streambuf {
 public:
  StandardOutputBuffer() : replaced_(std::cout.rdbuf(this)) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }
  ~StandardOutputBuffer() override {
    write_pending();
    if (std::cout.rdbuf() == this) std::cout.rdbuf(replaced_);
  }
  StandardOutputBuffer(const StandardOutputBuffer&) = delete;
  StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return write_pending(); }

 private:
  // Writes what the buffer holds: 0, or -1 when a write failed.
  int write_pending() {
    const char* next = pbase();
    while (next < pptr()) {
      ssize_t n =
          write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        // What could not be written is dropped, as stdio drops it.
        setp(buffer_, buffer_ + sizeof buffer_);
        return -1;
      }
      next += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

  std::streambuf* replaced_;
  char buffer_[4096];
};

using InputStream = DosInputStream<InputBuffer>;
using OutputStream = DosOutputStream<OutputBuffer>;

// The file descriptor an output stream of this host writes; -1 with EINVAL
// for another stream.
int output_fd(std::ostream& out) {
  auto* buffer = dynamic_cast<OutputBuffer*>(out.rdbuf());
  if (buffer == nullptr) {
    errno = EINVAL;
    return -1;
  }
  return buffer->fd();
}

// The signal held since hold_interrupts, 0 when none came.
volatile sig_atomic_t held_signal = 0;

extern "C" void note_signal(int signal) {
  if (held_signal == 0) held_signal = signal;
}

// A new file is readable and writable whatever the umask, as on DOS;
// otherwise it would be refused as read-only the next time it is opened.
void make_owner_writable(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0) {
    fchmod(fd, (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
  }
}

// Creates the host path `path` as a new file, readable and writable,
// where no entry of that name exists: O_EXCL fails on any existing entry, a
// link that dangles included, and O_NOFOLLOW makes sure no link is ever
// followed. The file descriptor, or -1 with the error number set.
int create_new(const std::string& path) {
  DirectoryEdit edit(path);
  const int fd = open(
      path.c_str(),
      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  edit.done("", path);
  make_owner_writable(fd);
  return fd;
}

// Takes the lock of the write path's files on `fd` without waiting for
// it. True when held; also true where the file system keeps no such locks
// (then no run can take it either, and the file is never removed as
// abandoned).
bool lock_exclusively(int fd) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    return errno != EWOULDBLOCK;
  }
}

// True when the host path `path` still names the file open at `fd` (not
// following a link).
bool still_names(int fd, const std::string& path) {
  ErrnoKeeper keep_errno;
  struct stat open_file;
  struct stat named;
  return fstat(fd, &open_file) == 0 && lstat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Unlinks the host path `path`: 0, or -1 with the error number set.
int unlink_entry(const std::string& path) {
  DirectoryEdit edit(path);
  if (unlink(path.c_str()) != 0) return -1;
  edit.done(path, "");
  return 0;
}

// No stream, with the error number `error`.
std::unique_ptr<std::ostream> refuse_stream(int error) {
  errno = error;
  return nullptr;
}

bool readable_as_text(const struct stat& st) { return S_ISREG(st.st_mode); }

bool readable_as_binary(const struct stat& st) {
  return S_ISREG(st.st_mode) || S_ISCHR(st.st_mode);
}

// A regular file that is not read-only (by its permission bits, whoever
// asks), or a character device.
bool writable(const struct stat& st) {
  return (S_ISREG(st.st_mode) && !write_protected(st)) || S_ISCHR(st.st_mode);
}

// Opens `path` for input as DOS opens it: for text a regular file only, for
// binary input also a character device (see open_text_input and
// open_binary_input in host.h). A file descriptor, or -1 with the error
// number set.
int open_input_fd(const std::string& path, bool text) {
  // A path that opens as written is the one the lookup would give, each of
  // its components being there in exactly that spelling; opening it first
  // spares the lookup a status call per component.
  int fd = -1;
  const std::optional<std::string> written = as_written(path);
  if (worth_trying(path, written)) {
    const int saved_errno = errno;
    fd = open_now(*written, O_RDONLY);
    if (fd < 0) errno = saved_errno;
  }
  if (fd < 0) {
    std::optional<HostPath> host_path = translate(path);
    if (!host_path) return -1;
    note_spelling(path, written, host_path->path);
    fd = open_now(host_path->path, O_RDONLY);
  }
  if (fd < 0) return -1;
  return keep_if(fd, O_RDONLY, text ? readable_as_text : readable_as_binary);
}

std::unique_ptr<std::istream> open_input(const std::string& path, bool text) {
  int fd = open_input_fd(path, text);
  if (fd < 0) return nullptr;
  return std::make_unique<InputStream>(fd, text);
}

// The current directory of a mapped drive as a DOS text.
std::string mapped_directory(int drive, const MappedDrive& mapped) {
  std::string text = std::string(1, static_cast<char>('A' + drive)) + ":";
  std::string below = mapped.current.substr(mapped.root.size());
  if (below.empty()) below = "/";
  for (char& c : below) {
    if (c == '/') c = '\\';
  }
  return text + below;
}

std::optional<std::string> real_path(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string text = resolved;
  free(resolved);
  return text;
}

// True when `inner` is `outer` or lies below it.
bool within(const std::string& inner, const std::string& outer) {
  if (outer == "/") return true;
  return inner.compare(0, outer.size(), outer) == 0 &&
         (inner.size() == outer.size() || inner[outer.size()] == '/');
}

}  // namespace

std::optional<Status> status(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return std::nullopt;
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return std::nullopt;
  Status result;
  if (S_ISREG(st->st_mode)) {
    result.mode = write_protected(*st) ? kModeReadOnlyFile : kModeFile;
  } else if (S_ISDIR(st->st_mode)) {
    result.mode = kModeFolder;
  } else {
    result.mode = kModeDevice;
  }
  result.size = clamp32(st->st_size);
  result.changed_time = clamp32(st->st_ctime);
  result.modified_time = clamp32(st->st_mtime);
  result.accessed_time = clamp32(st->st_atime);
  return result;
}

std::optional<std::int64_t> modified_time(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return std::nullopt;
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return std::nullopt;
  return static_cast<std::int64_t>(st->st_mtim.tv_sec);
}

std::optional<FileVersion> settled_version(const std::string& path) {
  struct stat st;
  const std::optional<std::string> written = as_written(path);
  const int saved_errno = errno;
  if (!worth_trying(path, written) || stat(written->c_str(), &st) != 0) {
    errno = saved_errno;
    std::optional<HostPath> host_path = translate(path);
    if (!host_path || host_path->device) return std::nullopt;
    note_spelling(path, written, host_path->path);
    if (stat(host_path->path.c_str(), &st) != 0) return std::nullopt;
  }
  if (!has_settled(moment(st.st_ctim), now())) return std::nullopt;
  FileVersion version;
  version.device = st.st_dev;
  version.inode = st.st_ino;
  version.changed = moment(st.st_ctim).count();
  version.modified = moment(st.st_mtim).count();
  version.size = st.st_size;
  return version;
}

bool enumerate(const std::string& path,
               const std::function<bool(const std::string& name)>& visit) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return false;
  DIR* d = opendir(host_path->path.c_str());
  if (d == nullptr) return false;
  while (dirent* entry = readdir(d)) {
    if (!visit(entry->d_name)) break;
  }
  closedir(d);
  return true;
}

std::unique_ptr<std::istream> open_binary_input(const std::string& path,
                                                Error* error) {
  std::unique_ptr<std::istream> in = open_input(path, false);
  if (!in) return no_stream<std::istream>(error_from_errno("open"), error);
  return in;
}

long long read_binary_start(const std::string& path, char* buffer,
                            std::size_t size) {
  int fd = open_input_fd(path, false);
  if (fd < 0) return -1;
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return static_cast<long long>(got);
}

std::unique_ptr<std::istream> open_text_input(const std::string& path) {
  return open_input(path, true);
}

std::unique_ptr<std::ostream> open_binary_output(const std::string& path,
                                                 bool append) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return nullptr;
  // Not truncated on opening: a read-only file must be refused first, also
  // when the superuser asks.
  const int mode = O_WRONLY | (append ? O_APPEND : 0);
  int fd = open_now(host_path->path, mode);
  if (fd < 0 && errno == ENOENT) {
    DirectoryEdit edit(host_path->path);
    fd = open_now(host_path->path, mode | O_CREAT | O_EXCL);
    if (fd >= 0) {
      edit.done("", host_path->path);
      make_owner_writable(fd);
    }
  }
  if (fd >= 0) fd = keep_if(fd, mode, writable);
  if (fd >= 0 && !append && ftruncate(fd, 0) != 0 && errno != EINVAL) {
    fd = refuse(fd, errno);
  }
  if (fd < 0) return nullptr;
  return std::make_unique<OutputStream>(fd);
}

std::unique_ptr<std::ostream> create_binary_output(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return nullptr;
  if (host_path->device) return refuse_stream(EEXIST);
  const int fd = create_new(host_path->path);
  if (fd < 0) return nullptr;
  return std::make_unique<OutputStream>(fd);
}

std::unique_ptr<std::ostream> create_locked_output(const std::string& path,
                                                   Error* error) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) {
    return no_stream<std::ostream>(error_from_errno("create"), error);
  }
  if (host_path->device) {
    return no_stream<std::ostream>(Error{EEXIST, "create"}, error);
  }
  const int fd = create_new(host_path->path);
  if (fd < 0) return no_stream<std::ostream>(error_from_errno("create"), error);
  // A run that clears away abandoned files may have found this one in the
  // moment before the lock: then it is its to remove, and another name is
  // tried.
  if (!lock_exclusively(fd) || !still_names(fd, host_path->path)) {
    close(fd);
    return no_stream<std::ostream>(Error{EAGAIN, "lock"}, error);
  }
  return std::make_unique<OutputStream>(fd);
}

Error copy_permissions(std::ostream& out, const std::string& model) {
  const char* const doing = "copy permissions";
  const int fd = output_fd(out);
  if (fd < 0) return error_from_errno(doing);
  std::optional<HostPath> host_path = translate(model);
  if (!host_path) return error_from_errno(doing);
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return error_from_errno(doing);
  if (fchmod(fd, st->st_mode & 07777) != 0) return error_from_errno(doing);
  return Error();
}

std::shared_ptr<void> lock_file(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path || host_path->device) return nullptr;
  const int fd =
      open(host_path->path.c_str(),
           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !lock_exclusively(fd) ||
      !still_names(fd, host_path->path)) {
    refuse(fd, EAGAIN);
    return nullptr;
  }
  return std::shared_ptr<void>(new int(fd), [](void* held) {
    close(*static_cast<int*>(held));
    delete static_cast<int*>(held);
  });
}

bool is_symbolic_link(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path || host_path->device) return false;
  ErrnoKeeper keep_errno;
  struct stat st;
  return lstat(host_path->path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

Error link_file(const std::string& from, const std::string& to) {
  const char* const doing = "link";
  std::optional<HostPath> source = translate(from);
  std::optional<HostPath> target = translate(to);
  if (!source || !target) return error_from_errno(doing);
  if (source->device || target->device) return Error{EACCES, doing};
  if (source->drive != target->drive) return Error{EXDEV, doing};
  DirectoryEdit edit(target->path);
  // linkat without AT_SYMLINK_FOLLOW names a symbolic link itself.
  if (linkat(AT_FDCWD, source->path.c_str(), AT_FDCWD, target->path.c_str(),
             0) != 0) {
    // FAT and some network file systems keep one name per file.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK ||
        errno == ENOSYS) {
      return Error{ENOTSUP, doing};
    }
    return error_from_errno(doing);
  }
  edit.done("", target->path);
  return Error();
}

Error exchange_files(const std::string& a, const std::string& b) {
  const char* const doing = "exchange";
  std::optional<HostPath> first = translate(a);
  std::optional<HostPath> second = translate(b);
  if (!first || !second) return error_from_errno(doing);
  if (first->device || second->device) return Error{EACCES, doing};
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  // Both names stay, each with the other's entry.
  DirectoryEdit edit(first->path);
  if (renameat2(AT_FDCWD, first->path.c_str(), AT_FDCWD, second->path.c_str(),
                RENAME_EXCHANGE) == 0) {
    edit.done("", "");
    return Error();
  }
  if (errno == EINVAL || errno == ENOSYS) return Error{ENOTSUP, doing};
  return error_from_errno(doing);
#else
  return Error{ENOTSUP, doing};
#endif
}

Error sync_folder(const std::string& path) {
  const char* const doing = "sync folder";
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return error_from_errno(doing);
  const int fd =
      open(host_path->path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return error_from_errno(doing);
  Error result;
  // A file system that cannot sync a directory keeps nothing back.
  if (fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    result = error_from_errno(doing);
  }
  close(fd);
  return result;
}

bool may_write(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path || host_path->device) return false;
  ErrnoKeeper keep_errno;
  // A read-only file is refused whoever asks, as output refuses it.
  std::optional<struct stat> st = host_stat(*host_path);
  if (st && S_ISREG(st->st_mode) && write_protected(*st)) return false;
  return faccessat(AT_FDCWD, host_path->path.c_str(), W_OK, AT_EACCESS) == 0;
}

int remove_if_abandoned(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path || host_path->device) return 0;
  const int fd =
      open(host_path->path.c_str(),
           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // A symbolic link (the second name of a setup that is one) takes no
    // lock and holds no bytes of its own: it is removed as it is.
    struct stat link;
    if (errno == ELOOP && lstat(host_path->path.c_str(), &link) == 0 &&
        S_ISLNK(link.st_mode)) {
      return unlink_entry(host_path->path) == 0 ? 1 : -1;
    }
    return 0;
  }
  struct stat st;
  int result = 0;
  // Held by a live writer: its lock refuses this one.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      flock(fd, LOCK_EX | LOCK_NB) == 0 && still_names(fd, host_path->path)) {
    result = unlink_entry(host_path->path) == 0 ? 1 : -1;
  }
  const int error = errno;
  close(fd);
  errno = error;
  return result;
}

bool has_case_twin(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path || host_path->device) return false;
  ErrnoKeeper keep_errno;
  const std::string dir = parent_of(host_path->path);
  struct stat st;
  if (stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return false;
  const DirectoryCache::Reader read = [&dir](DirectoryNames& names) {
    return read_names(dir, names);
  };
  DirectoryCache::Names names =
      directory_cache().names(dir, stamp_of(st), read);
  if (names.names != nullptr && !names.current) {
    names = directory_cache().read_again(dir, stamp_of(st), read);
  }
  return names.names != nullptr && names.names->count(host_path->name) > 1;
}

void hold_interrupts() {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored when the program started stays ignored, as nohup
    // and a shell's background jobs ask.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 &&
        before.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

int held_interrupt() { return held_signal; }

void end_if_interrupted() {
  const int signal = held_signal;
  if (signal == 0) return;
  std::cout.flush();
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

int current_drive() { return current_drive_number(); }

bool select_drive(int number) {
  if (number != kDriveC && seams::mapped_drive(number) == nullptr) {
    return false;
  }
  seams::current_mapped_drive() = number == kDriveC ? -1 : number;
  return true;
}

std::optional<std::string> current_directory() {
  const int drive = current_drive_number();
  if (const MappedDrive* mapped = seams::mapped_drive(drive)) {
    return mapped_directory(drive, *mapped);
  }
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  for (char& c : buffer) {
    if (c == '/') c = '\\';
  }
  return "C:" + buffer;
}

int change_directory(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return -1;
  if (host_path->device) return refuse(-1, ENOTDIR);
  // The folders kept are found from the working directory and the drives'
  // folders as they are now.
  found_folders().forget_all();
  if (host_path->drive == kDriveC) return chdir(host_path->path.c_str());
  MappedDrive* mapped = seams::mapped_drive(host_path->drive);
  if (mapped == nullptr) return refuse(-1, ENOENT);
  std::optional<std::string> target = real_path(host_path->path);
  if (!target) return -1;
  if (!is_directory(*target)) return refuse(-1, ENOTDIR);
  if (!within(*target, mapped->root)) return refuse(-1, ENOENT);
  mapped->current = *target;
  return 0;
}

int make_directory(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return -1;
  if (host_path->device) return refuse(-1, EACCES);
  DirectoryEdit edit(host_path->path);
  if (mkdir(host_path->path.c_str(), 0777) != 0) return -1;
  edit.done("", host_path->path);
  return 0;
}

int remove_file(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return -1;
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return -1;
  // As DOS deletes: a regular file that is not read-only, never a
  // directory or a device.
  if (host_path->device || !S_ISREG(st->st_mode) || write_protected(*st)) {
    return refuse(-1, EACCES);
  }
  return unlink_entry(host_path->path);
}

Error rename_file(const std::string& from, const std::string& to) {
  const char* const doing = "rename";
  std::optional<HostPath> source = translate(from);
  std::optional<HostPath> target = translate(to);
  if (!source || !target || rename_refused(from, to)) {
    return error_from_errno(doing);
  }
  std::optional<struct stat> st = host_stat(*source);
  if (!st) return error_from_errno(doing);
  if (source->device || target->device ||
      !(S_ISREG(st->st_mode) || S_ISDIR(st->st_mode))) {
    return Error{EACCES, doing};
  }
  const char* a = source->path.c_str();
  const char* b = target->path.c_str();
  EntryMove move(source->path, target->path);
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_NOREPLACE) == 0) {
    return move.done();
  }
  if (errno != EINVAL && errno != ENOSYS) return error_from_errno(doing);
#endif
  // Where the file system cannot rename without replacing: a new link
  // fails when the name exists, and only then is the old name dropped.
  if (S_ISDIR(st->st_mode)) {
    struct stat existing;
    if (lstat(b, &existing) == 0) return Error{EEXIST, doing};
    if (rename(a, b) != 0) return error_from_errno(doing);
    return move.done();
  }
  if (link(a, b) != 0) return error_from_errno(doing);
  if (unlink(a) != 0) {
    const Error error = error_from_errno(doing);
    // Both names hold the file; the directories' names are not known.
    directory_cache().forget_all();
    return error;
  }
  return move.done();
}

Error replace_file(const std::string& from, const std::string& to) {
  const char* const doing = "replace";
  std::optional<HostPath> source = translate(from);
  std::optional<HostPath> target = translate(to);
  if (!source || !target || rename_refused(from, to)) {
    return error_from_errno(doing);
  }
  std::optional<struct stat> st = host_stat(*source);
  if (!st) return error_from_errno(doing);
  if (source->device || target->device || !S_ISREG(st->st_mode)) {
    return Error{EACCES, doing};
  }
  // A file that is there must be one that could be written.
  std::optional<struct stat> existing = host_stat(*target);
  if (existing && (!S_ISREG(existing->st_mode) || write_protected(*existing))) {
    return Error{EACCES, doing};
  }
  EntryMove move(source->path, target->path);
  if (rename(source->path.c_str(), target->path.c_str()) != 0) {
    return error_from_errno(doing);
  }
  return move.done();
}

void install_standard_output() { static StandardOutputBuffer buffer; }

std::vector<std::string> host_arguments(int argc, char** argv) {
  std::vector<std::string> result;
  for (int i = 1; i < argc; ++i) result.emplace_back(argv[i]);
  return result;
}

void binary_standard_output() {}

Error read_standard_input(std::string& bytes) {
  bytes.clear();
  char chunk[65536];
  while (true) {
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return error_from_errno("read");
    if (n == 0) return Error{};
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

int attributes(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return 0;
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return 0;
  int attrs;
  if (S_ISDIR(st->st_mode)) {
    attrs = kAttrDirectory;
  } else if (S_ISREG(st->st_mode)) {
    attrs = kAttrArchive;
  } else {
    return 0;
  }
  if (write_protected(*st)) attrs |= kAttrReadOnly;
  const std::string& name = host_path->name;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") {
    attrs |= kAttrHidden;
  }
  return attrs;
}

int set_attributes(const std::string& path, int attrs) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return -1;
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return -1;
  if (host_path->device || !(S_ISREG(st->st_mode) || S_ISDIR(st->st_mode))) {
    return refuse(-1, EACCES);
  }
  mode_t mode = st->st_mode & 07777;
  if (attrs & kAttrReadOnly) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return chmod(host_path->path.c_str(), mode);
}

std::optional<FileIdentity> identity(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path) return std::nullopt;
  std::optional<struct stat> st = host_stat(*host_path);
  if (!st) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st->st_dev),
                      static_cast<std::uint64_t>(st->st_ino)};
}

bool reader_gone(int error) { return error == EPIPE; }

std::optional<std::string> stored_name(const std::string& path) {
  std::optional<HostPath> host_path = translate(path);
  if (!host_path || host_path->device || host_path->name.empty()) {
    return std::nullopt;
  }
  struct stat st;
  if (lstat(host_path->path.c_str(), &st) != 0) return std::nullopt;
  return host_path->name;
}

bool is_terminal(StandardStream stream) {
  const int saved = errno;  // isatty sets it when the answer is no
  const bool terminal =
      isatty(stream == StandardStream::kOutput ? STDOUT_FILENO
                                               : STDERR_FILENO) == 1;
  errno = saved;
  return terminal;
}

}  // namespace host
