// copy and restore run in-process on a test double of the disk, so that
// the write path can be made to fail where a real disk fails rarely: at any
// call that changes something (a disk that fills up, a rename refused).
#include "rigtool/copy_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "host/host.h"
#include "pathlib/faulty_disk.h"
#include "pathlib/operations_testing.h"
#include "rigtool/output.h"
#include "rigtool/restore_command.h"

namespace rigtool {
namespace {

using test_support::Tree;

// TRACKS/MICHIGAN/ACE.STG (10,000 bytes) to copy, and TRACKS/NAZARETH with
// ACE.STG and its older backup ACE.BAK. Standard error is kept for the test
// to read.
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
    OperationsTest::TearDown();
  }

  // What was written to standard error since the last call.
  std::string err() {
    std::string text = err_.str();
    err_.str("");
    return text;
  }

  int copy(const std::string& dest, bool force) {
    return copy_setups(
        {{"MI/ACE", "MI\\ACE"}, {dest, host::dos_form(dest)}, force, false},
        disk_);
  }

  FaultyDisk disk_;

 private:
  std::ostringstream err_;
  std::streambuf* saved_err_ = nullptr;
};

TEST_F(CopyFailures, AFailedWriteOrRenameIsReportedAndChangesNothing) {
  const Tree before = tree();
  const std::string no_space = std::strerror(ENOSPC);
  const std::string io_error = std::strerror(EIO);
  struct Case {
    std::string dest;
    bool force;
    int call;  // the changing call that fails
    int error;
    std::string message;
  };
  // A new copy: its temporary file made, put on the disk, renamed. A
  // replacement: the same, then the old file's second name made and
  // renamed over the backup, and the new file over the old.
  const Case cases[] = {
      {"NAZ\\NEW", false, 1, ENOSPC,
       "TRACKS/NAZARETH/NEW.STG: the copy could not be written (" + no_space +
           "); nothing changed"},
      {"NAZ\\NEW", false, 2, ENOSPC,
       "TRACKS/NAZARETH/NEW.STG: the copy could not be written (" + no_space +
           "); nothing changed"},
      {"NAZ\\NEW", false, 3, EIO,
       "TRACKS/NAZARETH/NEW.STG: a rename failed (" + io_error +
           "); nothing changed"},
      {"NAZ", true, 3, ENOSPC,
       "TRACKS/NAZARETH/ACE.STG: the copy could not be written (" + no_space +
           "); nothing changed"},
      {"NAZ", true, 4, EIO,
       "TRACKS/NAZARETH/ACE.STG: a rename failed (" + io_error +
           "); nothing changed"},
      {"NAZ", true, 5, EIO,
       "TRACKS/NAZARETH/ACE.STG: a rename failed (" + io_error +
           "); nothing changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dest + " at call " + std::to_string(c.call));
    disk_.fail_at(c.call, c.error);
    EXPECT_EQ(copy(c.dest, c.force), kExitFailed);
    EXPECT_EQ(err(), "rigtool: " + c.message + "\n");
    EXPECT_EQ(tree(), before);
  }
}

TEST_F(CopyFailures, ARenameThatFailsOnceTheBackupIsMadeSaysSo) {
  // The backup took the old bytes; the new file could not take the name.
  // The older backup it replaced is named, with its time.
  const Tree before = tree();
  const std::string older =
      iso8601_utc(*host::modified_time("TRACKS\\NAZARETH\\ACE.BAK"));
  disk_.fail_at(6);
  EXPECT_EQ(copy("NAZ", true), kExitFailed);
  EXPECT_EQ(err(), "rigtool: TRACKS/NAZARETH/ACE.STG: a rename failed (" +
                       std::string(std::strerror(EIO)) +
                       "); it is as it was, and ACE.BAK now holds its bytes "
                       "too; replaces the older backup ACE.BAK, modified " +
                       older + "\n");
  Tree expected = before;
  expected["TRACKS/NAZARETH/ACE.BAK"] = "nazareth ace";
  EXPECT_EQ(tree(), expected);
}

TEST_F(CopyFailures, ARestoreThatFailsChangesNothing) {
  const Tree before = tree();
  disk_.fail_at(1);  // the exchange
  EXPECT_EQ(restore_setup({{"NAZ/ACE", "NAZ\\ACE"}, false}, disk_),
            kExitFailed);
  EXPECT_EQ(err(), "rigtool: TRACKS/NAZARETH/ACE.STG: a rename failed (" +
                       std::string(std::strerror(EIO)) +
                       "); nothing changed\n");
  EXPECT_EQ(tree(), before);
}

}  // namespace
}  // namespace rigtool
