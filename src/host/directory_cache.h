// The directory cache of the POSIX host: the names of the directories that
// the case-ignoring lookup has read, kept during one run, so that a path
// through a large directory does not read the whole directory again for
// every name looked up in it.
//
// A directory is known by its stamp: its identity (device and inode), its
// change and modification times and its size. Creating, deleting or
// renaming an entry changes its times, so a directory whose stamp is as it
// was holds the names it held. A stamp proves that only once the directory
// has settled: file systems stamp a change from a clock that may lag the
// real one by a tick and cut the stamp down to their granularity, so names
// read within a tenth of a second of the directory's last change (2.1
// seconds when its stamp has no fraction of a second, as on file systems
// that keep whole seconds, or two on FAT) are not trusted later. Whoever
// changes a directory itself tells the cache what it changed (changed()),
// so that a run that creates, renames and deletes many entries of one
// directory does not read it again after each.
//
// A directory that changed since its names were read, and is still
// changing (a sync tool or the simulation itself touching a file in it
// every moment), is not read again for every name looked up in it: its
// names are given as not current, for the caller to confirm the entry it
// finds there, and read_again reads it only when that entry is gone or the
// name is not there.
//
// The cache itself neither reads directories nor looks at the time: the
// caller passes each directory's stamp and a reader for its names, and the
// clock on construction. One thread only.
#ifndef RIGPRINT_HOST_DIRECTORY_CACHE_H_
#define RIGPRINT_HOST_DIRECTORY_CACHE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A moment: the time since 1 January 1970, 00:00 UTC.
using Moment = std::chrono::nanoseconds;

// What tells one state of a directory from another.
struct DirectoryStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  Moment changed{0};
  Moment modified{0};
  std::int64_t size = 0;

  // True when both stamps are of the same directory (device and inode).
  bool same_directory(const DirectoryStamp& other) const {
    return device == other.device && inode == other.inode;
  }
  bool operator==(const DirectoryStamp& other) const {
    return same_directory(other) && changed == other.changed &&
           modified == other.modified && size == other.size;
  }
};

// The names of one directory, in the order they were read, ready for the
// lookup that ignores case.
class DirectoryNames {
 public:
  // Adds the next name as read (it holds no '\0', as no file name does).
  // False, adding nothing, when the names would pass 4 GiB.
  bool add(std::string_view name);

  // The name that stands for `name`: `name` itself when it is there, else
  // the first one read that equals it when the letters a to z are compared
  // without case; empty when there is none. Only after sort().
  std::string find(const std::string& name) const;

  // How many names equal `name` when the letters a to z are compared
  // without case. Only after sort().
  std::size_t count(const std::string& name) const;

  // Orders the names for find(); called once, after the last add().
  void sort();

  // After sort(): `name` added as if read last, or the name spelled
  // exactly `name` taken away (nothing when there is none), keeping the
  // order find() needs. False, changing nothing, when the names would pass
  // 4 GiB.
  bool insert(std::string_view name);
  void erase(const std::string& name);

  // The memory the names take.
  std::size_t bytes() const;

 private:
  // Every name in the order read, each ended by '\0'.
  std::string names_;
  // Where each name begins in `names_`, ordered by the name with a to z
  // upper-cased; names equal that way keep the order read, which is the
  // order of their offsets.
  std::vector<std::uint32_t> sorted_;
};

// How much the cache keeps: at most `directories` directories and no more
// than `bytes` of names, save the directory in use, which is kept whatever
// its size. The most recently used are kept.
struct DirectoryCacheLimits {
  std::size_t directories = 16;
  std::size_t bytes = 4 << 20;
};

class DirectoryCache {
 public:
  // The current time, by the clock the file system stamps from.
  using Clock = std::function<Moment()>;
  // Reads the names of a directory into `names` with add(), in the host's
  // order; false when the directory cannot be read or add() refused a name.
  using Reader = std::function<bool(DirectoryNames& names)>;

  explicit DirectoryCache(Clock clock,
                          DirectoryCacheLimits limits = DirectoryCacheLimits());

  // What the cache gives for a directory: its names, null when it cannot
  // be read or its names would pass 4 GiB; and whether they are its names
  // now (read just now, or kept under the stamp it has now, which had
  // settled when they were read). Names that are not current are those of
  // a directory that has changed since and has not settled yet: the entry
  // a name finds there may be gone, and a name not there may have come.
  // Valid until the next call.
  struct Names {
    const DirectoryNames* names = nullptr;
    bool current = false;
  };

  // The names of the directory at the host path `path`, whose stamp is
  // `stamp` now: the ones kept when they are current, or when the directory
  // has changed since but not settled yet (then not current); else read now
  // with `read` and kept.
  Names names(const std::string& path, const DirectoryStamp& stamp,
              const Reader& read);

  // The names of that directory read now with `read` and kept, whatever was
  // kept: for a name that names() gave as not current and that the
  // directory did not confirm.
  Names read_again(const std::string& path, const DirectoryStamp& stamp,
                   const Reader& read);

  // True when names of a directory last read or found under `path` are
  // kept (whether that directory is still there and unchanged is for
  // names() to tell).
  bool knows(const std::string& path) const;

  // Keeps the names of the directory at `path` true for a change the
  // caller has just made in it: the entry `removed` taken away and the
  // entry `added` made (either may be empty), `before` and `after` the
  // directory's stamps from just before and just after the change. Names
  // kept under `before` are changed so and kept under `after`, and count as
  // current from then on: only the caller changed the directory between
  // the two stamps, as far as they tell. (A change another process made
  // within the same tick of the clock is not seen; the lookup still finds
  // a name spelled exactly as stored, whatever the names say.) Other names
  // kept of that directory are forgotten.
  void changed(const std::string& path, const DirectoryStamp& before,
               const DirectoryStamp& after, const std::string& removed,
               const std::string& added);

  // Forgets the directory with the identity of `stamp`.
  void forget(const DirectoryStamp& stamp);

  // Forgets every directory.
  void forget_all();

 private:
  struct Kept {
    DirectoryStamp stamp;  // from just before the reading
    bool settled = false;  // whether the stamp had settled then
    std::string path;      // where it was last read or found
    DirectoryNames names;
    std::uint64_t last_used = 0;
  };

  // The directory kept with the identity of `stamp` (whatever its times and
  // size), or kept_.end().
  std::vector<std::unique_ptr<Kept>>::iterator kept_for(
      const DirectoryStamp& stamp);

  // Reads the directory now and keeps it in place of `replaced` (or of
  // nothing, kept_.end()).
  Names read_now(std::vector<std::unique_ptr<Kept>>::iterator replaced,
                 const std::string& path, const DirectoryStamp& stamp,
                 const Reader& read);

  bool settled(const DirectoryStamp& stamp) const;
  std::size_t total_bytes() const;

  Clock clock_;
  DirectoryCacheLimits limits_;
  std::vector<std::unique_ptr<Kept>> kept_;
  std::uint64_t uses_ = 0;
};

}  // namespace host

#endif  // RIGPRINT_HOST_DIRECTORY_CACHE_H_
