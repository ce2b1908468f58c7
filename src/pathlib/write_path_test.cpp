#include "pathlib/write_path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "pathlib/faulty_disk.h"
#include "pathlib/operations_testing.h"
#include "testing/file_time.h"

namespace {

using pathlib::Outcome;
using pathlib::Source;
using test_support::changed;
using test_support::Tree;

// A track folder T holding ACE.STG, its older backup ACE.BAK and FAST.STG,
// and a source setup NEW.STG beside it. Every operation goes through the
// test double `disk_`.
class WritePath : public OperationsTest {
 protected:
  void SetUp() override {
    OperationsTest::SetUp();
    make_tree();
  }

  // The tree anew, whatever became of it.
  void make_tree() {
    std::filesystem::remove_all(folder_ / "T");
    write_file("T/ACE.STG", "old ace");
    write_file("T/ACE.BAK", "older ace");
    write_file("T/FAST.STG", "fast");
    write_file("NEW.STG", std::string(10000, 'n'));
  }

  // tree() without the write path's own temporary files, and their names.
  static Tree without_temporaries(Tree tree, std::vector<std::string>* names) {
    for (auto it = tree.begin(); it != tree.end();) {
      const std::string name = it->first.substr(it->first.rfind('/') + 1);
      if (pathlib::is_write_path_file(name)) {
        names->push_back(it->first);
        it = tree.erase(it);
      } else {
        ++it;
      }
    }
    return tree;
  }

  pathlib::Result copy_new(const std::string& source, const std::string& dest,
                           bool dry_run) {
    pathlib::WriteRun run(dry_run, disk_);
    return run.write_new(Source::file(source), dest, source);
  }

  pathlib::Result replace(const std::string& source, const std::string& dest,
                          bool dry_run) {
    pathlib::WriteRun run(dry_run, disk_);
    return run.replace_keeping_backup(Source::file(source), dest, source);
  }

  pathlib::Result restore(const std::string& path, bool dry_run) {
    pathlib::WriteRun run(dry_run, disk_);
    return run.restore(path);
  }

  // The next run into T after `op` was cut short: for a restore, a
  // restore of the same setup, which must finish a swap cut short before it
  // looks at the setup and then swap the two contents once more; otherwise
  // a new file. Either way no file of the run before is left.
  template <class Op>
  void expect_next_run_clears_up(const Op& op) {
    pathlib::WriteRun next(false, host_disk_);
    const pathlib::Result result =
        op.restores ? next.restore("T\\ACE.STG")
                    : next.write_new(Source::of_bytes("y"), "T\\Y.STG", "y");
    EXPECT_EQ(result.outcome, Outcome::kDone);
    const Tree all = tree();
    std::vector<std::string> left;
    const Tree after = without_temporaries(all, &left);
    EXPECT_TRUE(left.empty()) << left.front();
    if (!op.restores) return;
    ASSERT_TRUE(after.count("T/ACE.STG") && after.count("T/ACE.BAK"));
    EXPECT_EQ((std::multiset<std::string>{after.at("T/ACE.STG"),
                                          after.at("T/ACE.BAK")}),
              (std::multiset<std::string>{"old ace", "older ace"}));
  }

