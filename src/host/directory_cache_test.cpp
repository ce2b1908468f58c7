#include "host/directory_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "host/lookup_rule_testing.h"
#include "strings/string_utils.h"

namespace {

using host::DirectoryCache;
using host::DirectoryCacheLimits;
using host::DirectoryNames;
using host::DirectoryStamp;
using host::Moment;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Names in the given order, sorted for lookup.
DirectoryNames names_of(const std::vector<std::string>& names) {
  DirectoryNames result;
  for (const std::string& name : names) EXPECT_TRUE(result.add(name));
  result.sort();
  return result;
}

TEST(DirectoryNames, FindTakesTheExactNameElseTheFirstMatchInOrder) {
  const DirectoryNames names =
      names_of({"Bat.stg", "ACE.STG", "ace.stg", "Ace.stg", "\xe4x.stg", "a"});
  struct Case {
    std::string name;
    std::string found;
  };
  const Case cases[] = {
      {"ACE.STG", "ACE.STG"},
      {"ace.stg", "ace.stg"},
      {"Ace.stg", "Ace.stg"},
      {"aCE.STG", "ACE.STG"},  // first in order
      {"BAT.STG", "Bat.stg"},
      {"\xe4X.STG", "\xe4x.stg"},
      {"\xc4X.STG", ""},  // only a to z are folded
      {"A", "a"},
      {"AC", ""},
      {"ace.stg.", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names.find(c.name), c.found) << c.name;
  }
}

TEST(DirectoryNames, FindKeepsTheLookupRuleOverManySpellings) {
  // Among them "." and "..", as every directory has.
  std::vector<std::string> names = test_support::many_spellings();
  names.insert(names.end(), {".", ".."});
  const std::vector<std::string> queries =
      test_support::spelling_queries(names);

  // The same names in two orders: the first match follows the order read.
  for (bool reversed : {false, true}) {
    std::vector<std::string> order = names;
    if (reversed) order.assign(names.rbegin(), names.rend());
    const DirectoryNames sorted = names_of(order);
    for (const std::string& query : queries) {
      EXPECT_EQ(sorted.find(query), test_support::first_match(order, query))
          << query << (reversed ? " reversed" : "");
    }
  }
}

// How many of `names` equal `name` when a to z are compared without case.
std::size_t count_in(const std::vector<std::string>& names,
                     const std::string& name) {
  const std::string upper = strings::upper_case(name);
  return static_cast<std::size_t>(
      std::count_if(names.begin(), names.end(), [&](const std::string& entry) {
        return strings::upper_case(entry) == upper;
      }));
}

TEST(DirectoryNames, CountTakesEverySpellingOfAName) {
  const DirectoryNames names =
      names_of({"Bat.stg", "ACE.STG", "ace.stg", "Ace.stg", "\xe4x.stg", "a"});
  struct Case {
    std::string name;
    std::size_t count;
  };
  const Case cases[] = {
      {"ace.stg", 3},   {"aCe.StG", 3}, {"BAT.STG", 1},  {"\xe4X.STG", 1},
      {"\xc4X.STG", 0},  // only a to z are folded
      {"A", 1},         {"AC", 0},      {"ace.stg.", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names.count(c.name), c.count) << c.name;
  }
}

// Names inserted after the reading count as read last, and erasing takes
// away one spelling alone: find and count keep the lookup rule over the
// names as they are after each change, whether none or many were read.
TEST(DirectoryNames, InsertAndEraseKeepTheLookupRule) {
  const std::vector<std::string> all = test_support::many_spellings();
  const std::vector<std::string> queries = test_support::spelling_queries(all);
  for (std::size_t read : {std::size_t{0}, all.size() / 2}) {
    SCOPED_TRACE(read);
    std::vector<std::string> order(
        all.begin(), all.begin() + static_cast<std::ptrdiff_t>(read));
    DirectoryNames names = names_of(order);
    auto expect_the_rule = [&](const char* after) {
      for (const std::string& query : queries) {
        EXPECT_EQ(names.find(query), test_support::first_match(order, query))
            << query << " after " << after;
        EXPECT_EQ(names.count(query), count_in(order, query))
            << query << " after " << after;
      }
    };

    // The rest, in the reverse order.
    for (std::size_t i = all.size(); i-- > read;) {
      EXPECT_TRUE(names.insert(all[i]));
      order.push_back(all[i]);
    }
    expect_the_rule("inserting");

    // Every third name, and spellings that are not there.
    for (std::size_t i = 0; i < all.size(); i += 3) {
      names.erase(all[i]);
      order.erase(std::find(order.begin(), order.end(), all[i]));
    }
    for (const char* absent : {"Ab", "missing", ""}) names.erase(absent);
    expect_the_rule("erasing");

    // Names erased come back as the last read.
    for (std::size_t i = 0; i < all.size(); i += 3) {
      EXPECT_TRUE(names.insert(all[i]));
      order.push_back(all[i]);
    }
    expect_the_rule("inserting again");
  }
}

// A cache on a clock of the test's own, over directories of the test's
// own: each with a stamp and names, and a count of the times it was read.
class Cache : public ::testing::Test {
 protected:
  struct Directory {
    DirectoryStamp stamp;
    std::vector<std::string> names;
    bool readable = true;
    int reads = 0;
  };

