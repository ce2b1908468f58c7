/*
 * Checks the walks on real folders and files that the tests create. The order of entries belongs
 * to the file system, so no expected list relies on a fixed order: each is drawn from what
 * std::filesystem delivers for the same folder, and the walk must match it name for name. This
 * needs the folder to stay unchanged between the two readings.
 */
#include "tracks/installation_walk.h"

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "strings/string_utils.h"
#include "testing/test_folder.h"

namespace tracks {
namespace {

class InstallationWalk : public InTestFolder {
 protected:
  // The names of `relative` in the order the host delivers them, without
  // "." and "..".
  static std::vector<std::string> entries(const std::string& relative) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(relative)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// rigprint's listing goes through every entry, as the DOS program did;
// rigtool's takes the track folders alone.
TEST_F(InstallationWalk, TracksEveryEntryOrTheFoldersAlone) {
  // Made in lower case, so that the check of track.tracks below shows the spelling is taken from
  // the disk.
  std::filesystem::create_directories("tracks/michigan");
  std::filesystem::create_directories("tracks/ATLANTA");
  write_file("tracks/notes", "a plain file is no track");

  std::vector<std::string> every;
  std::vector<std::string> folders;
  EXPECT_TRUE(walk_track_entries([&](const Track& track) {
    EXPECT_EQ(track.name, strings::upper_case(track.folder));
    EXPECT_EQ(track.tracks, "tracks");
    if (track.folder != "." && track.folder != "..") {
      every.push_back(track.folder);
    } else {
      folders.push_back(track.folder);  // seen, then set aside
    }
    return true;
  }));
  EXPECT_EQ(folders.size(), 2u);  // "." and ".."
  EXPECT_EQ(every, entries("tracks"));

  std::vector<std::string> expected;
  for (const std::string& name : entries("tracks")) {
    if (name != "notes") expected.push_back(name);
  }
  // Still holds "." and ".." from the first walk, which would spoil the comparison.
  folders.clear();
  EXPECT_TRUE(walk_track_folders([&](const Track& track) {
    folders.push_back(track.folder);
    return true;
  }));
  EXPECT_EQ(folders, expected);

  // A visitor that says no stops the walk.
  int visited = 0;
  // At the first folder ++visited gives 1, and 1 < 1 is false; with two folders present, a count
  // of 1 shows the stop.
  walk_track_folders([&](const Track&) { return ++visited < 1; });
  EXPECT_EQ(visited, 1);
}

TEST_F(InstallationWalk, NoTracksFolderIsNoWalk) {
  bool called = false;
  EXPECT_FALSE(walk_track_entries([&](const Track&) { return called = true; }));
  EXPECT_FALSE(walk_track(Track{"MI", "MI"},
                          [&](const std::string&) { return called = true; }));
  EXPECT_FALSE(called);
}

TEST_F(InstallationWalk, SetupsByEachProgramsRule) {
  for (const char* name : {"ace.stg", "OLD.STG.BAK", "NOTES.TXT", "Race.Stg"}) {
    write_file(std::string("TRACKS/MI/") + name, "x");
  }
  // A folder named like a setup: the rules judge the name alone, so both must list it.
  std::filesystem::create_directories("TRACKS/MI/X.STG");
  struct Case {
    SetupRule rule;
    std::vector<std::string> setups;
  };
  const Case cases[] = {
      {SetupRule::kRigprint, {"ace.stg", "OLD.STG.BAK", "Race.Stg", "X.STG"}},
      {SetupRule::kRigtool, {"ace.stg", "Race.Stg", "X.STG"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    // The disk's names drive the outer loop, so the order within c.setups does not matter.
    for (const std::string& name : entries("TRACKS/MI")) {
      for (const std::string& setup : c.setups) {
        if (name == setup) expected.push_back(name);
      }
    }
    std::vector<std::string> seen;
    EXPECT_TRUE(
        walk_setups(Track{"MI", "MI"}, c.rule, [&](const std::string& entry) {
          seen.push_back(entry);
          return true;
        }));
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
}  // namespace tracks