  FaultyDisk disk_;
  pathlib::Disk& host_disk_ = pathlib::host_disk();
  const std::string kNew = std::string(10000, 'n');
};

TEST_F(WritePath, BackupPathIsTheNameWithTheExtensionBak) {
  write_file("T/lower.stg", "x");
  write_file("T/lower.bak", "x");
  struct Case {
    std::string path;
    std::string backup;
  };
  const Case cases[] = {
      {"T\\ACE.STG", "T\\ACE.BAK"},
      {"T\\fast.stg", "T\\FAST.BAK"},    // a new backup: upper case
      {"T\\LOWER.STG", "T\\lower.bak"},  // an existing one as stored
      {"T\\ACE", "T\\ACE.BAK"},          // no extension
      {"T\\A.B.STG", "T\\A.B.BAK"},      // the last dot
      {"C:ACE.STG", "C:ACE.BAK"},        // a drive and no folder
      {"ACE.STG", "ACE.BAK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathlib::backup_path(c.path), c.backup) << c.path;
  }
}

TEST_F(WritePath, CopyToANewNameLandsWholeOrIsRefused) {
  std::filesystem::create_directory(folder_ / "T" / "DIR.STG");
  make_read_only("T/FAST.STG");
  const Tree before = tree();
  struct Case {
    std::string source;
    std::string dest;
    Outcome outcome;
    int error;  // the host's, where a call of the host failed
  };
  const Case refused[] = {
      {"NEW.STG", "T\\ACE.STG", Outcome::kExists, 0},
      {"NEW.STG", "T\\ace.stg", Outcome::kExists, 0},   // found ignoring case
      {"NEW.STG", "T\\FAST.STG", Outcome::kExists, 0},  // read-only
      {"NEW.STG", "T\\DIR.STG", Outcome::kNotAFile, 0},
      {"NEW.STG", "T\\NUL", Outcome::kNotAFile, 0},
      {"T\\ACE.STG", "t\\Ace.Stg", Outcome::kSameFile, 0},
      {"MISSING.STG", "T\\X.STG", Outcome::kSourceUnreadable, ENOENT},
      {"T\\DIR.STG", "T\\X.STG", Outcome::kSourceUnreadable, EACCES},
      // No folder is made.
      {"NEW.STG", "MISSING\\X.STG", Outcome::kWriteFailed, ENOENT},
  };
  for (const Case& c : refused) {
    for (bool dry_run : {true, false}) {
      SCOPED_TRACE(c.source + " " + c.dest + (dry_run ? ", dry run" : ""));
      pathlib::Result result = copy_new(c.source, c.dest, dry_run);
      EXPECT_EQ(result.outcome, c.outcome);
      EXPECT_EQ(result.error, c.error);
      EXPECT_EQ(tree(), before);
    }
  }

  EXPECT_EQ(copy_new("NEW.STG", "T\\X.STG", true).outcome, Outcome::kDone);
  EXPECT_EQ(tree(), before);
  EXPECT_EQ(copy_new("NEW.STG", "T\\X.STG", false).outcome, Outcome::kDone);
  EXPECT_EQ(tree(), changed(before, {{"T/X.STG", kNew}}));
}

// What the host's streams meet while the bytes are copied: the error of the
// write or the read that failed, and nothing left behind.
TEST_F(WritePath, AFailedWriteOrReadIsToldWithItsError) {
  const Tree before = tree();
  host::fail_writes_after(100);  // the disk fills up
  const pathlib::Result full = copy_new("NEW.STG", "T\\X.STG", false);
  host::fail_writes_after(-1);
  EXPECT_EQ(full.outcome, Outcome::kWriteFailed);
  EXPECT_EQ(full.error, ENOSPC);
  EXPECT_EQ(tree(), before);
#ifndef _WIN32
  // This process's memory file opens, and its first read fails.
  const pathlib::Result unread =
      copy_new("C:\\proc\\self\\mem", "T\\X.STG", false);
  EXPECT_EQ(unread.outcome, Outcome::kSourceUnreadable);
  EXPECT_EQ(unread.error, EIO);
  EXPECT_EQ(tree(), before);
#endif
}

// A file read whole, as a command reads a setup it changes: every byte, or
// the error of the open or the read that failed.
TEST_F(WritePath, AFileIsReadToItsEndOrNotAtAll) {
  host::Error error;
  EXPECT_EQ(pathlib::read_whole_file(disk_, "NEW.STG", &error), kNew);
  EXPECT_EQ(pathlib::read_whole_file(disk_, "T\\NONE.STG", &error),
            std::nullopt);
  EXPECT_EQ(error.number, ENOENT);
#ifndef _WIN32
  error = host::Error();
  EXPECT_EQ(pathlib::read_whole_file(disk_, "C:\\proc\\self\\mem", &error),
            std::nullopt);
  EXPECT_EQ(error.number, EIO);
#endif
}

#ifndef _WIN32
TEST_F(WritePath, NothingIsWrittenThroughALinkLeftThere) {
  std::filesystem::create_symlink("../NEW.STG", folder_ / "T" / "LINK.STG");
  std::filesystem::create_symlink("nowhere", folder_ / "T" / "DANGLE.STG");
  const Tree before = tree();
  EXPECT_EQ(copy_new("T\\FAST.STG", "T\\LINK.STG", false).outcome,
            Outcome::kExists);
  EXPECT_EQ(copy_new("T\\FAST.STG", "T\\DANGLE.STG", false).outcome,
            Outcome::kDangling);
  EXPECT_EQ(tree(), before);
}
#endif

TEST_F(WritePath, ReplaceKeepsTheOldBytesAsTheBackup) {
  const Tree before = tree();
  pathlib::Result result = replace("NEW.STG", "T\\ace.stg", true);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(), before);

  result = replace("NEW.STG", "T\\ace.stg", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(),
            changed(before, {{"T/ACE.STG", kNew}, {"T/ACE.BAK", "old ace"}}));

  // Without an older backup, one is made; the next replace supersedes it.
  result = replace("T\\ACE.STG", "T\\FAST.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\FAST.BAK");
  result = replace("T\\ACE.BAK", "T\\FAST.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(tree(), changed(before, {{"T/ACE.STG", kNew},
                                     {"T/ACE.BAK", "old ace"},
                                     {"T/FAST.STG", "old ace"},
                                     {"T/FAST.BAK", kNew}}));
}