  // Makes the directory `path`, a new one (its own inode), last changed
  // `age` ago.
  Directory& make(const std::string& path, std::vector<std::string> names,
                  Moment age = seconds(60)) {
    Directory& dir = dirs_[path];
    dir = Directory();
    dir.stamp.device = 1;
    dir.stamp.inode = ++inodes_;
    dir.stamp.changed = now_ - age;
    dir.stamp.modified = dir.stamp.changed;
    dir.stamp.size = 4096;
    dir.names = std::move(names);
    return dir;
  }

  // What the cache gives for `name` in the directory at `path`, by its
  // stamp now (names(), or read_again() when `again` is set): the name
  // found, "" when there is none, "(none)" when the cache has no names for
  // the directory. current_ tells whether the names were current.
  std::string find(DirectoryCache& cache, const std::string& path,
                   const std::string& name, bool again = false) {
    Directory& dir = dirs_.at(path);
    const DirectoryCache::Reader read = [&dir](DirectoryNames& into) {
      ++dir.reads;
      if (!dir.readable) return false;
      for (const std::string& n : dir.names) into.add(n);
      return true;
    };
    DirectoryCache::Names names = again
                                      ? cache.read_again(path, dir.stamp, read)
                                      : cache.names(path, dir.stamp, read);
    current_ = names.current;
    return names.names ? names.names->find(name) : "(none)";
  }
  std::string find(const std::string& path, const std::string& name) {
    return find(cache_, path, name);
  }

  int reads(const std::string& path) const { return dirs_.at(path).reads; }

  // The caller's own change to the directory at `path`, told to the cache:
  // `removed` taken away and `added` made (either may be empty), which
  // stamps the directory as changed now.
  void change(const std::string& path, const std::string& removed,
              const std::string& added) {
    Directory& dir = dirs_.at(path);
    const DirectoryStamp before = dir.stamp;
    auto at = std::find(dir.names.begin(), dir.names.end(), removed);
    if (at != dir.names.end()) dir.names.erase(at);
    if (!added.empty() && std::find(dir.names.begin(), dir.names.end(),
                                    added) == dir.names.end()) {
      dir.names.push_back(added);
    }
    dir.stamp.changed = now_;
    dir.stamp.modified = now_;
    cache_.changed(path, before, dir.stamp, removed, added);
  }

