#include "tracks/entry_lookup.h"

#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "testing/test_folder.h"

namespace tracks {
namespace {

using EntryLookup = InTestFolder;

TEST_F(EntryLookup, StoredSpellingFollowsTheLookup) {
  write_file("tracks/michigan/ace.stg", "a");
  write_file("own.stg", "o");
  const std::string folder = cur_;
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"TRACKS\\MICHIGAN\\ACE.STG", "tracks\\michigan\\ace.stg"},
      {"Tracks\\\\Michigan\\", "tracks\\michigan"},
      {".\\TRACKS\\..\\OWN.STG", ".\\tracks\\..\\own.stg"},
      {"TRACKS\\NOPE\\X.STG", "tracks\\NOPE\\X.STG"},
      {folder + "\\TRACKS", folder + "\\tracks"},
      {"\\\\SRV\\SHARE\\X", "\\\\SRV\\SHARE\\X"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stored_spelling(c.path), c.expected) << c.path;
  }
  EXPECT_EQ(shown_as_stored("TRACKS\\MICHIGAN\\ACE.STG"),
            "tracks/michigan/ace.stg");
}

#ifndef _WIN32
// A folder named in code page 437 and a file in UTF-8, as stored on a
// POSIX disk: each name reads right in the path shown.
TEST_F(EntryLookup, ShownAsStoredReadsEachNameOnItsOwn) {
  write_file(
      "TRACKS/N\x8eRBURG/\xc3\x9c"
      "ber.STG",
      "x");
  EXPECT_EQ(shown_as_stored("TRACKS\\n\x8erburg\\\xc3\x9c"
                            "BER.STG"),
            "TRACKS/N\xc3\x84RBURG/\xc3\x9c"
            "ber.STG");
}
#endif

}  // namespace
}  // namespace tracks