TEST_F(WritePath, ReplaceKeepsTheSpellingOnTheHost) {
  write_file("L/ace.stg", "old ace");
  write_file("L/ace.bak", "older ace");
  write_file("L/fast.stg", "fast");
  const Tree before = tree();
  EXPECT_EQ(replace("NEW.STG", "L\\ACE.STG", false).backup, "L\\ace.bak");
  EXPECT_EQ(replace("NEW.STG", "L\\FAST.STG", false).backup, "L\\FAST.BAK");
  EXPECT_EQ(tree(), changed(before, {{"L/ace.stg", kNew},
                                     {"L/ace.bak", "old ace"},
                                     {"L/fast.stg", kNew},
                                     {"L/FAST.BAK", "fast"}}));
}

TEST_F(WritePath, ReplaceRefusesBeforeTouchingAnything) {
  write_file("T/RO.STG", "ro");
  make_read_only("T/RO.STG");
  write_file("T/ROBAK.STG", "x");
  write_file("T/ROBAK.BAK", "kept");
  make_read_only("T/ROBAK.BAK");
  write_file("T/DIRBAK.STG", "x");
  std::filesystem::create_directory(folder_ / "T" / "DIRBAK.BAK");
  std::filesystem::create_directory(folder_ / "T" / "DIR.STG");
  const Tree before = tree();
  struct Case {
    std::string source;
    std::string dest;
    Outcome outcome;
  };
  const Case cases[] = {
      {"NEW.STG", "T\\X.STG", Outcome::kMissing},
      {"NEW.STG", "T\\DIR.STG", Outcome::kNotAFile},
      {"NEW.STG", "T\\NUL", Outcome::kNotAFile},
      {"NEW.STG", "T\\RO.STG", Outcome::kReadOnly},
      {"NEW.STG", "T\\ROBAK.STG", Outcome::kBackupNotWritable},
      {"NEW.STG", "T\\DIRBAK.STG", Outcome::kBackupNotWritable},
      {"NEW.STG", "T\\ACE.BAK", Outcome::kIsBackup},
      {"T\\ACE.STG", "T\\ACE.STG", Outcome::kSameFile},
      {"MISSING.STG", "T\\ACE.STG", Outcome::kSourceUnreadable},
  };
  for (const Case& c : cases) {
    for (bool dry_run : {true, false}) {
      EXPECT_EQ(replace(c.source, c.dest, dry_run).outcome, c.outcome)
          << c.dest;
      EXPECT_EQ(tree(), before) << c.dest;
    }
  }
}

