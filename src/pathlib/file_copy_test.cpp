#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#else
#include <windows.h>

#include <memory>
#endif

#include "pathlib/file.h"
#include "pathlib/operations_testing.h"

namespace pathlib {

namespace {

using test_support::Tree;

#ifdef _WIN32
// A file held open without sharing, as a program that is using it holds it
// on Windows: it keeps its status, but nobody else can open it (nor can the
// snapshot of tree() read its bytes) until the hold ends.
using Hold = std::unique_ptr<void, decltype(&CloseHandle)>;

Hold hold_unshared(const std::filesystem::path& path) {
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  return Hold(handle == INVALID_HANDLE_VALUE ? nullptr : handle, &CloseHandle);
}
#endif

class FileCopyTest : public OperationsTest {
 protected:
  // ACE.STG and the empty folder SUB, present in most tests.
  void SetUp() override {
    OperationsTest::SetUp();
    write_file("ACE.STG", "ace setup");
    std::filesystem::create_directory(folder_ / "SUB");
  }
};

TEST_F(FileCopyTest, CopyCreatesMissingLevelsAndTruncatesALargerFile) {
  write_file("BIG.STG", "a much longer file than the source");
  File ace(dos("ACE.STG"));
  File into_new_levels(dos("NEW/LEVEL/ACE.STG"));
  File over_larger(dos("BIG.STG"));
  EXPECT_EQ(ace.copy_to(into_new_levels), 1);
  EXPECT_EQ(ace.copy_to(over_larger), 1);
  EXPECT_EQ(ace.copy_to(Directory(dos("SUB"))), 1);  // keeps the name
  Tree expected = {
      {"ACE.STG", "ace setup"},
      {"BIG.STG", "ace setup"},
      {"NEW", "<dir>"},
      {"NEW/LEVEL", "<dir>"},
      {"NEW/LEVEL/ACE.STG", "ace setup"},
      {"SUB", "<dir>"},
      {"SUB/ACE.STG", "ace setup"},
  };
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileCopyTest, CopyOntoAReadOnlyFileOrADirectoryFails) {
  write_file("RO.STG", "read-only");
  make_read_only("RO.STG");
  std::filesystem::create_directory(folder_ / "DIR.STG");
  const Tree before = tree();
  File ace(dos("ACE.STG"));
  for (const std::string& text :
       {dos("RO.STG"), dos("DIR.STG"), std::string("Q:\\ACE.STG")}) {
    EXPECT_EQ(ace.copy_to(File(text)), 0) << text;
    EXPECT_EQ(ace.append_to(File(text)), 0) << text;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(FileCopyTest, AppendAddsToTheEndOrCopiesOntoAMissingFile) {
  write_file("LOG.TXT", "old;");
  File ace(dos("ACE.STG"));
  EXPECT_EQ(ace.append_to(File(dos("LOG.TXT"))), 1);
  EXPECT_EQ(ace.append_to(File(dos("LOG.TXT"))), 1);
  EXPECT_EQ(ace.append_to(File(dos("NEW/LOG.TXT"))), 1);
  Tree expected = {
      {"ACE.STG", "ace setup"}, {"LOG.TXT", "old;ace setupace setup"},
      {"NEW", "<dir>"},         {"NEW/LOG.TXT", "ace setup"},
      {"SUB", "<dir>"},
  };
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileCopyTest, BackupAndRestoreShareOneBakFilePerBase) {
  write_file("ACE.TXT", "ace text");
  File setup(dos("ACE.STG"));
  File text(dos("ACE.TXT"));
  EXPECT_EQ(setup.backup(), 1);
  EXPECT_EQ(tree()["ACE.BAK"], "ace setup");
  EXPECT_EQ(text.backup(), 1);
  EXPECT_EQ(tree()["ACE.BAK"], "ace text");

  write_file("ACE.STG", "changed since");
  EXPECT_EQ(setup.restore(), 1);  // the backup is the text's now
  Tree expected = {
      {"ACE.BAK", "ace text"},
      {"ACE.STG", "ace text"},
      {"ACE.TXT", "ace text"},
      {"SUB", "<dir>"},
  };
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileCopyTest, BackupOfARelativeFileInADotNamedFolderStaysBesideIt) {
  write_file(".OLD/ACE.STG", "old setup");
  Directory old(kEmptyPath);
  old.append_dir(".OLD");  // the text ".OLD\", relative
  File setup(old, "ACE.STG");
  EXPECT_EQ(setup.backup(), 1);
  write_file(".OLD/ACE.STG", "changed since");
  EXPECT_EQ(setup.restore(), 1);
  Tree expected = {
      {".OLD", "<dir>"},
      {".OLD/ACE.BAK", "old setup"},
      {".OLD/ACE.STG", "old setup"},
      {"ACE.STG", "ace setup"},
      {"SUB", "<dir>"},
  };
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileCopyTest, NoWritableBackupMeansRestoreTouchesNothing) {
  File setup(dos("ACE.STG"));
  Tree before = tree();
  EXPECT_EQ(setup.restore(), 0);  // no ACE.BAK
  EXPECT_EQ(tree(), before);

  write_file("ACE.BAK", "read-only backup");
  make_read_only("ACE.BAK");
  before = tree();
  EXPECT_EQ(setup.restore(), 0);
  EXPECT_EQ(setup.backup(), 0);  // nor is it overwritten
  EXPECT_EQ(tree(), before);
}

TEST_F(FileCopyTest, MoveWithinADriveRenamesAndNeverReplaces) {
  write_file("B.STG", "b setup");
  File ace(dos("ACE.STG"));
  File b(dos("B.STG"));
  Tree before = tree();
  EXPECT_EQ(ace.move_to(b), 0);
  EXPECT_EQ(ace.rename_to(b), 0);
  EXPECT_EQ(tree(), before);

  EXPECT_EQ(ace.move_to(File(dos("NEW/LEVEL/MOVED.STG"))), 1);
  EXPECT_EQ(b.move_to(Directory(dos("SUB"))), 1);
  Tree expected = {
      {"NEW", "<dir>"},
      {"NEW/LEVEL", "<dir>"},
      {"NEW/LEVEL/MOVED.STG", "ace setup"},
      {"SUB", "<dir>"},
      {"SUB/B.STG", "b setup"},
  };
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileCopyTest, MoveAcrossDrivesCopiesThenDeletesTheSource) {
  map_second_drive();
  write_file("E/RO.STG", "read-only on E");
  make_read_only("E/RO.STG");
  File ace(dos("ACE.STG"));
  Tree before = tree();
  EXPECT_EQ(ace.move_to(File("E:\\RO.STG")), 0);  // the copy fails
  EXPECT_EQ(ace.move_to(File("E:\\NUL")), 0);     // a device keeps nothing
  EXPECT_EQ(ace.move_to(File("E:\\nul.stg")), 0);
  EXPECT_EQ(ace.rename_to(File("E:\\ACE.STG")), 0);  // only within a drive
  EXPECT_EQ(tree(), before);

  EXPECT_EQ(ace.move_to(File("E:\\GAMES\\ACE.STG")), 1);
  EXPECT_EQ(File("E:\\GAMES\\ACE.STG").move_to(Directory(dos("SUB"))), 1);
  Tree expected = {
      {"E", "<dir>"},
      {"E/GAMES", "<dir>"},
      {"E/RO.STG", "read-only on E"},
      {"SUB", "<dir>"},
      {"SUB/ACE.STG", "ace setup"},
  };
  EXPECT_EQ(tree(), expected);
}

// One operation with a destination, its result when source and destination
// are the same file.
struct Operation {
  const char* name;
  std::function<int(const File& source, const File& dest)> run;
  int same_file_result;
};

const Operation kOperations[] = {
    {"copy_to", [](const File& s, const File& d) { return s.copy_to(d); }, 1},
    {"move_to", [](const File& s, const File& d) { return s.move_to(d); }, 1},
    {"rename_to", [](const File& s, const File& d) { return s.rename_to(d); },
     1},
    {"append_to", [](const File& s, const File& d) { return s.append_to(d); },
     0},
};

TEST_F(FileCopyTest, SameFileUnderAnotherTextIsLeftAsItIs) {
  std::filesystem::create_hard_link(folder_ / "ACE.STG", folder_ / "LINK.STG");
  std::string lower_drive = dos("ACE.STG");
  lower_drive[0] = 'c';
#ifndef _WIN32
  std::filesystem::create_symlink("ACE.STG", folder_ / "SYMLINK.STG");
#endif
  const File texts[] = {
      File(dos("ACE.STG")),         // the very same text
      File(dos("ace.stg")),         // another case
      File(lower_drive),            // c: for C:
      File(cur_ + "\\.\\ACE.STG"),  // a "." level
      File(dos("SUB/../ACE.STG")),  // a ".." level
      File(kEmptyPath, "ACE.STG"),  // relative
      File(dos("LINK.STG")),        // another name of the same file
#ifndef _WIN32
      File(dos("SYMLINK.STG")),  // a symbolic link to it
#endif
  };
  const Tree before = tree();
  File ace(dos("ACE.STG"));
  for (const Operation& op : kOperations) {
    for (const File& dest : texts) {
      EXPECT_EQ(op.run(ace, dest), op.same_file_result)
          << op.name << " to " << dest.full_path();
      EXPECT_EQ(tree(), before) << op.name << " to " << dest.full_path();
      // And the other way round: the file under its other text as source.
      EXPECT_EQ(op.run(dest, ace), op.same_file_result)
          << op.name << " from " << dest.full_path();
      EXPECT_EQ(tree(), before) << op.name << " from " << dest.full_path();
    }
  }
}

TEST_F(FileCopyTest, ASourceThatCannotBeOpenedCostsTheDestinationNothing) {
  write_file("OUT.STG", "destination bytes");
  write_file("ACE.BAK", "backup bytes");
  map_second_drive();
  write_file("E/OUT.STG", "on the other drive");
  std::vector<std::string> sources = {dos("MISSING.STG"), dos("SUB")};
#ifndef _WIN32
  // A FIFO passes test(0x180) like a device but cannot be opened.
  ASSERT_EQ(mkfifo((folder_ / "PIPE.STG").c_str(), 0666), 0);
  sources.push_back(dos("PIPE.STG"));
#else
  // Windows has no FIFO among files; a file held open without sharing
  // passes test(0x180) but cannot be opened.
  write_file("HELD.STG", "held bytes");
  const Hold held = hold_unshared(folder_ / "HELD.STG");
  ASSERT_TRUE(held);
  sources.push_back(dos("HELD.STG"));
#endif
  const Tree before = tree();
  for (const std::string& text : sources) {
    File source(text);
    EXPECT_EQ(source.copy_to(File(dos("OUT.STG"))), 0) << text;
    EXPECT_EQ(source.append_to(File(dos("OUT.STG"))), 0) << text;
    EXPECT_EQ(source.append_to(File(dos("NEW/OUT.STG"))), 0) << text;
    EXPECT_EQ(source.move_to(File("E:\\OUT.STG")), 0) << text;
    EXPECT_EQ(source.move_to(File("E:\\NEW\\OUT.STG")), 0) << text;
    EXPECT_EQ(tree(), before) << text;
  }
  // backup of a missing file keeps the old backup.
  EXPECT_EQ(File(dos("MISSING.STG")).backup(), 0);
  File ace_txt(dos("ACE.TXT"));  // shares ACE.BAK, and is missing too
  EXPECT_EQ(ace_txt.backup(), 0);
  EXPECT_EQ(tree(), before);
}

TEST_F(FileCopyTest, RestoreFromABackupThatCannotBeOpenedKeepsTheFile) {
#ifndef _WIN32
  ASSERT_EQ(mkfifo((folder_ / "ACE.BAK").c_str(), 0666), 0);
#else
  // Windows has no FIFO among files: a backup held open without sharing.
  write_file("ACE.BAK", "backup bytes");
  const Hold held = hold_unshared(folder_ / "ACE.BAK");
  ASSERT_TRUE(held);
#endif
  const Tree before = tree();
  EXPECT_EQ(File(dos("ACE.STG")).restore(), 0);
  EXPECT_EQ(tree(), before);
}

TEST_F(FileCopyTest, AnEmptySourceCopies) {
  write_file("EMPTY.STG", "");
  write_file("OUT.STG", "to be emptied");
  write_file("LOG.TXT", "kept as it is");
  map_second_drive();
  File empty(dos("EMPTY.STG"));
  EXPECT_EQ(empty.copy_to(File(dos("OUT.STG"))), 1);
  EXPECT_EQ(empty.append_to(File(dos("LOG.TXT"))), 1);
  EXPECT_EQ(empty.backup(), 1);
  EXPECT_EQ(empty.move_to(File("E:\\EMPTY.STG")), 1);
  Tree expected = {
      {"ACE.STG", "ace setup"},
      {"E", "<dir>"},
      {"E/EMPTY.STG", ""},
      {"EMPTY.BAK", ""},
      {"LOG.TXT", "kept as it is"},
      {"OUT.STG", ""},
      {"SUB", "<dir>"},
  };
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileCopyTest, MoveComparesDriveLettersIgnoringCase) {
  write_file("B.STG", "b setup");
  map_second_drive();
  write_file("E/X.STG", "x on E");
  write_file("E/Y.STG", "y on E");
  std::string lower_c = dos("ACE.STG");
  lower_c[0] = 'c';
  struct Case {
    File source;
    File dest;
  };
  // Each pair lies on one drive: the move must fail and keep both files,
  // where a copy would replace the destination and delete the source.
  const Case cases[] = {
      {File(lower_c), File(dos("B.STG"))},
      {File(dos("ACE.STG")), File(std::string("c") + dos("B.STG").substr(1))},
      {File(kEmptyPath, "ACE.STG"),
       File(dos("B.STG"))},  // relative: the current drive
      {File("e:\\X.STG"), File("E:\\Y.STG")},
  };
  const Tree before = tree();
  for (const Case& c : cases) {
    EXPECT_EQ(c.source.move_to(c.dest), 0)
        << c.source.full_path() << " to " << c.dest.full_path();
    EXPECT_EQ(tree(), before)
        << c.source.full_path() << " to " << c.dest.full_path();
  }

  EXPECT_EQ(File(lower_c).move_to(File(dos("SUB/ACE.STG"))), 1);
  Tree expected = before;
  expected.erase("ACE.STG");
  expected["SUB/ACE.STG"] = "ace setup";
  EXPECT_EQ(tree(), expected);
}

// Reaches the byte copy that the operations share.
struct Copier : File {
  using File::copy_stream;
};

// Hands out "abc" and then fails, as a disk with a bad sector would.
class FailingInput : public std::streambuf {
 protected:
  int_type underflow() override {
    if (served_) throw std::runtime_error("read error");
    served_ = true;
    setg(data_, data_, data_ + 3);
    return traits_type::to_int_type(data_[0]);
  }

 private:
  char data_[3] = {'a', 'b', 'c'};
  bool served_ = false;
};

// Takes nothing, as a full disk would.
class FullOutput : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CopyStreamTest, CopiesEverythingOrReportsFailure) {
  {
    std::istringstream in("");
    std::ostringstream out;
    EXPECT_EQ(Copier::copy_stream(in, out), 1);
    EXPECT_EQ(out.str(), "");
  }
  {
    const std::string bytes =
        std::string("\0\x1a\r\n", 4) + std::string(10000, 'x');
    std::istringstream in(bytes);
    std::ostringstream out;
    EXPECT_EQ(Copier::copy_stream(in, out), 1);
    EXPECT_EQ(out.str(), bytes);
  }
  {
    std::istringstream in("abc");
    in.setstate(std::ios::badbit);
    std::ostringstream out;
    EXPECT_EQ(Copier::copy_stream(in, out), 0);
    EXPECT_EQ(out.str(), "");
  }
  {
    std::istringstream in("abc");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(Copier::copy_stream(in, out), 0);
    EXPECT_EQ(out.str(), "");
  }
  {
    FailingInput failing;
    std::istream in(&failing);
    std::ostringstream out;
    EXPECT_EQ(Copier::copy_stream(in, out), 0);
  }
  {
    std::istringstream in("abc");
    FullOutput full;
    std::ostream out(&full);
    EXPECT_EQ(Copier::copy_stream(in, out), 0);
  }
}

}  // namespace

}  // namespace pathlib
