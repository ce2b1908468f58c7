#include "tracks/setup_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tracks {
namespace {

// Each entry as both programs take it: rigprint as the DOS program did
// (".STG" anywhere in the upper-cased name, the last four characters cut),
// rigtool by the extension.
TEST(SetupNames, EachProgramsRuleSideBySide) {
  struct Case {
    std::string entry;
    bool rigprint;  // is_setup_entry(kRigprint)
    const char* rigprint_name;
    bool rigtool;  // is_setup_entry(kRigtool)
    const char* rigtool_name;
  };
  const Case cases[] = {
      {"ACE.STG", true, "ACE", true, "ACE"},
      {"ace.stg", true, "ACE", true, "ACE"},
      {"Race.Stg", true, "RACE", true, "RACE"},
      // A backup: rigprint lists it and its ALL opens OLD.STG for it;
      // rigtool passes it over.
      {"OLD.STG.BAK", true, "OLD.STG", false, "OLD.STG.BAK"},
      {"old.stg.bak", true, "OLD.STG", false, "OLD.STG.BAK"},
      {"X.STGX", true, "X.", false, "X.STGX"},
      {"ACE.STG ", true, "ACE.", false, "ACE.STG "},
      {".STG", true, "", true, ""},
      {"NOTES.TXT", false, "", false, "NOTES.TXT"},
      {"STG", false, "", false, "STG"},
      {"loose", false, "", false, "LOOSE"},
      {"\x82T.STG", true, "\x82T", true, "\x82T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.entry + "]");
    EXPECT_EQ(is_setup_entry(SetupRule::kRigprint, c.entry), c.rigprint);
    EXPECT_EQ(is_setup_entry(SetupRule::kRigtool, c.entry), c.rigtool);
    if (c.rigprint) {
      EXPECT_EQ(setup_name(SetupRule::kRigprint, c.entry), c.rigprint_name);
    }
    EXPECT_EQ(setup_name(SetupRule::kRigtool, c.entry), c.rigtool_name);
  }
}

TEST(SetupNames, RigprintsTestIsCaseSensitiveOnTheUpperCasedText) {
  EXPECT_TRUE(holds_setup_extension("TRACKS\\X.STG\\ACE"));
  EXPECT_TRUE(holds_setup_extension("ACE.STG"));
  EXPECT_FALSE(holds_setup_extension("ace.stg"));
  EXPECT_FALSE(holds_setup_extension("ACE.ST"));
}

TEST(SetupNames, RigtoolsExtensionInAnyCase) {
  struct Case {
    std::string name;
    const char* with;
    const char* without;
  };
  const Case cases[] = {
      {"ace", "ace.STG", "ace"},
      {"ace.stg", "ace.stg", "ace"},
      {"Ace.sTg", "Ace.sTg", "Ace"},
      {"notes.txt", "notes.txt.STG", "notes.txt"},
      {"old.stg.bak", "old.stg.bak.STG", "old.stg.bak"},
      {"", ".STG", ""},
      {"dir\\fast", "dir\\fast.STG", "dir\\fast"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with_setup_extension(c.name), c.with) << c.name;
    EXPECT_EQ(without_setup_extension(c.name), c.without) << c.name;
  }
}

}  // namespace
}  // namespace tracks