TEST_F(WritePath, SwapExchangesAFileWithItsBackup) {
  const Tree before = tree();
  EXPECT_EQ(restore("T\\ace.stg", true).outcome, Outcome::kDone);
  EXPECT_EQ(tree(), before);
  pathlib::Result result = restore("T\\ace.stg", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(), changed(before, {{"T/ACE.STG", "older ace"},
                                     {"T/ACE.BAK", "old ace"}}));
  EXPECT_EQ(restore("T\\ACE.STG", false).outcome, Outcome::kDone);
  EXPECT_EQ(tree(), before);
}

TEST_F(WritePath, SwapRefusesBeforeTouchingAnything) {
  write_file("T/RO.STG", "ro");
  write_file("T/RO.BAK", "ro backup");
  make_read_only("T/RO.STG");
  write_file("T/ROBAK.STG", "x");
  write_file("T/ROBAK.BAK", "kept");
  make_read_only("T/ROBAK.BAK");
  const Tree before = tree();
  struct Case {
    std::string path;
    Outcome outcome;
  };
  const Case cases[] = {
      {"T\\FAST.STG", Outcome::kNoBackup},
      {"T\\X.STG", Outcome::kMissing},
      {"T\\RO.STG", Outcome::kReadOnly},
      {"T\\ROBAK.STG", Outcome::kBackupNotWritable},
      {"T\\ACE.BAK", Outcome::kIsBackup},
      {"T", Outcome::kNotAFile},
  };
  for (const Case& c : cases) {
    for (bool dry_run : {true, false}) {
      EXPECT_EQ(restore(c.path, dry_run).outcome, c.outcome) << c.path;
      EXPECT_EQ(tree(), before) << c.path;
    }
  }
}

#ifndef _WIN32
TEST_F(WritePath, ANameAnotherEntryHasInOtherCaseIsRefused) {
  // A POSIX folder may hold names that differ only in case; once renamed
  // away, the name would be found as the other entry.
  write_file("T/ace.stg", "other ace");
  write_file("T/FAST.BAK", "fast backup");
  write_file("T/fast.bak", "other fast backup");
  const Tree before = tree();
  for (bool dry_run : {true, false}) {
    for (const char* path : {"T\\ACE.STG", "T\\ace.stg", "T\\FAST.STG"}) {
      EXPECT_EQ(replace("NEW.STG", path, dry_run).outcome, Outcome::kCaseTwin)
          << path;
      EXPECT_EQ(restore(path, dry_run).outcome, Outcome::kCaseTwin) << path;
      EXPECT_EQ(tree(), before) << path;
    }
  }
}
#endif

// The operations the failure and kill tests run, each from the tree SetUp
// makes, with what must hold of the tree at every instant.
struct Operation {
  const char* name;
  bool no_exchange;
  bool no_links;
  pathlib::Result (*run)(pathlib::WriteRun& run);
  bool restores = false;  // a restore of T\ACE.STG
};

const Operation kOperations[] = {
    {"a new file", false, false,
     [](pathlib::WriteRun& run) {
       return run.write_new(Source::file("NEW.STG"), "T\\X.STG", "NEW.STG");
     }},
    {"a replacement over an older backup", false, false,
     [](pathlib::WriteRun& run) {
       return run.replace_keeping_backup(Source::file("NEW.STG"), "T\\ACE.STG",
                                         "NEW.STG");
     }},
    {"a replacement without second names", false, true,
     [](pathlib::WriteRun& run) {
       return run.replace_keeping_backup(Source::file("NEW.STG"), "T\\ACE.STG",
                                         "NEW.STG");
     }},
    {"a replacement making the first backup", false, false,
     [](pathlib::WriteRun& run) {
       return run.replace_keeping_backup(Source::of_bytes("new fast"),
                                         "T\\FAST.STG", "bytes");
     }},
    {"a restore by exchange", false, false,
     [](pathlib::WriteRun& run) { return run.restore("T\\ACE.STG"); }, true},
    {"a restore without exchange", true, false,
     [](pathlib::WriteRun& run) { return run.restore("T\\ACE.STG"); }, true},
    {"a restore without exchange or second names", true, true,
     [](pathlib::WriteRun& run) { return run.restore("T\\ACE.STG"); }, true},
};

