#include "host/directory_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/lookup_rule_testing.h"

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

}  // namespace
