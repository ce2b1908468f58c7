// What copy and restore say about each outcome of the write path, with the
// outcome made up: the whole-program tests reach only those a real disk
// gives at will.
#include "rigtool/file_change.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "testing/test_folder.h"

namespace rigtool {
namespace {

using pathlib::Leftover;
using pathlib::Outcome;

// A tree stored in mixed case, as the messages spell it:
//   tracks/michigan/ace.stg, tracks/Nazareth/Ace.stg, Ace.bak and
//   ~rt0001a.tmp, Own.bak in the current folder.
// Standard error is kept for the test to read.
class FileChangeText : public InTestFolder {
 protected:
  void SetUp() override {
    InTestFolder::SetUp();
    write_file("tracks/michigan/ace.stg", "m");
    write_file("tracks/Nazareth/Ace.stg", "n");
    write_file("tracks/Nazareth/Ace.bak", "b");
    write_file("tracks/Nazareth/~rt0001a.tmp", "t");
    write_file("Own.bak", "o");
    saved_err_ = std::cerr.rdbuf(err_.rdbuf());
  }

  void TearDown() override {
    std::cerr.rdbuf(saved_err_);
    InTestFolder::TearDown();
  }

  // What was written to standard error since the last call.
  std::string err() {
    std::string text = err_.str();
    err_.str("");
    return text;
  }

