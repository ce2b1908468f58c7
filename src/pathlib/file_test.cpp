/*
 * Checks how a File turns path text into a directory and an 8.3 name, joins them again, and finds
 * the result on disk. Most tests loop over a table of cases and print the input with a failure, so
 * a broken row can be identified. Expected paths start from cur_, the test folder's DOS path,
 * because relative text is resolved against the current directory. The later tests use a bare name
 * without a directory to look at the name alone, and the last one creates real files and probes
 * them.
 */
#include "pathlib/file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/test_folder.h"

namespace pathlib {

namespace {

using FileTest = InTestFolder;

TEST_F(FileTest, TextIsSplitAtItsLastBackslash) {
  // dir_path() ends with a backslash and cur_ does not, so one is added before comparing.
  const std::string cur = cur_ + "\\";
#ifdef _WIN32
  // The root of the current drive: the drive that holds the test folder.
  const std::string root = cur_.substr(0, 3);
#else
  const std::string root = "C:\\";  // C: is always the current drive
#endif
  struct Case {
    std::string text;
    std::string dir;
    std::string name;
  };
  // "LONGFILENAME.TEXT" has no backslash, so its directory is the current one and its name is cut
  // to eight and three characters, LONGFILE.TEX. A ".." level stays in the text, and "D:SUB\"
  // stays relative to its drive.
  const Case cases[] = {
      {"TRACKS\\MI\\ACE.STG", cur + "TRACKS\\MI\\", "ACE.STG"},
      {"C:\\X.TXT", "C:\\", "X.TXT"},
      {"C:\\GAMES\\", "C:\\GAMES\\", ""},
      {"\\\\SRV\\SHARE\\ACE.STG", "\\\\SRV\\SHARE\\", "ACE.STG"},
      {"\\ACE", root, "ACE"},  // the root of the current drive
      {"\\TOOLS\\ACE", root + "TOOLS\\", "ACE"},
      {"ACE.STG", cur, "ACE.STG"},
      {"ace.stg", cur, "ace.stg"},
      {"LONGFILENAME.TEXT", cur, "LONGFILE.TEX"},
      {"..\\ACE", cur + "..\\", "ACE"},
      {"D:SUB\\ACE", "D:SUB\\", "ACE"},
      {"", cur, ""},
  };
  for (const Case& c : cases) {
    File f(c.text);
    EXPECT_EQ(f.dir_path(), c.dir) << c.text;
    EXPECT_EQ(f.name(), c.name) << c.text;
    EXPECT_EQ(f.full_path(), c.dir + c.name) << c.text;
    EXPECT_STREQ(f.full_path_cstr(), (c.dir + c.name).c_str());
  }
}

TEST_F(FileTest, ConstructorsFromDirectoryAndName) {
  const std::string cur = cur_ + "\\";
  EXPECT_EQ(File().full_path(), cur);
  EXPECT_EQ(File("C:\\A", "B.C").full_path(), "C:\\A\\B.C");
  EXPECT_EQ(File(Directory(std::string("C:\\A")), "B.C").full_path(),
            "C:\\A\\B.C");
  EXPECT_EQ(File(kCurrentDirectory, "B.C").full_path(), cur + "B.C");
  // Unlike kCurrentDirectory, kEmptyPath leaves the directory text empty, so the full path is the
  // bare name.
  EXPECT_EQ(File(kEmptyPath, "B.C").full_path(), "B.C");
  EXPECT_EQ(File("C:\\A", "B", "C").full_path(), "C:\\A\\B.C");
  EXPECT_EQ(File(Directory(kEmptyPath), "B", "C").full_path(), "B.C");
  EXPECT_EQ(File(kCurrentDirectory, "LONGFILENAME", "TEXT").full_path(),
            cur + "LONGFILE.TEX");
  EXPECT_EQ(File(kEmptyPath, "B", "").full_path(), "B");
  // With separate parts, the drive letter is put in upper case and the directory is taken from the
  // drive's root.
  EXPECT_EQ(File("d", "GAMES", "ACE", "STG").full_path(), "D:\\GAMES\\ACE.STG");
  File from_file(File("C:\\A\\X.Y"), "B.C");  // only the directory is taken
  EXPECT_EQ(from_file.full_path(), "C:\\A\\B.C");
}

// A File whose directory text is `dir` as written, not parsed.
File in_directory_text(const std::string& dir, const std::string& name) {
  // Constructing from ".OLD\ACE.STG" would resolve the text against the current directory.
  // Appending to an empty directory keeps it relative, which the copy test needs.
  Directory d(kEmptyPath);
  d.append_dir(dir);
  return File(d, name);
}

TEST_F(FileTest, CopyParsesTheDirectoryAgainAssignmentTakesItAsItIs) {
  const std::string cur = cur_ + "\\";
  struct Case {
    File source;
    std::string copied;  // the copy's full path
  };
  const Case cases[] = {
      {File(kEmptyPath, "X.TXT"), cur + "X.TXT"},  // the empty directory
      // A first level named with a leading dot stays a level.
      {in_directory_text(".OLD", "ACE.STG"), cur + ".OLD\\ACE.STG"},
      {in_directory_text(".OLD\\SUB", "ACE.STG"), cur + ".OLD\\SUB\\ACE.STG"},
      // A "." level is the parser's: it stands for the current directory.
      {in_directory_text(".\\SUB", "ACE.STG"), cur + "SUB\\ACE.STG"},
      // Absolute and drive-relative texts are kept.
      {File("D:SUB\\ACE.STG"), "D:SUB\\ACE.STG"},
      {File("\\\\SRV\\SHARE\\X.Y"), "\\\\SRV\\SHARE\\X.Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.full_path());
    File copy(c.source);
    EXPECT_EQ(copy.full_path(), c.copied);
    EXPECT_EQ(copy.name(), c.source.name());
    // The target starts with another directory and name, so the check fails unless assignment
    // replaces both.
    File assigned("C:\\OTHER\\Z.Z");
    assigned = c.source;
    // For the first case the copy gives the current directory plus X.TXT, while the assigned
    // object still gives just X.TXT.
    EXPECT_EQ(assigned.full_path(), c.source.full_path());
  }
}

TEST_F(FileTest, FullPathIsOwnedTextRewrittenOnEachCall) {
  File f("C:\\A\\B.TXT");
  const std::string& text = f.full_path();
  f.set_name("C.TXT");
  EXPECT_EQ(text, "C:\\A\\B.TXT");  // not rewritten until the next call
  // This call is also what rewrites the text, so the next check depends on it coming first.
  EXPECT_EQ(&f.full_path(), &text);
  EXPECT_EQ(text, "C:\\A\\C.TXT");

  File copy(f);
  EXPECT_NE(&copy.full_path(), &text);
  File target(1, "Q");
  const std::string& target_text = target.full_path();
  target = f;
  // Assignment changes the directory and name but not the text already handed out, which stays "Q"
  // until full_path() is called again.
  EXPECT_EQ(target_text, "Q");
  EXPECT_EQ(&target.full_path(), &target_text);
  EXPECT_EQ(target_text, "C:\\A\\C.TXT");
  copy.set_name("D.TXT");
  // Both other objects rewrite their text here. If either shared its buffer with f, the text held
  // from f could change.
  copy.full_path();
  target.full_path();
  EXPECT_EQ(text, "C:\\A\\C.TXT");
}

TEST_F(FileTest, SetNameCutsTo8Dot3) {
  struct Case {
    std::string base;
    std::string ext;
    std::string expected;
  };
  // Only what follows the last backslash of the base counts, so "DIR\SUB\X" with "Y" gives X.Y. A
  // lone "." as extension adds no dot.
  const Case two_texts[] = {
      {"LONGFILENAME", "TEXT", "LONGFILE.TEX"},
      {"ACE", "", "ACE"},
      {"ACE", ".STG", "ACE.STG"},
      {"ACE", ".", "ACE"},
      {"", "TXT", "OLD.NAM"},  // an empty base keeps the old name
      {"DIR\\SUB\\X", "Y", "X.Y"},
      {"A.B", "C", "A.B.C"},
  };
  for (const Case& c : two_texts) {
    // A recognisable old name shows whether an empty base left the name alone or cleared it.
    File f(1, "OLD.NAM");
    f.set_name(c.base, c.ext);
    EXPECT_EQ(f.name(), c.expected) << c.base << " / " << c.ext;
  }
  // The ext field is unused here because the single text carries its own extension. ".TXT" has an
  // empty base, so the old name stays.
  const Case one_text[] = {
      {"A.B.C", "", "A.B.C"},  {"LONGFILENAME.TEXT", "", "LONGFILE.TEX"},
      {"ACE", "", "ACE"},      {"ACE.", "", "ACE"},
      {".TXT", "", "OLD.NAM"}, {"DIR\\SUB\\X.Y", "", "X.Y"},
  };
  for (const Case& c : one_text) {
    File f(1, "OLD.NAM");
    f.set_name(c.base);
    EXPECT_EQ(f.name(), c.expected) << c.base;
  }
}

TEST_F(FileTest, BaseAndExtensionSplitAtTheFirstDot) {
  struct Case {
    std::string name;
    std::string base;
    std::string extension;
  };
  // "A.B.C" splits into "A" and "B.C", although a path is split at its last backslash.
  const Case cases[] = {
      {"ACE.STG", "ACE", "STG"},
      {"ACE", "ACE", ""},
      {"A.B.C", "A", "B.C"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    File f(1, c.name);
    EXPECT_EQ(f.base(), c.base) << c.name;
    EXPECT_EQ(f.extension(), c.extension) << c.name;
  }
}

TEST_F(FileTest, SetExtensionAndSetBase) {
  struct Case {
    std::string name;
    std::string ext;
    std::string expected;
  };
  // An empty extension also removes the dot, and an empty name stays empty instead of becoming
  // ".TXT".
  const Case cases[] = {
      {"ACE", ".TXT", "ACE.TXT"},
      {"ACE", "TXT", "ACE.TXT"},
      {"ACE", "", "ACE"},
      {"ACE", "LONG", "ACE.LON"},
      {"", "TXT", ""},
      {"ACE.STG", "STG", "ACE.STG"},
      {"ace.stg", "STG", "ace.STG"},
      {"ACE.TXT", "", "ACE"},
  };
  for (const Case& c : cases) {
    File f(1, c.name);
    f.set_extension(c.ext);
    EXPECT_EQ(f.name(), c.expected) << c.name << " with " << c.ext;
  }

  File f(1, "ACE.STG");
  // The nine characters are cut to eight, and the extension already there is kept.
  f.set_base("LONGNAME9");
  EXPECT_EQ(f.name(), "LONGNAME.STG");

  File typed("ACE");  // the entry point's argument
  typed.set_extension("STG");
  EXPECT_EQ(typed.full_path(), cur_ + "\\ACE.STG");
}

TEST_F(FileTest, TestComparesTheModeWordWithTheMask) {
  write_file("rw.txt", "data");
  write_file("RO.TXT", "data");
  make_read_only("RO.TXT");
  // Stored in mixed case and looked up in upper case below, so folder levels as well as the file
  // name must match without regard to case.
  write_file("tracks/Michigan/ace.stg", "data");
  std::filesystem::create_directory(folder_ / "SUB");
  const std::string cur = cur_ + "\\";
  struct Case {
    std::string path;
    int read_write;  // test(0x180)
    int exists;      // test(0)
  };
  // NUL is found in an existing folder without any file of that name, but not below a missing
  // folder.
  const Case cases[] = {
      {cur + "rw.txt", 1, 1},
      {cur + "RW.TXT", 1, 1},
      {cur + "RO.TXT", 0, 1},
      {cur + "SUB", 0, 1},
      {cur + "MISSING.TXT", 0, 0},
      {cur + "MISSING\\RW.TXT", 0, 0},
      {cur + "TRACKS\\MICHIGAN\\ACE.STG", 1, 1},
      {"TRACKS\\MICHIGAN\\ACE.STG", 1, 1},
      {cur + "NUL", 1, 1},
      {cur + "MISSING\\NUL", 0, 0},
#ifndef _WIN32
      {"C:\\dev\\null", 1, 1},
#endif
      {"Q:\\RW.TXT", 0, 0},
      {"\\\\SRV\\SHARE\\RW.TXT", 0, 0},
  };
  for (const Case& c : cases) {
    File f(c.path);
    EXPECT_EQ(f.test(0x180), c.read_write) << c.path;
    EXPECT_EQ(f.test(0), c.exists) << c.path;
  }
  EXPECT_EQ(File(cur + "SUB").test(0x4000), 1);
  // The same read-only file fails mask 0x180 in the table, so the answer depends on the mask as
  // well as the file.
  EXPECT_EQ(File(cur + "RO.TXT").test(0x8100), 1);

  File typed("ace");
  EXPECT_EQ(typed.test(0x180), 0);
  typed.set_extension("STG");
  // The extension does not help here, because ace.stg lies in tracks\michigan and not in the
  // current folder.
  EXPECT_EQ(typed.test(0x180), 0);
  EXPECT_EQ(File("tracks\\michigan\\ace").test(0), 0);
  File setup("tracks\\michigan\\ace");
  // Without an extension the path names nothing. Adding STG makes it match the stored ace.stg.
  setup.set_extension("STG");
  EXPECT_EQ(setup.test(0x180), 1);
}

}  // namespace

}  // namespace pathlib
