/*
 * Runs the two Directory operations that change the host's state, create and make_current, against
 * a real folder reached through DOS paths. The create tests compare the folder's tree with an
 * expected or earlier listing, so that leftovers of a failed attempt would show. The make_current
 * tests look at the result from both sides, through the host layer and through std::filesystem.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "host/host.h"
#include "pathlib/directory.h"
#include "pathlib/operations_testing.h"

namespace pathlib {

namespace {

using DirectoryOperationsTest = OperationsTest;

TEST_F(DirectoryOperationsTest, CreateMakesEveryMissingLevel) {
  std::filesystem::create_directory(folder_ / "A");
  // A answers the test of its level, so make_directory is called only for A\B and then A\B\C,
  // parents first.
  EXPECT_EQ(Directory(dos("A/B/C")).create(), 1);
  test_support::Tree expected = {
      {"A", "<dir>"}, {"A/B", "<dir>"}, {"A/B/C", "<dir>"}};
  EXPECT_EQ(tree(), expected);
}

TEST_F(DirectoryOperationsTest, CreateOfAnExistingDirectoryCreatesNothing) {
  write_file("A/X.TXT", "x");
  const auto before = tree();
  EXPECT_EQ(Directory(dos("A")).create(), 1);
  EXPECT_EQ(Directory(dos("a")).create(), 1);  // found ignoring case
  EXPECT_EQ(tree(), before);
}

TEST_F(DirectoryOperationsTest, CreateGivesZeroWhenALevelCannotBeMade) {
  write_file("A", "a file, not a directory");
  const auto before = tree();
  // A file in the place of a level, a drive that is not mapped and a network path: create passes
  // over the failure of each level, and its last test gives the 0.
  for (const std::string& text :
       {dos("A/B"), std::string("Q:\\X\\"), std::string("\\\\SRV\\SHARE\\X")}) {
    EXPECT_EQ(Directory(text).create(), 0) << text;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(DirectoryOperationsTest, MakeCurrentToADirectoryAndBack) {
  std::filesystem::create_directory(folder_ / "SUB");
  EXPECT_EQ(Directory(dos("sub")).make_current(), 0);
#ifdef _WIN32
  // Windows keeps the current directory spelled as it was entered.
  EXPECT_EQ(std::filesystem::current_path(), folder_ / "sub");
#else
  EXPECT_EQ(std::filesystem::current_path(), folder_ / "SUB");
#endif
  // The dir() of "C:\" is a lone backslash, which make_current passes on whole; from longer ones
  // it cuts the trailing backslash.
  EXPECT_EQ(Directory(std::string("C:\\")).make_current(), 0);
  EXPECT_EQ(Directory().full_path(), "C:\\");
  std::string lower_drive = cur_;
  // The letter is upper-cased before it is counted from A, so 'c' gives drive 2 as 'C' does.
  lower_drive[0] = 'c';
  EXPECT_EQ(Directory(lower_drive).make_current(), 0);
  EXPECT_EQ(std::filesystem::current_path(), folder_);
  EXPECT_EQ(host::current_drive(), 2);

  // The drive can be selected here, so the error number comes from the failed change of directory.
  EXPECT_EQ(Directory(dos("MISSING")).make_current(), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
  EXPECT_EQ(std::filesystem::current_path(), folder_);
}

TEST_F(DirectoryOperationsTest, MakeCurrentSelectsAMappedDrive) {
  map_second_drive();
  std::filesystem::create_directory(folder_ / "E" / "GAMES");
  EXPECT_EQ(Directory(std::string("e:\\games")).make_current(), 0);
  EXPECT_EQ(host::current_drive(), kSecondDrive - 'A');
#ifdef _WIN32
  // Windows keeps a drive's current directory spelled as it was entered.
  const std::string games = "E:\\games\\";
#else
  const std::string games = "E:\\GAMES\\";
#endif
  EXPECT_EQ(Directory().full_path(), games);

  // The drive stays selected when its directory cannot be entered.
  EXPECT_EQ(Directory(std::string("E:\\MISSING")).make_current(), -1);
  EXPECT_EQ(host::current_drive(), kSecondDrive - 'A');
  EXPECT_EQ(Directory().full_path(), games);

  EXPECT_EQ(Directory(cur_).make_current(), 0);
  EXPECT_EQ(host::current_drive(), 2);
  EXPECT_EQ(Directory().full_path(), cur_ + "\\");
}

TEST_F(DirectoryOperationsTest, MakeCurrentWithoutADriveGivesErrorNumber2) {
  // The first character alone gives the drive number: a backslash gives 27 and Q gives 16, neither
  // of which becomes current. The empty path returns before that step.
  const Directory cases[] = {
      Directory(std::string("\\\\SRV\\SHARE\\")),
      Directory(std::string("Q:\\")),  // a letter that is not mapped
      Directory(kEmptyPath),           // the empty path
  };
  for (const Directory& d : cases) {
    host::set_error_number(0);
    EXPECT_EQ(d.make_current(), -1) << d.full_path();
    EXPECT_EQ(host::error_number(), 2) << d.full_path();
    EXPECT_EQ(host::current_drive(), 2);
    EXPECT_EQ(std::filesystem::current_path(), folder_);
  }
}

}  // namespace

}  // namespace pathlib
