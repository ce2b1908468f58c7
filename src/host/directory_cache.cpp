/*
 * Answers case-ignoring name lookups from memory. Names lie end to end in one string, and a vector
 * of offsets into it, sorted without case, serves binary searches. The cache finds a directory by
 * device and inode, gives its kept names or has them read, sorted and stored, then drops the least
 * recently used beyond the limits. A counter raised on every request supplies the order of use.
 */
#include "host/directory_cache.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "host/host_internal.h"

namespace host {

bool DirectoryNames::add(std::string_view name) {
  const std::size_t offset = names_.size();
  // Offsets are stored in 32 bits, so this is tested before either member changes.
  if (offset > std::numeric_limits<std::uint32_t>::max()) return false;
  sorted_.push_back(static_cast<std::uint32_t>(offset));
  names_.append(name).push_back('\0');
  return true;
}

void DirectoryNames::sort() {
  // bytes() counts capacity, so spare room left by growth would weigh on the cache's limit.
  // Shrinking may move the text, so the pointer is taken afterwards.
  names_.shrink_to_fit();
  sorted_.shrink_to_fit();
  const char* names = names_.data();
  std::sort(sorted_.begin(), sorted_.end(),
            [names](std::uint32_t a, std::uint32_t b) {
              int order = compare_ignoring_case(names + a, names + b);
              // std::sort doesn't keep equal elements in order, so the offset breaks ties: "b",
              // "A", "a" read in that order begin at 0, 2, 4 and sort as 2, 4, 0.
              return order < 0 || (order == 0 && a < b);
            });
}

std::string DirectoryNames::find(const std::string& name) const {
  auto at = std::lower_bound(
      sorted_.begin(), sorted_.end(), name,
      [this](std::uint32_t offset, const std::string& key) {
        return compare_ignoring_case(&names_[offset], key.c_str()) < 0;
      });
  std::string first;
  // The search lands on the first of the names equal without case, and the run is walked for an
  // exact match. With "Ab" and "aB" read in that order, "aB" finds itself and "ab" finds "Ab".
  for (; at != sorted_.end(); ++at) {
    std::string entry(&names_[*at]);
    if (!same_ignoring_case(entry, name)) break;
    if (entry == name) return entry;
    if (first.empty()) first = entry;
  }
  return first;
}

std::size_t DirectoryNames::count(const std::string& name) const {
  auto at = std::lower_bound(
      sorted_.begin(), sorted_.end(), name,
      [this](std::uint32_t offset, const std::string& key) {
        return compare_ignoring_case(&names_[offset], key.c_str()) < 0;
      });
  std::size_t n = 0;
  for (; at != sorted_.end() && same_ignoring_case(&names_[*at], name); ++at) {
    ++n;
  }
  return n;
}

bool DirectoryNames::insert(std::string_view name) {
  const std::size_t offset = names_.size();
  if (offset > std::numeric_limits<std::uint32_t>::max()) return false;
  names_.append(name).push_back('\0');
  // Taken after the append, which may have moved the text.
  const char* names = names_.data();
  const char* added = names + offset;
  // After every name equal to it without case: it was read last.
  auto at =
      std::upper_bound(sorted_.begin(), sorted_.end(), added,
                       [names](const char* key, std::uint32_t other) {
                         return compare_ignoring_case(key, names + other) < 0;
                       });
  sorted_.insert(at, static_cast<std::uint32_t>(offset));
  return true;
}

void DirectoryNames::erase(const std::string& name) {
  auto at = std::lower_bound(
      sorted_.begin(), sorted_.end(), name,
      [this](std::uint32_t offset, const std::string& key) {
        return compare_ignoring_case(&names_[offset], key.c_str()) < 0;
      });
  for (; at != sorted_.end() && same_ignoring_case(&names_[*at], name); ++at) {
    if (name == &names_[*at]) {
      // Only the offset goes; the text stays, so the other offsets remain right and bytes() does
      // not fall.
      sorted_.erase(at);
      return;
    }
  }
}

std::size_t DirectoryNames::bytes() const {
  return names_.capacity() + sorted_.capacity() * sizeof(std::uint32_t);
}

DirectoryCache::DirectoryCache(Clock clock, DirectoryCacheLimits limits)
    : clock_(std::move(clock)), limits_(limits) {}

DirectoryCache::Names DirectoryCache::names(const std::string& path,
                                            const DirectoryStamp& stamp,
                                            const Reader& read) {
  ++uses_;
  auto it = kept_for(stamp);
  if (it != kept_.end()) {
    Kept& kept = **it;
    const bool unchanged = kept.stamp == stamp;
    // Names read too soon after a change serve only until the directory settles. Read 0.05 seconds
    // after it, they are given as not current at 0.08 seconds and read again at 0.5, even under
    // the same stamp.
    if ((unchanged && kept.settled) || !settled(stamp)) {
      kept.last_used = uses_;
      kept.path = path;
      return Names{&kept.names, unchanged && kept.settled};
    }
  }
  return read_now(it, path, stamp, read);
}

DirectoryCache::Names DirectoryCache::read_again(const std::string& path,
                                                 const DirectoryStamp& stamp,
                                                 const Reader& read) {
  ++uses_;
  return read_now(kept_for(stamp), path, stamp, read);
}

std::vector<std::unique_ptr<DirectoryCache::Kept>>::iterator
DirectoryCache::kept_for(const DirectoryStamp& stamp) {
  // Times and size are ignored, so a changed directory finds its old entry, which is then replaced
  // rather than doubled.
  return std::find_if(kept_.begin(), kept_.end(), [&stamp](const auto& kept) {
    return kept->stamp.same_directory(stamp);
  });
}

DirectoryCache::Names DirectoryCache::read_now(
    std::vector<std::unique_ptr<Kept>>::iterator replaced,
    const std::string& path, const DirectoryStamp& stamp, const Reader& read) {
  // Dropped before the reading, so a failed read leaves no old names behind.
  if (replaced != kept_.end()) kept_.erase(replaced);
  auto read_now = std::make_unique<Kept>();
  // Judged before the reading, so that the time a slow read takes doesn't count as settling.
  read_now->settled = settled(stamp);
  if (!read(read_now->names)) return Names();
  read_now->names.sort();
  read_now->stamp = stamp;
  read_now->path = path;
  read_now->last_used = uses_;
  kept_.push_back(std::move(read_now));
  // Each entry has its own allocation, so this pointer survives the moves that erasing from the
  // vector causes.
  const DirectoryNames* in_use = &kept_.back()->names;
  // Drop the least recently used until the rest fit, never the one in use
  // (the last).
  while (kept_.size() > limits_.directories ||
         (kept_.size() > 1 && total_bytes() > limits_.bytes)) {
    kept_.erase(std::min_element(kept_.begin(), kept_.end() - 1,
                                 [](const auto& a, const auto& b) {
                                   return a->last_used < b->last_used;
                                 }));
  }
  return Names{in_use, true};
}

bool DirectoryCache::knows(const std::string& path) const {
  // Paths are compared as text, and an entry holds only the latest one it was reached by.
  return std::any_of(kept_.begin(), kept_.end(),
                     [&path](const auto& kept) { return kept->path == path; });
}

void DirectoryCache::changed(const std::string& path,
                             const DirectoryStamp& before,
                             const DirectoryStamp& after,
                             const std::string& removed,
                             const std::string& added) {
  auto it = kept_for(before);
  if (it == kept_.end()) return;
  Kept& kept = **it;
  // The new name is inserted only if that exact spelling is absent, so renaming onto an existing
  // entry makes no duplicate.
  if (!(kept.stamp == before) || !after.same_directory(before) ||
      (!added.empty() && kept.names.find(added) != added &&
       !kept.names.insert(added))) {
    kept_.erase(it);
    return;
  }
  if (!removed.empty()) kept.names.erase(removed);
  // The new stamp is too fresh to pass the settling test; without this, the next lookup would get
  // the names as not current.
  kept.settled = true;
  kept.stamp = after;
  kept.path = path;
}

void DirectoryCache::forget(const DirectoryStamp& stamp) {
  auto it = kept_for(stamp);
  if (it != kept_.end()) kept_.erase(it);
}

void DirectoryCache::forget_all() { kept_.clear(); }

bool DirectoryCache::settled(const DirectoryStamp& stamp) const {
  // The clock is asked on each call, so an unchanged stamp becomes settled as time passes.
  return has_settled(stamp.changed, clock_());
}

std::size_t DirectoryCache::total_bytes() const {
  std::size_t total = 0;
  for (const auto& kept : kept_) total += kept->names.bytes();
  return total;
}

}  // namespace host
