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

TEST_F(EntryLookup, AShownPathFindsItsEntries) {
  write_file("tracks/michigan/ace.stg", "a");
  struct Case {
    std::string shown;
    std::string expected;
  };
  const Case cases[] = {
      {"tracks/michigan/ace.stg", "tracks\\michigan\\ace.stg"},
      {"TRACKS/Michigan/ACE.STG", "tracks\\michigan\\ace.stg"},
      // A name that names nothing is kept, and so is what follows it.
      {"tracks/michigan/new.stg", "tracks\\michigan\\new.stg"},
      {"tracks/gone/ace.stg", "tracks\\gone\\ace.stg"},
      {"./tracks/../tracks/michigan", ".\\tracks\\..\\tracks\\michigan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_shown_as(c.shown), c.expected) << c.shown;
  }
  EXPECT_EQ(entry_shown_as("tracks\\michigan", "ACE.STG"), "ace.stg");
  EXPECT_EQ(entry_shown_as("tracks\\michigan", "none.stg"), std::nullopt);
}

#ifndef _WIN32
// Names stored in code page 437 are shown as their text; the text finds
// them through their bytes, and a name stored in UTF-8 as itself, also
// beside a case twin.
TEST_F(EntryLookup, AShownPathFindsNamesInCodePage437) {
  write_file("tracks/N\x8eRBURG/\x90T\x90.STG", "cp437");
  write_file("tracks/N\x8eRBURG/\xc3\xa9t\xc3\xa9.STG", "utf-8");
  write_file("tracks/N\x8eRBURG/ace.stg", "lower");
  write_file("tracks/N\x8eRBURG/ACE.STG", "upper");
  struct Case {
    std::string shown;
    std::string expected;
  };
  const Case cases[] = {
      {"tracks/N\xc3\x84RBURG/\xc3\x89T\xc3\x89.STG",
       "tracks\\N\x8eRBURG\\\x90T\x90.STG"},
      {"tracks/N\xc3\x84RBURG/\xc3\xa9t\xc3\xa9.STG",
       "tracks\\N\x8eRBURG\\\xc3\xa9t\xc3\xa9.STG"},
      {"tracks/N\xc3\x84RBURG/ace.stg", "tracks\\N\x8eRBURG\\ace.stg"},
      {"tracks/N\xc3\x84RBURG/ACE.STG", "tracks\\N\x8eRBURG\\ACE.STG"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_shown_as(c.shown), c.expected) << c.shown;
  }
  EXPECT_EQ(entry_shown_as("tracks\\N\x8eRBURG", "\xc3\x89t\xc3\x89.stg"),
            "\x90T\x90.STG");
}
#endif

TEST_F(EntryLookup, ASetupTypedInATrackIsTheEntrySpelledSoFirst) {
  write_file("tracks/t/ACE.STG", "a");
  write_file("tracks/t/Mixed.stg", "m");
  const Track track{"T", "t", "tracks"};
  struct Case {
    const char* typed;
    const char* entry;
  };
  const Case cases[] = {
      {"ACE", "ACE.STG"},      // as typed
      {"ace", "ACE.STG"},      // the upper-cased name
      {"ace.stg", "ACE.STG"},  // its extension in any case
      {"mixed", "Mixed.stg"},  // the host's lookup, any case
      {"MIXED.STG", "Mixed.stg"},
      {"none", "none.STG"},  // nothing there: the name as typed
      {"none.stg", "none.stg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup_entry(track, c.typed), c.entry) << c.typed;
  }
}

#ifndef _WIN32
// Beside case twins, as a POSIX folder holds them: the spelling typed wins,
// its extension in any case, the one spelled exactly so first; then the
// upper-cased name.
TEST_F(EntryLookup, ASetupTypedBesideItsCaseTwinIsTheOneSpelledSo) {
  for (const char* name : {"TW.STG", "tw.stg", "ex.Stg", "ex.STG"}) {
    write_file(std::string("tracks/tw/") + name, name);
  }
  const Track track{"TW", "tw", "tracks"};
  struct Case {
    const char* typed;
    const char* entry;
  };
  const Case cases[] = {
      {"tw", "tw.stg"},     {"TW", "TW.STG"},     {"tw.stg", "tw.stg"},
      {"TW.STG", "TW.STG"}, {"tw.STG", "tw.stg"}, {"TW.stg", "TW.STG"},
      {"Tw", "TW.STG"},     {"tW.sTg", "TW.STG"}, {"ex.Stg", "ex.Stg"},
      {"ex.STG", "ex.STG"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup_entry(track, c.typed), c.entry) << c.typed;
  }
}
#endif

}  // namespace
}  // namespace tracks
