#include "tracks/installation_paths.h"

#include <gtest/gtest.h>

namespace tracks {
namespace {

TEST(InstallationPaths, BuildsEveryPathBelowTheRoot) {
  EXPECT_EQ(track_folder("MICHIGAN"), "TRACKS\\MICHIGAN");
  EXPECT_EQ(track_folder(""), "TRACKS\\");
  EXPECT_EQ(setup_path("MICHIGAN", "ACE.STG"), "TRACKS\\MICHIGAN\\ACE.STG");
  EXPECT_EQ(setup_path("", "ACE.STG"), "ACE.STG");
  EXPECT_EQ(description_path("MICHIGAN"), "TRACKS\\MICHIGAN\\MICHIGAN.TXT");
}

TEST(InstallationPaths, OpensASetupInTheSpellingGiven) {
  struct Case {
    const char* track;
    const char* folder;
    const char* setup;
    const char* spelling;
    const char* expected;
  };
  const Case cases[] = {
      // As stored: the entry's own name, extension and all.
      {"T", "t", "ACE", "ace.stg", "TRACKS\\t\\ace.stg"},
      {"T", "T", "ACE", "ACE.STG", "TRACKS\\T\\ACE.STG"},
      // As typed on its own: the extension is appended when missing.
      {"", "", "TRACKS\\T\\ACE.STG", "tracks\\t\\ace.stg",
       "tracks\\t\\ace.stg"},
      {"", "", "TRACKS\\T\\ACE", "tracks\\t\\ace", "tracks\\t\\ace.STG"},
      {"", "", "ACE.TXT", "ace.txt", "ace.txt.STG"},
      // An upper-cased name as DOS takes it, in the track's folder as
      // stored.
      {"MICHIGAN", "michigan", "ACE", "ACE", "TRACKS\\michigan\\ACE.STG"},
      // Whether ".STG" is appended is decided on the upper-cased path, the
      // track's name included; where the spelling does not spell that path,
      // the upper-cased setup stands.
      {"X.STG", "x.stg", "ACE", "ace.stg", "TRACKS\\x.stg\\ACE"},
      {"T", "t", "A.STG", "a.stg.bak", "TRACKS\\t\\A.STG"},
      // The ALL form on TRACKS itself: its entries in the current folder.
      {"", "", "ONE", "one.stg", "one.stg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup_file_path(c.track, c.folder, c.setup, c.spelling),
              c.expected)
        << c.track << " " << c.folder << " " << c.setup << " " << c.spelling;
  }
  EXPECT_EQ(description_path("t", "T"), "TRACKS\\t\\T.TXT");
}

// A track found as stored gives its paths spelled as stored from TRACKS on;
// a setup named on its own stays as it is.
TEST(InstallationPaths, SpellsTracksAsStored) {
  const Track track{"T", "t", "tracks"};
  EXPECT_EQ(track_folder(track), "tracks\\t");
  EXPECT_EQ(setup_file_path(track, "ACE", "ace.stg"), "tracks\\t\\ace.stg");
  EXPECT_EQ(setup_file_path(track, "ACE", "ACE"), "tracks\\t\\ACE.STG");
  EXPECT_EQ(description_path(track), "tracks\\t\\T.TXT");
  EXPECT_EQ(setup_file_path(Track{"", "", "tracks"}, "ACE", "ace"), "ace.STG");
  EXPECT_EQ(track_folder(Track{"T", "T"}), "TRACKS\\T");
}

}  // namespace
}  // namespace tracks