  Moment now_ = seconds(1700000000);  // whole seconds
  DirectoryCache::Clock clock_ = [this] { return now_; };
  DirectoryCache cache_{clock_};
  std::map<std::string, Directory> dirs_;
  std::uint64_t inodes_ = 0;
  bool current_ = false;
};

TEST_F(Cache, TrustsADirectoryOnlyOnceItHasSettled) {
  struct Case {
    Moment changed;  // before now
    bool trusted;
  };
  const Case cases[] = {
      {milliseconds(1), false},
      {milliseconds(100) - Moment(1), false},
      {milliseconds(100), true},
      {seconds(3600) + milliseconds(1), true},
      // A stamp of whole seconds: the file system may keep no more.
      {seconds(1), false},
      {seconds(2), false},
      {seconds(3), true},
      // A stamp ahead of the clock (a clock set back).
      {-milliseconds(500), false},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string path = "/d" + std::to_string(i++);
    make(path, {"ace.stg"}, c.changed);
    // Read now, the names are current, and kept.
    EXPECT_EQ(find(path, "ACE.STG"), "ace.stg") << c.changed.count();
    EXPECT_TRUE(current_) << c.changed.count();
    EXPECT_TRUE(cache_.knows(path)) << c.changed.count();
    // Given again under the same stamp, they are current only when the
    // directory had settled; either way they are not read again.
    EXPECT_EQ(find(path, "ACE.STG"), "ace.stg") << c.changed.count();
    EXPECT_EQ(current_, c.trusted) << c.changed.count();
    EXPECT_EQ(reads(path), 1) << c.changed.count();
  }
}

TEST_F(Cache, ADirectoryReadTooFreshIsReadOnceMoreWhenItHasSettled) {
  make("/fresh", {"ace.stg"}, milliseconds(50));
  EXPECT_EQ(find("/fresh", "ACE.STG"), "ace.stg");
  EXPECT_EQ(find("/fresh", "ACE.STG"), "ace.stg");
  EXPECT_FALSE(current_);
  now_ += milliseconds(50);
  EXPECT_EQ(find("/fresh", "ACE.STG"), "ace.stg");
  EXPECT_TRUE(current_);
  EXPECT_EQ(reads("/fresh"), 2);
  EXPECT_EQ(find("/fresh", "ACE.STG"), "ace.stg");
  EXPECT_TRUE(current_);
  EXPECT_EQ(reads("/fresh"), 2);
}

TEST_F(Cache, AnUnchangedStampIsAnsweredFromMemory) {
  make("/tracks", {"ace.stg"});
  EXPECT_EQ(find("/tracks", "ACE.STG"), "ace.stg");
  // Names added behind the stamp's back are not seen: the stamp is what
  // the cache trusts.
  dirs_["/tracks"].names.push_back("bat.stg");
  EXPECT_EQ(find("/tracks", "ACE.STG"), "ace.stg");
  EXPECT_EQ(find("/tracks", "BAT.STG"), "");
  EXPECT_EQ(reads("/tracks"), 1);
}

TEST_F(Cache, AChangedStampIsReadAgain) {
  struct Case {
    const char* what;
    void (*change)(DirectoryStamp& stamp);
  };
  const Case cases[] = {
      {"change time", [](DirectoryStamp& s) { s.changed += Moment(1); }},
      {"modification time", [](DirectoryStamp& s) { s.modified += Moment(1); }},
      {"size", [](DirectoryStamp& s) { s.size += 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Directory& dir = make("/tracks", {"ace.stg"});
    EXPECT_EQ(find("/tracks", "ACE.STG"), "ace.stg");
    dir.names = {"Ace.Stg"};
    c.change(dir.stamp);
    EXPECT_EQ(find("/tracks", "ACE.STG"), "Ace.Stg");
    EXPECT_EQ(find("/tracks", "ACE.STG"), "Ace.Stg");
    EXPECT_EQ(reads("/tracks"), 2);
  }
}

TEST_F(Cache, ADirectoryStillChangingIsReadAgainOnlyWhenAsked) {
  Directory& dir = make("/tracks", {"ace.stg"});
  EXPECT_EQ(find("/tracks", "ACE.STG"), "ace.stg");
  dir.names = {"bat.stg"};
  dir.stamp.changed = now_ - milliseconds(10);
  // The names read before, for the caller to confirm.
  EXPECT_EQ(find("/tracks", "BAT.STG"), "");
  EXPECT_FALSE(current_);
  EXPECT_TRUE(cache_.knows("/tracks"));
  EXPECT_EQ(reads("/tracks"), 1);
  // Read again when asked: current, and kept in place of the old ones.
  EXPECT_EQ(find(cache_, "/tracks", "BAT.STG", true), "bat.stg");
  EXPECT_TRUE(current_);
  EXPECT_EQ(reads("/tracks"), 2);
  EXPECT_EQ(find("/tracks", "BAT.STG"), "bat.stg");
  EXPECT_FALSE(current_);
  // Once the directory has settled it is read once more, and trusted.
  now_ += milliseconds(100);
  EXPECT_EQ(find("/tracks", "BAT.STG"), "bat.stg");
  EXPECT_TRUE(current_);
  EXPECT_EQ(reads("/tracks"), 3);
}

// Something creates and removes a file in the directory all the time: its
// stamp differs at every lookup and never settles. The names are read once,
// not for every name.
TEST_F(Cache, ADirectoryTouchedAllTheTimeIsNotReadForEveryName) {
  Directory& dir = make("/busy", {"ace.stg", "bat.stg"}, milliseconds(1));
  for (int i = 0; i < 100; ++i) {
    now_ += milliseconds(50);
    dir.stamp.changed = now_ - milliseconds(1);
    dir.stamp.modified = dir.stamp.changed;
    EXPECT_EQ(find("/busy", i % 2 ? "ACE.STG" : "BAT.STG"),
              i % 2 ? "ace.stg" : "bat.stg");
  }
  EXPECT_EQ(reads("/busy"), 1);
}

TEST_F(Cache, ADirectoryIsKnownByItsIdentityNotItsPath) {
  // The same directory under another path (a link, "a/../tracks", a
  // rename) is answered from memory, and known by the path last used.
  make("/tracks", {"ace.stg"});
  EXPECT_EQ(find("/tracks", "ACE.STG"), "ace.stg");
  Directory& link = make("/link", {"(never read)"});
  link.stamp = dirs_.at("/tracks").stamp;
  EXPECT_EQ(find("/link", "ACE.STG"), "ace.stg");
  EXPECT_EQ(reads("/link"), 0);
  EXPECT_TRUE(cache_.knows("/link"));
  EXPECT_FALSE(cache_.knows("/tracks"));

  // Another directory under a path read before is read anew.
  make("/link", {"bat.stg"});
  EXPECT_EQ(find("/link", "BAT.STG"), "bat.stg");
  EXPECT_EQ(reads("/link"), 1);
}

TEST_F(Cache, ForgetAllReadsEveryDirectoryAgain) {
  make("/a", {"ace.stg"});
  make("/b", {"bat.stg"});
  EXPECT_EQ(find("/a", "ACE.STG"), "ace.stg");
  EXPECT_EQ(find("/b", "BAT.STG"), "bat.stg");
  cache_.forget_all();
  EXPECT_FALSE(cache_.knows("/a"));
  EXPECT_FALSE(cache_.knows("/b"));
  EXPECT_EQ(find("/a", "ACE.STG"), "ace.stg");
  EXPECT_EQ(reads("/a"), 2);
}

TEST_F(Cache, ADirectoryThatCannotBeReadIsNotKept) {
  make("/locked", {"ace.stg"}).readable = false;
  EXPECT_EQ(find("/locked", "ACE.STG"), "(none)");
  EXPECT_FALSE(cache_.knows("/locked"));
  EXPECT_EQ(find("/locked", "ACE.STG"), "(none)");
  EXPECT_EQ(reads("/locked"), 2);
}

TEST_F(Cache, KeepsTheMostRecentlyUsedDirectories) {
  DirectoryCache cache(clock_, DirectoryCacheLimits{3, 1 << 20});
  for (const char* path : {"/a", "/b", "/c", "/d"}) make(path, {"x"});
  for (const char* path : {"/a", "/b", "/c", "/a", "/d"}) {
    EXPECT_EQ(find(cache, path, "X"), "x") << path;
  }
  // /b was used longest ago.
  EXPECT_TRUE(cache.knows("/a"));
  EXPECT_FALSE(cache.knows("/b"));
  EXPECT_TRUE(cache.knows("/c"));
  EXPECT_TRUE(cache.knows("/d"));
  EXPECT_EQ(find(cache, "/b", "X"), "x");
  EXPECT_EQ(reads("/b"), 2);
  EXPECT_EQ(reads("/a"), 1);
}

TEST_F(Cache, KeepsNoMoreBytesThanItsBudgetSaveTheDirectoryInUse) {
  std::vector<std::string> many;
  many.reserve(201);
  for (int i = 0; i < 100; ++i) many.push_back("setup" + std::to_string(i));
  const std::size_t one = names_of(many).bytes();
  DirectoryCache cache(clock_, DirectoryCacheLimits{16, 2 * one});
  make("/a", many);
  make("/b", many);
  make("/c", many);
  many.insert(many.end(), many.begin(), many.end());
  make("/huge", many);  // twice as large: the whole budget alone
  many.push_back("more");
  make("/huger", many);  // more than the budget

  for (const char* path : {"/a", "/b", "/c"}) find(cache, path, "SETUP1");
  EXPECT_FALSE(cache.knows("/a"));
  EXPECT_TRUE(cache.knows("/b"));
  EXPECT_TRUE(cache.knows("/c"));

  EXPECT_EQ(find(cache, "/huge", "SETUP1"), "setup1");
  EXPECT_FALSE(cache.knows("/b"));
  EXPECT_FALSE(cache.knows("/c"));
  EXPECT_TRUE(cache.knows("/huge"));

  EXPECT_EQ(find(cache, "/huger", "MORE"), "more");
  EXPECT_TRUE(cache.knows("/huger"));
  EXPECT_FALSE(cache.knows("/huge"));
  EXPECT_EQ(find(cache, "/huger", "SETUP99"), "setup99");
  EXPECT_EQ(reads("/huger"), 1);
}

// The names of a settled directory, changed by the caller itself, are
// changed in the cache and trusted under the new stamp: not read again.
TEST_F(Cache, TheCallersOwnChangesKeepTheNamesTrue) {
  make("/tracks", {"ace.stg", "bat.stg"});
  EXPECT_EQ(find("/tracks", "ACE.STG"), "ace.stg");
  struct Step {
    const char* removed;
    const char* added;
    const char* name;   // looked up afterwards
    const char* found;  // what it finds
  };
  const Step steps[] = {
      {"ace.stg", "new.stg", "NEW.STG", "new.stg"},
      {"", "", "ACE.STG", ""},
      {"", "Bat.Stg", "BAT.STG", "bat.stg"},  // after the name read first
      {"", "", "Bat.Stg", "Bat.Stg"},
      {"bat.stg", "", "BAT.STG", "Bat.Stg"},
      {"", "new.stg", "NEW.STG", "new.stg"},  // made again: not twice
      {"new.stg", "", "NEW.STG", ""},
      {"missing", "", "BAT.STG", "Bat.Stg"},
  };
  for (const Step& step : steps) {
    change("/tracks", step.removed, step.added);
    EXPECT_EQ(find("/tracks", step.name), step.found) << step.name;
    EXPECT_TRUE(current_) << step.name;
  }
  EXPECT_EQ(reads("/tracks"), 1);
  EXPECT_TRUE(cache_.knows("/tracks"));
}

// Names read before the directory had settled are trusted after a change
// of the caller's own only once the stamp from before it has settled: the
// caller vouches only for what happened between the two stamps.
// A directory this process keeps writing into is read once: its names,
// changed as it changes them, are trusted from the first change on, also
// when they were read a moment after another change and every change since
// is a moment old.
TEST_F(Cache, NamesChangedByTheCallerAreTrustedAndNotReadAgain) {
  for (const Moment age : {Moment(seconds(60)), Moment(milliseconds(10))}) {
    const std::string path = "/d" + std::to_string(age.count());
    SCOPED_TRACE(path);
    make(path, {"ace.stg"}, age);
    EXPECT_EQ(find(path, "ACE.STG"), "ace.stg");
    for (int n = 0; n < 1000; ++n) {
      now_ += std::chrono::microseconds(50);
      change(path, "", "new" + std::to_string(n) + ".stg");
    }
    EXPECT_EQ(find(path, "NEW999.STG"), "new999.stg");
    EXPECT_EQ(find(path, "NEW1000.STG"), "");
    EXPECT_TRUE(current_);
    EXPECT_EQ(reads(path), 1);
  }
}

// Names the cache cannot vouch for after a change are forgotten, and the
// directory is read at the next lookup.
TEST_F(Cache, NamesOfAStampThatNoLongerMatchesAreForgotten) {
  struct Case {
    const char* what;
    void (*before)(Directory& dir);  // between the reading and the change
    bool other_directory;            // the stamp after is of another one
  };
  const Case cases[] = {
      {"changed behind the cache's back",
       [](Directory& dir) {
         dir.names.push_back("other.stg");
         dir.stamp.changed += seconds(1);
       },
       false},
      {"another directory after the change", [](Directory&) {}, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "/d" + std::to_string(i++);
    Directory& dir = make(path, {"ace.stg"});
    EXPECT_EQ(find(path, "ACE.STG"), "ace.stg");
    c.before(dir);
    const DirectoryStamp before = dir.stamp;
    dir.names.push_back("new.stg");
    dir.stamp.changed = now_;
    if (c.other_directory) dir.stamp.inode = ++inodes_;
    cache_.changed(path, before, dir.stamp, "", "new.stg");
    EXPECT_FALSE(cache_.knows(path));
    EXPECT_EQ(find(path, "NEW.STG"), "new.stg");
    EXPECT_EQ(reads(path), 2);
  }

  // A change in a directory the cache does not keep leaves it unkept.
  make("/other", {"x"});
  change("/other", "", "y");
  EXPECT_FALSE(cache_.knows("/other"));
  EXPECT_EQ(find("/other", "Y"), "y");
  EXPECT_EQ(reads("/other"), 1);
}

TEST_F(Cache, ForgetTakesOneDirectory) {
  make("/a", {"ace.stg"});
  make("/b", {"bat.stg"});
  EXPECT_EQ(find("/a", "ACE.STG"), "ace.stg");
  EXPECT_EQ(find("/b", "BAT.STG"), "bat.stg");
  cache_.forget(dirs_.at("/a").stamp);
  EXPECT_FALSE(cache_.knows("/a"));
  EXPECT_TRUE(cache_.knows("/b"));
  EXPECT_EQ(find("/a", "ACE.STG"), "ace.stg");
  EXPECT_EQ(find("/b", "BAT.STG"), "bat.stg");
  EXPECT_EQ(reads("/a"), 2);
  EXPECT_EQ(reads("/b"), 1);
}

}  // namespace