// What every operation promises of the tree at every instant: no setup
// or backup is lost or cut short, and a setup with new bytes has its old
// ones as its backup. `temporaries` are the write path's own files found.
void expect_invariant(const Tree& tree, const std::vector<std::string>& temps,
                      const Tree& all) {
  const std::string kNew(10000, 'n');
  ASSERT_TRUE(tree.count("T/ACE.STG"));
  ASSERT_TRUE(tree.count("T/FAST.STG"));
  const std::string& ace = tree.at("T/ACE.STG");
  if (!tree.count("T/ACE.BAK")) {
    // Only a swap without an exchange, cut short between its renames: the
    // backup's bytes are in the setup, the setup's in the swap's file.
    ASSERT_EQ(ace, "older ace");
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(all.at(temps[0]), "old ace");
    return;
  }
  const std::string& ace_bak = tree.at("T/ACE.BAK");
  EXPECT_TRUE(ace == "old ace" || ace == "older ace" || ace == kNew) << ace;
  if (ace == kNew) {
    EXPECT_EQ(ace_bak, "old ace");
  }
  if (ace == "older ace") {
    EXPECT_EQ(ace_bak, "old ace");  // swapped
  }
  if (ace == "old ace") {
    // The older backup, or the old bytes already under the backup's name;
    // a swap cut short keeps the older bytes in its own file.
    bool older_kept = ace_bak == "older ace";
    for (const std::string& temp : temps) {
      older_kept = older_kept || all.at(temp) == "older ace";
    }
    EXPECT_TRUE(ace_bak == "old ace" || ace_bak == "older ace");
    EXPECT_TRUE(older_kept || ace_bak == "old ace");
  }
  const std::string& fast = tree.at("T/FAST.STG");
  EXPECT_TRUE(fast == "fast" || fast == "new fast") << fast;
  if (fast == "new fast") {
    EXPECT_EQ(tree.at("T/FAST.BAK"), "fast");
  }
  if (tree.count("T/X.STG")) {
    EXPECT_EQ(tree.at("T/X.STG"), kNew);
  }
}

TEST_F(WritePath, AFailureAtAnyChangeKeepsEveryByteAndTheNextRunClearsUp) {
  for (const Operation& op : kOperations) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(op.name) + ", call " + std::to_string(n));
      make_tree();
      FaultyDisk disk;
      disk.no_exchange = op.no_exchange;
      disk.no_links = op.no_links;
      disk.fail_at(n);
      pathlib::Result result;
      bool finished = false;
      {
        pathlib::WriteRun run(false, disk);
        result = op.run(run);
        int error = 0;
        finished = run.finish(&error);
      }
      const bool reached = disk.changes() >= n;
      const Tree all = tree();
      std::vector<std::string> temps;
      const Tree after = without_temporaries(all, &temps);
      expect_invariant(after, temps, all);
      if (reached) {
        // Failed, or done with the folder not put on the disk.
        EXPECT_TRUE(result.outcome != Outcome::kDone || !finished);
      } else {
        EXPECT_EQ(result.outcome, Outcome::kDone);
        EXPECT_TRUE(temps.empty());
      }
      // The next run into the folder leaves none of the files of this one.
      expect_next_run_clears_up(op);
      if (!reached) break;
    }
  }
}

#ifndef _WIN32
TEST_F(WritePath, AKillAtAnyChangeKeepsEveryByteAndTheNextRunClearsUp) {
  for (const Operation& op : kOperations) {
    int kill_points = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(op.name) + ", killed at call " +
                   std::to_string(n));
      make_tree();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FaultyDisk disk;
        disk.no_exchange = op.no_exchange;
        disk.no_links = op.no_links;
        disk.die_at(n);
        pathlib::WriteRun run(false, disk);
        std::_Exit(op.run(run).outcome == Outcome::kDone ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      const bool killed = WEXITSTATUS(status) == FaultyDisk::kDied;
      if (!killed) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
      }
      const Tree all = tree();
      std::vector<std::string> temps;
      expect_invariant(without_temporaries(all, &temps), temps, all);

      expect_next_run_clears_up(op);
      if (!killed) break;
      ++kill_points;
    }
    EXPECT_GT(kill_points, 1) << op.name;
  }
}
#endif