 private:
  std::ostringstream err_;
  std::streambuf* saved_err_ = nullptr;
};

TEST_F(FileChangeText, BackupNamesAreSpelledAsStored) {
  EXPECT_EQ(backup_name("TRACKS\\NAZARETH\\ACE.BAK"), "Ace.bak");
  EXPECT_EQ(backup_name("TRACKS\\NAZARETH\\RACE.BAK"), "RACE.BAK");
  EXPECT_EQ(backup_name("OWN.BAK"), "Own.bak");
}

// One line for each outcome but kDone, naming what the change was about:
// the setup copied from, the one written, its backup, and why it failed.
TEST_F(FileChangeText, OneLineForEachOutcome) {
  const std::string io = std::string(" (") + std::strerror(EIO) + ")";
  const std::string full = std::string(" (") + std::strerror(ENOSPC) + ")";
  const FileChange copy = {"tracks/michigan/ace.stg", "tracks/Nazareth/ACE.STG",
                           "ACE.BAK", "not copied"};
  const FileChange restore = {"", "tracks/Nazareth/ACE.STG", "ACE.BAK",
                              "not restored"};
  const std::string to = "rigtool: tracks/Nazareth/ACE.STG";
  struct Case {
    Outcome outcome;
    int error;
    FileChange change;
    std::string line;
  };
  const Case cases[] = {
      {Outcome::kDone, 0, copy, ""},
      {Outcome::kSameFile, 0, copy,
       "rigtool: tracks/michigan/ace.stg and tracks/Nazareth/ACE.STG are the "
       "same file: not copied\n"},
      {Outcome::kSourceUnreadable, EIO, copy,
       "rigtool: tracks/michigan/ace.stg cannot be read" + io +
           ": not copied\n"},
      {Outcome::kSourceUnreadable, 0, copy,
       "rigtool: tracks/michigan/ace.stg cannot be read: not copied\n"},
      {Outcome::kExists, 0, copy,
       to + " exists (--force replaces it): not copied\n"},
      {Outcome::kMissing, 0, restore, to + " is not there: not restored\n"},
      {Outcome::kNotAFile, 0, copy,
       to + " is not a regular file (a directory or a device): not copied\n"},
      {Outcome::kDangling, 0, copy,
       to + " is a link that points nowhere: not copied\n"},
      {Outcome::kReadOnly, 0, copy, to + " is read-only: not copied\n"},
      {Outcome::kIsBackup, 0, copy, to + " is a backup itself: not copied\n"},
      {Outcome::kNoBackup, 0, restore,
       to + " has no backup ACE.BAK: not restored\n"},
      {Outcome::kBackupNotWritable, 0, copy,
       to + ": its backup ACE.BAK is read-only or not a regular file: not "
            "copied\n"},
      {Outcome::kCaseTwin, 0, restore,
       to + ": another file there has its name, or that of its backup "
            "ACE.BAK, in other case: not restored\n"},
      {Outcome::kWriteFailed, ENOSPC, copy,
       to + ": the copy could not be written" + full + "; nothing changed\n"},
      {Outcome::kStepFailed, EIO, restore,
       to + ": a rename failed" + io + "; nothing changed\n"},
      {Outcome::kOnlyBackedUp, EIO, copy,
       to + ": a rename failed" + io +
           "; it is as it was, and ACE.BAK now holds its bytes too\n"},
      {Outcome::kSwapUnfinished, EIO, restore,
       to + ": a rename failed" + io +
           "; it holds what was ACE.BAK now, and the next run into its "
           "folder puts its old bytes back as ACE.BAK\n"},
      {Outcome::kNotSynced, EIO, copy,
       to + ": written, but its folder could not be put on the disk" + io +
           "\n"},
  };
  for (const Case& c : cases) {
    pathlib::Result result;
    result.outcome = c.outcome;
    result.error = c.error;
    report_outcome(result, c.change);
    EXPECT_EQ(err(), c.line);
  }
}

// The setup written first is named as stored; a copy names its source
// first, a restore has none.
TEST_F(FileChangeText, ASetupWrittenEarlierInTheRunIsNamed) {
  pathlib::Result result;
  result.outcome = Outcome::kWrittenThisRun;
  result.first = "TRACKS\\MICHIGAN\\ACE.STG";
  report_outcome(
      result, {"MI/ACE", "tracks/Nazareth/Ace.stg", "Ace.bak", "not copied"});
  EXPECT_EQ(err(),
            "rigtool: MI/ACE: tracks/Nazareth/Ace.stg was written from "
            "tracks/michigan/ace.stg earlier in this run, which keeps what it "
            "replaced: not copied\n");
  report_outcome(result,
                 {"", "tracks/Nazareth/Ace.stg", "Ace.bak", "not restored"});
  EXPECT_EQ(err(),
            "rigtool: tracks/Nazareth/Ace.stg was written from "
            "tracks/michigan/ace.stg earlier in this run, which keeps what it "
            "replaced: not restored\n");
}

// A replacement that got as far as the backup names the older backup it
// replaced, and when that was last modified.
TEST_F(FileChangeText, TheOlderBackupReplacedIsNamedWithItsTime) {
  pathlib::Result result;
  EXPECT_EQ(older_backup_text(result, "ACE.BAK"), "");
  result.older_backup_time = 1796119200;
  EXPECT_EQ(older_backup_text(result, "ACE.BAK"),
            "; replaces the older backup ACE.BAK, modified "
            "2026-12-01T10:00:00Z");
  result.outcome = Outcome::kOnlyBackedUp;
  report_outcome(result, {"tracks/michigan/ace.stg", "tracks/Nazareth/ACE.STG",
                          "ACE.BAK", "not copied"});
  EXPECT_EQ(err(),
            "rigtool: tracks/Nazareth/ACE.STG: a rename failed; it is as it "
            "was, and ACE.BAK now holds its bytes too; replaces the older "
            "backup ACE.BAK, modified 2026-12-01T10:00:00Z\n");
}

TEST_F(FileChangeText, EachLeftoverIsNamedAsStored) {
  pathlib::Result result;
  result.leftovers = {
      {Leftover::Kind::kOlderVersion, "TRACKS\\NAZARETH\\~RT0001A.TMP", ""},
      {Leftover::Kind::kSwapFinished, "TRACKS\\NAZARETH\\ACE.STG",
       "TRACKS\\NAZARETH\\ACE.STG"},
      {Leftover::Kind::kSwapStranded, "TRACKS\\NAZARETH\\.rigtool-12.tmp",
       "TRACKS\\NAZARETH\\ACE.STG"},
  };
  report_leftovers(result);
  EXPECT_EQ(err(),
            "rigtool: tracks/Nazareth/~rt0001a.tmp was left by an interrupted "
            "run of an earlier version and may hold a setup's only copy; it "
            "is kept\n"
            "rigtool: finished an interrupted restore: tracks/Nazareth/Ace.stg "
            "is in place\n"
            "rigtool: tracks/Nazareth/.rigtool-12.tmp holds the only copy of "
            "what was to become tracks/Nazareth/Ace.stg; it is kept\n");
}

}  // namespace
}  // namespace rigtool
