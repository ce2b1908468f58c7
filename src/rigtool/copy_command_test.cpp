// copy and restore run in-process, so that the host layer can be made to
// fail where a real disk fails rarely: a write after some bytes (a disk that
// fills up), a rename, and the undoing of one.
#include "rigtool/copy_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "host/host_testing.h"
#include "pathlib/operations_testing.h"
#include "rigtool/restore_command.h"

namespace rigtool {
namespace {

using Tree = std::map<std::string, std::string>;

// TRACKS/MICHIGAN/ACE.STG (10,000 bytes) to copy, and TRACKS/NAZARETH with
// ACE.STG and its older backup ACE.BAK. Standard error is kept for the test
// to read; the failures ordered are lifted afterwards.
class CopyFailures : public OperationsTest {
 protected:
  void SetUp() override {
    OperationsTest::SetUp();
    write_file("TRACKS/MICHIGAN/ACE.STG", std::string(10000, 'm'));
    write_file("TRACKS/NAZARETH/ACE.STG", "nazareth ace");
    write_file("TRACKS/NAZARETH/ACE.BAK", "nazareth ace, older");
    saved_err_ = std::cerr.rdbuf(err_.rdbuf());
  }

  void TearDown() override {
    std::cerr.rdbuf(saved_err_);
    host::fail_writes_after(-1);
    host::fail_rename_after(-1);
    OperationsTest::TearDown();
  }

  // What was written to standard error since the last call.
  std::string err() {
    std::string text = err_.str();
    err_.str("");
    return text;
  }

  static int copy(const std::string& dest, bool force) {
    return copy_setups({"MI\\ACE", dest, force, false});
  }

 private:
  std::ostringstream err_;
  std::streambuf* saved_err_ = nullptr;
};

TEST_F(CopyFailures, AWriteThatFailsMidwayLeavesEveryFileAsItWas) {
  const Tree before = tree();
  const std::string no_space = std::strerror(ENOSPC);
  for (long long bytes : {0LL, 100LL, 4096LL, 9999LL}) {
    SCOPED_TRACE(bytes);
    host::fail_writes_after(bytes);
    EXPECT_EQ(copy("NAZ\\NEW", false), kExitFailed);
    EXPECT_EQ(err(),
              "rigtool: TRACKS/NAZARETH/NEW.STG: the copy could not "
              "be written (" +
                  no_space + "); nothing changed\n");
    EXPECT_EQ(tree(), before);  // absent, and no temporary file left

    host::fail_writes_after(bytes);
    EXPECT_EQ(copy("NAZ", true), kExitFailed);
    EXPECT_EQ(err(),
              "rigtool: TRACKS/NAZARETH/ACE.STG: the copy could not "
              "be written (" +
                  no_space + "); nothing changed\n");
    EXPECT_EQ(tree(), before);  // the old bytes, the older backup
  }
}

TEST_F(CopyFailures, AFailedRenameIsUndone) {
  const Tree before = tree();
  const std::string io_error = std::strerror(EIO);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    host::fail_rename_after(step);
    EXPECT_EQ(copy("NAZ", true), kExitFailed);
    EXPECT_EQ(err(), "rigtool: TRACKS/NAZARETH/ACE.STG: a rename failed (" +
                         io_error + "); every step undone, nothing changed\n");
    EXPECT_EQ(tree(), before);
  }
  write_file("TRACKS/NAZARETH/FAST.STG", "fast");
  write_file("TRACKS/NAZARETH/FAST.BAK", "fast, older");
  const Tree with_fast = tree();
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    host::fail_rename_after(step);
    EXPECT_EQ(restore_setup({"NAZ\\FAST", false}), kExitFailed);
    EXPECT_EQ(err(), "rigtool: TRACKS/NAZARETH/FAST.STG: a rename failed (" +
                         io_error + "); every step undone, nothing changed\n");
    EXPECT_EQ(tree(), with_fast);
  }
}

TEST_F(CopyFailures, AFailedUndoSaysWhereEachSetupIs) {
  // The copy cannot take the setup's name, and the setup cannot go back
  // from its backup's name: both stay where they are, and are named.
  host::fail_rename_after(2, 2);
  EXPECT_EQ(copy("NAZ", true), kExitFailed);
  Tree after = tree();
  std::string older;
  for (const auto& [name, bytes] : after) {
    if (bytes == "nazareth ace, older") older = name;
  }
  ASSERT_EQ(older.substr(0, 19), "TRACKS/NAZARETH/~RT");
  EXPECT_EQ(err(), "rigtool: TRACKS/NAZARETH/ACE.STG: a rename failed (" +
                       std::string(std::strerror(EIO)) +
                       "), and so did undoing the steps before it; nothing "
                       "is lost:\nrigtool: " +
                       older +
                       " holds what was TRACKS/NAZARETH/ACE.BAK\nrigtool: "
                       "TRACKS/NAZARETH/ACE.BAK holds what was "
                       "TRACKS/NAZARETH/ACE.STG\n");
  EXPECT_EQ(after, (Tree{{"TRACKS", "<dir>"},
                         {"TRACKS/MICHIGAN", "<dir>"},
                         {"TRACKS/MICHIGAN/ACE.STG", std::string(10000, 'm')},
                         {"TRACKS/NAZARETH", "<dir>"},
                         {"TRACKS/NAZARETH/ACE.BAK", "nazareth ace"},
                         {older, "nazareth ace, older"}}));
}

}  // namespace
}  // namespace rigtool