TEST_F(WritePath, RestoreWithoutTheSetupBringsItBackFromTheBackup) {
  std::filesystem::remove(folder_ / "T" / "ACE.STG");
  const Tree before = tree();
  pathlib::Result result = restore("T\\ACE.STG", true);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_TRUE(result.brought_back);
  EXPECT_EQ(tree(), before);
  result = restore("T\\ACE.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_TRUE(result.brought_back);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(), changed(before, {{"T/ACE.STG", "older ace"}}));
}

TEST_F(WritePath, ADestinationWrittenInThisRunIsNotWrittenAgain) {
  // As from two sources whose names differ only in case: the second would
  // replace the backup the first made, the only copy of the old bytes.
  write_file("OTHER.STG", "other");
  const Tree before = tree();
  for (bool dry_run : {true, false}) {
    SCOPED_TRACE(dry_run);
    pathlib::WriteRun run(dry_run, disk_);
    EXPECT_EQ(run.replace_keeping_backup(Source::file("NEW.STG"), "T\\ACE.STG",
                                         "NEW.STG")
                  .outcome,
              Outcome::kDone);
    pathlib::Result second = run.replace_keeping_backup(
        Source::file("OTHER.STG"), "T\\ace.stg", "OTHER.STG");
    EXPECT_EQ(second.outcome, Outcome::kWrittenThisRun);
    EXPECT_EQ(second.first, "NEW.STG");
    EXPECT_EQ(
        run.write_new(Source::file("OTHER.STG"), "T\\NEW1.STG", "one").outcome,
        Outcome::kDone);
    EXPECT_EQ(
        run.write_new(Source::file("NEW.STG"), "T\\new1.stg", "two").outcome,
        Outcome::kWrittenThisRun);
  }
  EXPECT_EQ(tree(), changed(before, {{"T/ACE.STG", kNew},
                                     {"T/ACE.BAK", "old ace"},
                                     {"T/NEW1.STG", "other"}}));
}

TEST_F(WritePath, ADryRunForeseesAFolderThatCannotBeWritten) {
  disk_.read_only = true;
  const Tree before = tree();
  EXPECT_EQ(copy_new("NEW.STG", "T\\X.STG", true).outcome,
            Outcome::kWriteFailed);
  EXPECT_EQ(copy_new("NEW.STG", "T\\X.STG", true).error, EACCES);
  EXPECT_EQ(replace("NEW.STG", "T\\ACE.STG", true).outcome,
            Outcome::kWriteFailed);
  // A restore writes no bytes: it would fail at its rename.
  EXPECT_EQ(restore("T\\ACE.STG", true).outcome, Outcome::kStepFailed);
  EXPECT_EQ(tree(), before);
}

// The time as the file system keeps it: one past 2038 too, which the DOS
// status of the path classes clamps.
TEST_F(WritePath, ReplacingAnOlderBackupTellsItsTime) {
  EXPECT_FALSE(replace("NEW.STG", "T\\FAST.STG", true).older_backup_time);
  const long long in_2200 = 7258118400LL;  // 2200-01-01T00:00:00Z
  ASSERT_TRUE(test_support::set_modified_time(folder_ / "T/ACE.BAK", in_2200));
  if (test_support::modified_time(folder_ / "T/ACE.BAK") != in_2200) {
    GTEST_SKIP() << "the file system does not keep a time in 2200";
  }
  EXPECT_EQ(replace("NEW.STG", "T\\ACE.STG", true).older_backup_time, in_2200);
}

TEST_F(WritePath, LeftoversAreClearedOrNamedButNeverTheOnlyCopyRemoved) {
  // A dead writer's file, a file of an earlier version that may be a
  // setup's only copy, and a file whose writer is alive.
  write_file("T/.rigtool-0123456789ab.tmp", "dead writer");
  write_file("T/~RT1A2B3.TMP", "old ace, only copy");
  write_file("T/.rigtool-ba9876543210.tmp", "live writer");
#ifdef _WIN32
  std::shared_ptr<void> live = host::lock_file("T\\.rigtool-ba9876543210.tmp");
#else
  // This process's own lock does not keep its own removal away: hold it
  // from a child, as a live writer would.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd =
        open((folder_ / "T/.rigtool-ba9876543210.tmp").c_str(), O_RDONLY);
    flock(fd, LOCK_EX);
    (void)!write(ready[1], "x", 1);
    pause();
    std::_Exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
#endif
  Tree before = tree();
  pathlib::WriteRun run(false, disk_);
  pathlib::Result result =
      run.write_new(Source::file("NEW.STG"), "T\\X.STG", "NEW.STG");
  EXPECT_EQ(result.outcome, Outcome::kDone);
  ASSERT_EQ(result.leftovers.size(), 1u);
  EXPECT_EQ(result.leftovers[0].kind, pathlib::Leftover::Kind::kOlderVersion);
  EXPECT_EQ(result.leftovers[0].path, "T\\~RT1A2B3.TMP");
  EXPECT_EQ(tree(), changed(before, {{"T/.rigtool-0123456789ab.tmp", ""},
                                     {"T/X.STG", kNew}}));
  // Named once a run, at the first write into the folder.
  EXPECT_TRUE(run.write_new(Source::file("NEW.STG"), "T\\Z.STG", "z")
                  .leftovers.empty());
#ifndef _WIN32
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
#endif
}

#ifndef _WIN32
TEST_F(WritePath, AReplacedSetupKeepsItsModeAndALinkBecomesTheBackup) {
  chmod((folder_ / "T/ACE.STG").c_str(), 0640);
  write_file("ELSEWHERE.STG", "elsewhere");
  std::filesystem::create_symlink("../ELSEWHERE.STG", folder_ / "T/LINK.STG");
  EXPECT_EQ(replace("NEW.STG", "T\\ACE.STG", false).outcome, Outcome::kDone);
  struct stat st;
  ASSERT_EQ(stat((folder_ / "T/ACE.STG").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(replace("NEW.STG", "T\\LINK.STG", false).outcome, Outcome::kDone);
  const Tree after = tree();
  EXPECT_EQ(after.at("T/LINK.STG"), kNew);
  EXPECT_EQ(after.at("T/LINK.BAK"), "-> ../ELSEWHERE.STG");
  EXPECT_EQ(after.at("ELSEWHERE.STG"), "elsewhere");
}
#endif

TEST_F(WritePath, ANewFileReplacesItsTargetOnlyWhenCommitted) {
  write_file("OUT.JSON", "old output");
  const Tree before = tree();
  pathlib::WriteRun run(false, disk_);
  pathlib::Result refused;
  {
    std::unique_ptr<pathlib::NewFile> file =
        run.begin_file("OUT.JSON", &refused);
    ASSERT_TRUE(file);
    file->stream() << "abandoned";
  }
  EXPECT_EQ(tree(), before);
  std::unique_ptr<pathlib::NewFile> file = run.begin_file("OUT.JSON", &refused);
  ASSERT_TRUE(file);
  file->stream() << "new output";
  EXPECT_EQ(file->commit().outcome, Outcome::kDone);
  EXPECT_EQ(tree(), changed(before, {{"OUT.JSON", "new output"}}));

  file = run.begin_file("OUT.JSON", &refused);
  file->stream() << "cut short";
  disk_.fail_at(1, ENOSPC);  // putting it on the disk
  pathlib::Result failed = file->commit();
  EXPECT_EQ(failed.outcome, Outcome::kWriteFailed);
  EXPECT_EQ(failed.error, ENOSPC);
  EXPECT_EQ(tree(), changed(before, {{"OUT.JSON", "new output"}}));
}

}  // namespace
