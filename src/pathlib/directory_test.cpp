/*
 * Checks how Directory parses, splits and rebuilds path text, mostly through tables that pair a
 * starting path and a change with the exact text expected. The test folder is the current
 * directory and lies on drive C:, so results of relative forms are built from cur_ plus a
 * backslash. Only the last test asks the disk whether directories exist; the others compare text,
 * and many of their paths need not exist.
 */
#include "pathlib/directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/test_folder.h"

namespace pathlib {

namespace {

using DirectoryTest = InTestFolder;

// A Directory whose path is exactly `path`, without the parser's help for
// the forms it would change (an empty path, D:SUB\).
Directory with_path(const std::string& path) {
  Directory d(1);
  // The empty path must not reach set_path, which would turn it into the current directory.
  if (!path.empty()) d.set_path(path);
  return d;
}

TEST_F(DirectoryTest, SetPathParsesEveryForm) {
  const std::string cur = cur_ + "\\";
  struct Case {
    std::string text;
    std::string expected;
  };
  // Text with a colon in second place, or with two leading backslashes, only gains a missing final
  // backslash, so "D:" becomes the root of D:. One leading backslash gets the current drive, here
  // C:. For ".X" the part after the dot is dropped, because only ".\" carries a remainder over.
  const Case cases[] = {
      {"C:\\GAMES", "C:\\GAMES\\"},
      {"c:\\games\\", "c:\\games\\"},
      {"D:", "D:\\"},
      {"D:SUB", "D:SUB\\"},
      {"\\\\SRV\\SHARE", "\\\\SRV\\SHARE\\"},
      {"\\TOOLS", "C:\\TOOLS\\"},
      {"\\", "C:\\"},
      {"..", cur + "..\\"},
      {"..\\X", cur + "..\\X\\"},
      {".", cur},
      {".\\TRACKS", cur + "TRACKS\\"},
      {".X", cur},
      {"TRACKS\\MI", cur + "TRACKS\\MI\\"},
      {"", cur},
      {"A", cur + "A\\"},
      {"a/b", cur + "a/b\\"},  // the forward slash is an ordinary character
  };
  for (const Case& c : cases) {
    Directory d(1);
    d.set_path(c.text);
    EXPECT_EQ(d.full_path(), c.expected) << "text \"" << c.text << "\"";
    EXPECT_STREQ(d.full_path_cstr(), c.expected.c_str());
  }
}

TEST_F(DirectoryTest, ConstructorsStartFromTheCurrentDirectoryOrNothing) {
  const std::string cur = cur_ + "\\";
  EXPECT_EQ(Directory().full_path(), cur);
  EXPECT_EQ(Directory(kCurrentDirectory).full_path(), cur);
  EXPECT_EQ(Directory(kEmptyPath).full_path(), "");
  EXPECT_EQ(Directory(-3).full_path(), "");
  EXPECT_EQ(Directory(std::string("TRACKS")).full_path(), cur + "TRACKS\\");
  // The current directory is only the start: set_drive turns its drive into D:, then set_dir
  // replaces everything after the drive with \GAMES\.
  EXPECT_EQ(Directory("d", "GAMES").full_path(), "D:\\GAMES\\");
  EXPECT_EQ(Directory("", "").full_path(), cur);
  // Parsing an empty text would give the current directory, so a copy that stays empty shows that
  // the path was taken over as it stood.
  Directory relative(kEmptyPath);
  // The copy constructor is what is tested here.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  Directory copy(relative);
  EXPECT_EQ(copy.full_path(), "");  // a plain copy: nothing is parsed
}

TEST_F(DirectoryTest, TheRootAsCurrentDirectoryGetsNoDoubledBackslash) {
  std::filesystem::current_path(folder_.root_path());
  const std::string root = dos_text(folder_.root_path());
  // use_current adds a backslash only to paths longer than three characters; "C:\" is exactly
  // three and already ends with one.
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(Directory().full_path(), root);
  EXPECT_EQ(Directory(std::string("X")).full_path(), root + "X\\");
  EXPECT_EQ(Directory(std::string("..")).full_path(), root + "..\\");
}

#ifndef _WIN32
TEST_F(DirectoryTest, UnreadableCurrentDirectoryLeavesThePathAsItWas) {
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  // Removing the directory while the process is in it leaves the host with no current directory to
  // report.
  std::filesystem::remove(folder_ / "gone");

  Directory d(1);
  EXPECT_EQ(d.use_current(), -1);
  EXPECT_EQ(d.full_path(), "");
  // set_path does not look at the result of use_current: the text is added to the path already
  // held, here the empty one, and so stays relative.
  d.set_path("TRACKS");
  EXPECT_EQ(d.full_path(), "TRACKS\\");
  // An absolute path is parsed without asking for the current directory, so this object can still
  // be built.
  Directory kept(std::string("C:\\A"));
  EXPECT_EQ(kept.use_current(), -1);
  EXPECT_EQ(kept.full_path(), "C:\\A\\");
}
#endif

TEST_F(DirectoryTest, DriveDirAndComponents) {
  struct Case {
    std::string path;
    std::string drive;
    std::string dir;
    std::string first;
    std::string second;
  };
  // drive() ends before the first backslash at index 2 or later. In "\\SRV\SHARE\X\" that is index
  // 5, which makes SHARE the first level of dir(); in "D:SUB\" it is index 5 too, so SUB counts as
  // part of the drive and no level is left.
  const Case cases[] = {
      {"C:\\NASCAR\\TRACKS\\", "C:", "\\NASCAR\\TRACKS\\", "NASCAR", "TRACKS"},
      {"\\\\SRV\\SHARE\\X\\", "\\\\SRV", "\\SHARE\\X\\", "SHARE", "X"},
      {"C:\\", "C:", "\\", "", ""},
      {"D:SUB\\", "D:SUB", "\\", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    Directory d = with_path(c.path);
    ASSERT_EQ(d.full_path(), c.path);
    EXPECT_EQ(d.drive(), c.drive) << c.path;
    EXPECT_EQ(d.dir(), c.dir) << c.path;
    EXPECT_EQ(d.dir_path(), c.path);
    EXPECT_EQ(d.component(0), c.drive) << c.path;
    EXPECT_EQ(d.component(1), c.first) << c.path;
    EXPECT_EQ(d.component(2), c.second) << c.path;
  }
  Directory d = with_path("C:\\NASCAR\\TRACKS\\");
  // The dir() text has 15 characters and its third backslash is the last, so level 3 starts at the
  // end and is empty. For 9 the search stops at the end of the text.
  EXPECT_EQ(d.component(3), "");
  EXPECT_EQ(d.component(9), "");
  EXPECT_EQ(d.component(-1), "");  // the text before the first backslash
}

TEST_F(DirectoryTest, IsUnc) {
  EXPECT_EQ(with_path("\\\\SRV\\SHARE\\").is_unc(), 1);
  EXPECT_EQ(with_path("C:\\").is_unc(), 0);
  // An empty text is shorter than the prefix and compares unequal, which gives 0.
  EXPECT_EQ(with_path("").is_unc(), 0);
}

TEST_F(DirectoryTest, SetDriveInItsThreeForms) {
  struct Case {
    std::string path;
    std::string drive;
    std::string expected;
  };
  // set_drive drops two characters, then everything up to the next backslash. "\\SRV\SHARE\X\"
  // becomes "SRV\SHARE\X\", then "\SHARE\X\", and gets "C:" in front. "D:SUB\" loses SUB in the
  // same way. An empty path starts as "X:\", whose letter is then replaced. Of a network drive
  // only the server part is used.
  const Case cases[] = {
      {"C:\\NASCAR\\", "D", "D:\\NASCAR\\"},
      {"C:\\NASCAR\\", "d:", "D:\\NASCAR\\"},
      {"C:\\NASCAR\\", "d:\\GAMES", "D:\\NASCAR\\"},
      {"\\\\SRV\\SHARE\\X\\", "C:", "C:\\SHARE\\X\\"},
      {"C:\\NASCAR\\", "\\\\SRV\\SHARE", "\\\\SRV\\NASCAR\\"},
      {"", "D", "D:\\"},
      {"D:SUB\\", "E", "E:\\"},
      // Nothing after the drive part: the root of the new drive.
      {"\\\\", "D", "D:\\"},
      {"\\\\", "\\\\SRV", "\\\\SRV\\"},
      {"C:\\NASCAR\\", "", "C:\\NASCAR\\"},
  };
  for (const Case& c : cases) {
    Directory d = with_path(c.path);
    d.set_drive(c.drive);
    EXPECT_EQ(d.full_path(), c.expected) << c.path << " with " << c.drive;
  }

  Directory d = with_path("C:\\NASCAR\\");
  // The argument's type picks the overload: a char is a drive letter and is upper-cased, an int is
  // a number counted from 0 for A:.
  d.set_drive('e');
  EXPECT_EQ(d.full_path(), "E:\\NASCAR\\");
  d.set_drive(0);
  EXPECT_EQ(d.full_path(), "A:\\NASCAR\\");
  d.set_drive(3);
  EXPECT_EQ(d.full_path(), "D:\\NASCAR\\");
}

TEST_F(DirectoryTest, SetDirKeepsTheDrive) {
  struct Case {
    std::string path;
    std::string dir;
    std::string expected;
  };
  // The new directory goes behind drive(), so what drive() counts as its own survives: SUB stays
  // in "D:SUB\X\", while SHARE, which belongs to dir(), is replaced.
  const Case cases[] = {
      {"C:\\NASCAR\\", "TRACKS", "C:\\TRACKS\\"},
      {"C:\\NASCAR\\", "\\TRACKS", "C:\\TRACKS\\"},
      {"C:\\NASCAR\\", "A\\B\\", "C:\\A\\B\\"},
      {"\\\\SRV\\SHARE\\", "\\X", "\\\\SRV\\X\\"},
      {"C:\\NASCAR\\", "", "C:\\NASCAR\\"},
      {"", "TRACKS", "C:\\TRACKS\\"},  // the current drive first
      {"D:SUB\\", "X", "D:SUB\\X\\"},
  };
  for (const Case& c : cases) {
    Directory d = with_path(c.path);
    d.set_dir(c.dir);
    EXPECT_EQ(d.full_path(), c.expected) << c.path << " with " << c.dir;
  }
}

TEST_F(DirectoryTest, AppendDirAddsLevels) {
  struct Case {
    std::string path;
    std::string sub;
    std::string expected;
  };
  // One leading backslash of the added text is dropped first, which leaves nothing to add when it
  // is the whole text. The result does not pass through set_path, so "X" added to the empty path
  // stays "X\", without the current directory.
  const Case cases[] = {
      {"C:\\NASCAR\\", "TRACKS\\MI", "C:\\NASCAR\\TRACKS\\MI\\"},
      {"C:\\NASCAR\\", "\\TRACKS", "C:\\NASCAR\\TRACKS\\"},
      {"C:\\NASCAR\\", "TRACKS\\", "C:\\NASCAR\\TRACKS\\"},
      {"C:\\NASCAR\\", "", "C:\\NASCAR\\"},
      {"C:\\NASCAR\\", "\\", "C:\\NASCAR\\"},
      {"", "X", "X\\"},
  };
  for (const Case& c : cases) {
    Directory d = with_path(c.path);
    d.append_dir(c.sub);
    EXPECT_EQ(d.full_path(), c.expected)
        << c.path << " with \"" << c.sub << "\"";
  }
}

TEST_F(DirectoryTest, ResetTakesPartsOfTheCurrentOrTheEmptyDirectory) {
  const std::string cur = cur_ + "\\";
  const std::string cur_dir = cur.substr(2);  // without "C:"
  Directory d = with_path("D:\\GAMES\\");
  d.reset_drive(kCurrentDirectory);
  EXPECT_EQ(d.full_path(), "C:\\GAMES\\");
  d = with_path("D:\\GAMES\\");
  d.reset_dir(kCurrentDirectory);
  EXPECT_EQ(d.full_path(), "D:" + cur_dir);
  d.reset_path(kCurrentDirectory);
  EXPECT_EQ(d.full_path(), cur);

  d = with_path("D:\\GAMES\\");
  // The empty directory has an empty drive and an empty dir, and set_drive and set_dir ignore
  // empty arguments.
  d.reset_drive(kEmptyPath);
  d.reset_dir(kEmptyPath);
  EXPECT_EQ(d.full_path(), "D:\\GAMES\\");
  // Here the empty text goes to set_path instead, which reads it as the current directory.
  d.reset_path(kEmptyPath);
  EXPECT_EQ(d.full_path(), cur);
}

TEST_F(DirectoryTest, TestAsksWhetherTheDirectoryExists) {
  // The names are made in lower and mixed case so that the upper-case path below can only be found
  // by a lookup that ignores case.
  std::filesystem::create_directories(folder_ / "tracks" / "Michigan");
  write_file("ACE.STG", "x");
  struct Case {
    std::string path;
    int mask;
    int expected;
  };
  // The mask is held against the mode word of NUL inside the directory, not that of the directory,
  // and every bit must be there. So 0x2180 passes and 0x4000 fails for the same existing folder.
  const Case cases[] = {
      {cur_, 0x80, 1},
      {cur_ + "\\tracks", 0x80, 1},
      {cur_ + "\\TRACKS\\MICHIGAN", 0x80, 1},  // lookup ignores case
      {cur_ + "\\NOPE", 0x80, 0},
      {cur_ + "\\NOPE\\tracks", 0x80, 0},
      {cur_ + "\\ACE.STG", 0x80, 0},  // a file is no directory
      {"C:\\", 0x80, 1},
      {"\\\\SRV\\SHARE", 0x80, 0},
      {"Q:\\", 0x80, 0},
      {cur_, 0x2180, 1},  // the null device's mode word answers
      {cur_, 0x4000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Directory(c.path).test(c.mask), c.expected)
        << c.path << " mask " << c.mask;
  }
  EXPECT_EQ(Directory(kEmptyPath).test(0x80),
            1);  // empty: the current directory
  // The relative text is put behind the current directory when the object is built, so the test
  // asks for the full path.
  EXPECT_EQ(Directory(std::string("TRACKS")).test(0x80), 1);
}

}  // namespace

}  // namespace pathlib
