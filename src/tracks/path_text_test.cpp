/*
 * Runs the path functions over tables of cases, with the edges beside the plain paths: empty text,
 * a bare drive, a root, doubled and trailing backslashes. The splitting functions share one table,
 * so each path shows how their answers fit together. The last test covers display, where names in
 * different encodings meet in one path.
 */
#include "tracks/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tracks {
namespace {

TEST(PathText, JoinsDosPaths) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"TRACKS", "MICHIGAN", "TRACKS\\MICHIGAN"},
      {"TRACKS\\MI", "ACE.STG", "TRACKS\\MI\\ACE.STG"},
      {"", "ACE.STG", "ACE.STG"},
      {"\\", "ACE.STG", "\\ACE.STG"},
      {"C:\\", "ACE.STG", "C:\\ACE.STG"},
      {"C:", "ACE.STG", "C:ACE.STG"},
      {"TRACKS\\A:", "ACE.STG", "TRACKS\\A:\\ACE.STG"},
      {"TRACKS", "", "TRACKS\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(join_dos(c.folder, c.name), c.joined)
        << c.folder << " " << c.name;
  }
}

TEST(PathText, TakesDosPathsApart) {
  struct Case {
    const char* path;
    std::vector<std::string> names;
    const char* last;
    const char* folder;
  };
  // The functions treat empty names differently: for "TRACKS\\MI\" dos_names drops them, last_name
  // gives the empty text after the final backslash, and folder_of keeps the doubled one.
  const Case cases[] = {
      {"TRACKS\\MI\\ACE.STG",
       {"TRACKS", "MI", "ACE.STG"},
       "ACE.STG",
       "TRACKS\\MI"},
      {"ACE.STG", {"ACE.STG"}, "ACE.STG", "."},
      {"\\ACE.STG", {"ACE.STG"}, "ACE.STG", "\\"},
      {"C:\\ACE.STG", {"C:", "ACE.STG"}, "ACE.STG", "C:\\"},
      {"C:ACE.STG", {"C:ACE.STG"}, "ACE.STG", "C:"},
      {"TRACKS\\\\MI\\", {"TRACKS", "MI"}, "", "TRACKS\\\\MI"},
      {".\\TRACKS\\X\\..\\MI\\ACE.STG",
       {".", "TRACKS", "X", "..", "MI", "ACE.STG"},
       "ACE.STG",
       ".\\TRACKS\\X\\..\\MI"},
      {"", {}, "", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(dos_names(c.path), c.names);
    EXPECT_EQ(last_name(c.path), c.last);
    EXPECT_EQ(folder_of(c.path), c.folder);
  }
}

// Each name is text on its own: a folder in code page 437 beside a file in
// UTF-8 both read right.
TEST(PathText, ShowsEachNameAsTextOnItsOwn) {
  struct Case {
    std::string dos_path;
    std::string shown;
  };
  // In code page 437 the byte 8E is the letter that UTF-8 writes as C3 84, and 9A the one it
  // writes as C3 9C. The literals break after \x9c and \x9a because the "be" that follows would be
  // read as more hex digits.
  const Case cases[] = {
      {"TRACKS\\MICHIGAN\\ACE.STG", "TRACKS/MICHIGAN/ACE.STG"},
      {"TRACKS\\N\x8eRBURG\\\xc3\x9c"
       "ber.STG",
       "TRACKS/N\xc3\x84RBURG/\xc3\x9c"
       "ber.STG"},
      {"TRACKS\\N\xc3\x84RBURG\\\x9a"
       "BER.STG",
       "TRACKS/N\xc3\x84RBURG/\xc3\x9c"
       "BER.STG"},
      {"\\\\SRV\\SHARE\\X", "//SRV/SHARE/X"},
      {"C:\\A\\", "C:/A/"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown_path(c.dos_path), c.shown) << c.dos_path;
  }
  EXPECT_EQ(join_shown("TRACKS/N\xc3\x84RBURG",
                       "\xc3\x9c"
                       "ber.STG"),
            "TRACKS/N\xc3\x84RBURG/\xc3\x9c"
            "ber.STG");
  // The byte 82 alone is not valid UTF-8, so it is read as code page 437 and becomes C3 A9.
  EXPECT_EQ(join_shown("tracks/t", "\x82T.STG"), "tracks/t/\xc3\xa9T.STG");
  EXPECT_EQ(join_shown("", "\x82T.STG"), "\xc3\xa9T.STG");
}

}  // namespace
}  // namespace tracks
