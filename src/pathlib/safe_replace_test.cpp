/*
 * Exercises the copy, replace and swap operations on real files, comparing the outcome each
 * returns with a snapshot of the whole folder. A test takes the snapshot with tree(), runs an
 * operation, and expects either the same snapshot or one altered through changed(). Refusals are
 * run dry and then for real on one unchanged tree, which shows that both give the same outcome.
 * Failures are ordered from the host by a count of bytes or renames let through first; that order
 * is state outside the fixture, so it is set right before the operation it is meant for.
 */
#include "pathlib/safe_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/host_testing.h"
#include "pathlib/operations_testing.h"

namespace {

using Tree = std::map<std::string, std::string>;
using pathlib::Outcome;

// A track folder T holding ACE.STG, its older backup ACE.BAK and FAST.STG,
// and a source setup NEW.STG beside it. Every test lifts the failures it
// ordered from the host.
class SafeReplace : public OperationsTest {
 protected:
  // The four contents differ from one another, so a snapshot shows which bytes ended up under
  // which name. FAST.STG is left without a backup for the cases that need none.
  void SetUp() override {
    OperationsTest::SetUp();
    write_file("T/ACE.STG", "old ace");
    write_file("T/ACE.BAK", "older ace");
    write_file("T/FAST.STG", "fast");
    write_file("NEW.STG", std::string(10000, 'n'));
  }

  // The orders outlive the fixture object, so one left standing would reach the next test in the
  // same process. They are lifted before the base class cleans up.
  void TearDown() override {
    host::fail_writes_after(-1);
    host::fail_rename_after(-1);
    OperationsTest::TearDown();
  }

  // tree() with the entries and bytes given changed: an empty text removes
  // the entry.
  static Tree changed(Tree tree, const Tree& changes) {
    // The tree is taken by value, so the caller's snapshot stays as it was and can serve again.
    // Because empty text means removal, an empty file cannot be expected through this helper.
    for (const auto& [name, bytes] : changes) {
      if (bytes.empty()) {
        tree.erase(name);
      } else {
        tree[name] = bytes;
      }
    }
    return tree;
  }

  // Must stay equal to what SetUp writes to NEW.STG, since expected trees use it for the bytes of
  // a finished copy.
  const std::string kNew = std::string(10000, 'n');
};

TEST_F(SafeReplace, BackupPathIsTheNameWithTheExtensionBak) {
  write_file("T/lower.stg", "x");
  write_file("T/lower.bak", "x");
  struct Case {
    std::string path;
    std::string backup;
  };
  // Only the name is put in upper case; the folder part stays as given. For A.B.STG the cut is at
  // the last dot, so A.B remains and gives A.B.BAK, not A.BAK.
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

TEST_F(SafeReplace, CopyToANewNameLandsWholeOrIsRefused) {
  std::filesystem::create_directory(folder_ / "T" / "DIR.STG");
  make_read_only("T/FAST.STG");
  const Tree before = tree();
  struct Case {
    std::string source;
    std::string dest;
    Outcome outcome;
  };
  // A read-only destination counts as kExists here, because a copy to a new name refuses any file
  // that is there, writable or not. The source named in another case gives kSameFile rather than
  // kExists, so that check has to come first.
  const Case refused[] = {
      {"NEW.STG", "T\\ACE.STG", Outcome::kExists},
      {"NEW.STG", "T\\ace.stg", Outcome::kExists},   // found ignoring case
      {"NEW.STG", "T\\FAST.STG", Outcome::kExists},  // read-only
      {"NEW.STG", "T\\DIR.STG", Outcome::kNotAFile},
      {"NEW.STG", "T\\NUL", Outcome::kNotAFile},
      {"T\\ACE.STG", "t\\Ace.Stg", Outcome::kSameFile},
      {"MISSING.STG", "T\\X.STG", Outcome::kSourceUnreadable},
      {"T\\DIR.STG", "T\\X.STG", Outcome::kSourceUnreadable},
      {"NEW.STG", "MISSING\\X.STG", Outcome::kWriteFailed},  // no folder made
  };
  // The tree is compared after each call, so a stray temporary file is reported with the case that
  // left it.
  for (const Case& c : refused) {
    for (bool dry_run : {true, false}) {
      pathlib::Result result = pathlib::copy_to_new(c.source, c.dest, dry_run);
      EXPECT_EQ(result.outcome, c.outcome) << c.source << " " << c.dest;
      EXPECT_EQ(tree(), before) << c.source << " " << c.dest;
    }
  }

  // The real copy below also depends on this dry run: had it created X.STG, the second call would
  // return kExists.
  EXPECT_EQ(pathlib::copy_to_new("NEW.STG", "T\\X.STG", true).outcome,
            Outcome::kDone);
  EXPECT_EQ(tree(), before);
  EXPECT_EQ(pathlib::copy_to_new("NEW.STG", "T\\X.STG", false).outcome,
            Outcome::kDone);
  EXPECT_EQ(tree(), changed(before, {{"T/X.STG", kNew}}));
}

#ifndef _WIN32
// A link's target is resolved from the folder that holds the link, so LINK.STG in T leads to the
// NEW.STG above it. Writing through it would turn those bytes into "fast", and writing through
// DANGLE.STG would create a file T/nowhere.
TEST_F(SafeReplace, NothingIsWrittenThroughALinkLeftThere) {
  std::filesystem::create_symlink("../NEW.STG", folder_ / "T" / "LINK.STG");
  std::filesystem::create_symlink("nowhere", folder_ / "T" / "DANGLE.STG");
  const Tree before = tree();
  EXPECT_EQ(pathlib::copy_to_new("T\\FAST.STG", "T\\LINK.STG", false).outcome,
            Outcome::kExists);
  EXPECT_EQ(pathlib::copy_to_new("T\\FAST.STG", "T\\DANGLE.STG", false).outcome,
            Outcome::kExists);
  EXPECT_EQ(tree(), before);
}
#endif

TEST_F(SafeReplace, AWriteThatFailsMidwayLeavesNoTraceOfTheCopy) {
  const Tree before = tree();
  // The source has 10000 bytes, so these limits stop the copy before its first byte, after one,
  // partway, and one byte short of the end.
  for (long long bytes : {0LL, 1LL, 4096LL, 9999LL}) {
    host::fail_writes_after(bytes);
    pathlib::Result result = pathlib::copy_to_new("NEW.STG", "T\\X.STG", false);
    EXPECT_EQ(result.outcome, Outcome::kWriteFailed) << bytes;
    EXPECT_EQ(result.error, ENOSPC) << bytes;
    EXPECT_EQ(tree(), before) << bytes;

    // Ordered again so that the replace gets the full allowance, counted from its own first byte.
    host::fail_writes_after(bytes);
    result = pathlib::replace_keeping_backup("NEW.STG", "T\\ACE.STG", false);
    EXPECT_EQ(result.outcome, Outcome::kWriteFailed) << bytes;
    EXPECT_EQ(tree(), before) << bytes;  // the older backup too
  }
  host::fail_writes_after(10000);  // just enough
  EXPECT_EQ(pathlib::copy_to_new("NEW.STG", "T\\X.STG", false).outcome,
            Outcome::kDone);
  EXPECT_EQ(tree(), changed(before, {{"T/X.STG", kNew}}));
}

TEST_F(SafeReplace, ReplaceKeepsTheOldBytesAsTheBackup) {
  const Tree before = tree();
  pathlib::Result result =
      pathlib::replace_keeping_backup("NEW.STG", "T\\ace.stg", true);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(), before);

  // The destination is given as ace.stg, yet the expected tree has ACE.STG: the file keeps its
  // stored spelling.
  result = pathlib::replace_keeping_backup("NEW.STG", "T\\ace.stg", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(),
            changed(before, {{"T/ACE.STG", kNew}, {"T/ACE.BAK", "old ace"}}));

  // Without an older backup, one is made; the next replace supersedes it.
  result = pathlib::replace_keeping_backup("T\\ACE.STG", "T\\FAST.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\FAST.BAK");
  // After the previous replace FAST.STG held the new bytes and FAST.BAK held "fast". This one
  // moves the new bytes to FAST.BAK and puts "old ace" in FAST.STG, so "fast" is gone: one backup
  // is kept, not a chain.
  result = pathlib::replace_keeping_backup("T\\ACE.BAK", "T\\FAST.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(tree(), changed(before, {{"T/ACE.STG", kNew},
                                     {"T/ACE.BAK", "old ace"},
                                     {"T/FAST.STG", "old ace"},
                                     {"T/FAST.BAK", kNew}}));
}

// The lower-case files get a folder of their own, because in T they would meet ACE.STG and
// FAST.STG under names that differ only in case.
TEST_F(SafeReplace, ReplaceKeepsTheSpellingOnTheHost) {
  write_file("L/ace.stg", "old ace");
  write_file("L/ace.bak", "older ace");
  write_file("L/fast.stg", "fast");
  const Tree before = tree();
  EXPECT_EQ(
      pathlib::replace_keeping_backup("NEW.STG", "L\\ACE.STG", false).backup,
      "L\\ace.bak");
  // No fast.bak exists, so the backup is a new name in upper case, while fast.stg itself stays in
  // lower case.
  EXPECT_EQ(
      pathlib::replace_keeping_backup("NEW.STG", "L\\FAST.STG", false).backup,
      "L\\FAST.BAK");
  EXPECT_EQ(tree(), changed(before, {{"L/ace.stg", kNew},
                                     {"L/ace.bak", "old ace"},
                                     {"L/fast.stg", kNew},
                                     {"L/FAST.BAK", "fast"}}));
}

TEST_F(SafeReplace, ReplaceRefusesBeforeTouchingAnything) {
  write_file("T/RO.STG", "ro");
  make_read_only("T/RO.STG");
  // ROBAK.STG and DIRBAK.STG are writable themselves, so only their backups can be the cause of
  // the refusal.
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
  // A missing destination is refused, not created; that is the work of copy_to_new. ACE.BAK is
  // refused because its backup name would be ACE.BAK again.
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
      EXPECT_EQ(
          pathlib::replace_keeping_backup(c.source, c.dest, dry_run).outcome,
          c.outcome)
          << c.dest;
      EXPECT_EQ(tree(), before) << c.dest;
    }
  }
}

TEST_F(SafeReplace, AFailedRenameUndoesTheStepsBeforeIt) {
  const Tree before = tree();
  // The renames: the older backup aside, the file to its backup, the new
  // bytes to the file.
  for (int step = 0; step < 3; ++step) {
    // Lets `step` renames through and fails the next one; the undoing renames succeed. With step
    // 2, the old bytes go back from ACE.BAK to ACE.STG first, which frees the name for the older
    // backup. An equal tree also shows that the temporary file is gone.
    host::fail_rename_after(step);
    pathlib::Result result =
        pathlib::replace_keeping_backup("NEW.STG", "T\\ACE.STG", false);
    EXPECT_EQ(result.outcome, Outcome::kStepFailed) << step;
    EXPECT_EQ(result.error, EIO) << step;
    EXPECT_EQ(tree(), before) << step;
  }
  // Without an older backup: the file to its backup, the new bytes to it.
  for (int step = 0; step < 2; ++step) {
    // FAST.STG has no backup to set aside, so there are two renames to fail instead of three.
    host::fail_rename_after(step);
    EXPECT_EQ(pathlib::replace_keeping_backup("NEW.STG", "T\\FAST.STG", false)
                  .outcome,
              Outcome::kStepFailed)
        << step;
    EXPECT_EQ(tree(), before) << step;
  }
}

// The order (2, 2) lets two renames through and fails the following two: the new bytes taking the
// file's name, and the first undo.
TEST_F(SafeReplace, AFailedUndoSaysWhereEveryContentIs) {
  // The new bytes cannot take the file's name, and the file's bytes cannot
  // go back from the backup's name: they stay there, and the older backup
  // under its temporary name.
  host::fail_rename_after(2, 2);
  pathlib::Result result =
      pathlib::replace_keeping_backup("NEW.STG", "T\\ACE.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kUndoFailed);
  // An assertion that ends the test, since the lines below index the list. Entries follow the
  // order of the steps: the older backup set aside first, then the file moved to the backup's
  // name.
  ASSERT_EQ(result.stranded.size(), 2u);
  EXPECT_EQ(result.stranded[1].path, "T\\ACE.BAK");
  EXPECT_EQ(result.stranded[1].of, "T\\ACE.STG");
  EXPECT_EQ(result.stranded[0].of, "T\\ACE.BAK");
  std::string older = result.stranded[0].path;
  ASSERT_EQ(older.substr(0, 5), "T\\~RT");
  // Drops the two characters of the folder and its backslash, leaving the name as tree() lists it
  // below T.
  std::string older_name = older.substr(2);
  // T/ACE.STG is absent because nothing could take its name. The temporary file with the new bytes
  // is absent too: it was removed, and its content is still in NEW.STG.
  Tree expected = {{"NEW.STG", kNew},
                   {"T", "<dir>"},
                   {"T/ACE.BAK", "old ace"},
                   {"T/" + older_name, "older ace"},
                   {"T/FAST.STG", "fast"}};
  EXPECT_EQ(tree(), expected);
}

TEST_F(SafeReplace, SwapExchangesAFileWithItsBackup) {
  const Tree before = tree();
  EXPECT_EQ(pathlib::swap_with_backup("T\\ace.stg", true).outcome,
            Outcome::kDone);
  EXPECT_EQ(tree(), before);
  pathlib::Result result = pathlib::swap_with_backup("T\\ace.stg", false);
  EXPECT_EQ(result.outcome, Outcome::kDone);
  EXPECT_EQ(result.backup, "T\\ACE.BAK");
  EXPECT_EQ(tree(), changed(before, {{"T/ACE.STG", "older ace"},
                                     {"T/ACE.BAK", "old ace"}}));
  // Swapping twice gives back the starting state, which the rename failures below compare against.
  EXPECT_EQ(pathlib::swap_with_backup("T\\ACE.STG", false).outcome,
            Outcome::kDone);
  EXPECT_EQ(tree(), before);

  // Each of the three renames failing in turn, and then its undo too.
  for (int step = 0; step < 3; ++step) {
    host::fail_rename_after(step);
    result = pathlib::swap_with_backup("T\\ACE.STG", false);
    EXPECT_EQ(result.outcome, Outcome::kStepFailed) << step;
    EXPECT_EQ(tree(), before) << step;
  }
  // Lets the file move to its temporary name, then fails both the backup's rename and the file's
  // way back. Only "old ace" is stranded; ACE.BAK was never moved and keeps its bytes.
  host::fail_rename_after(1, 2);
  result = pathlib::swap_with_backup("T\\ACE.STG", false);
  EXPECT_EQ(result.outcome, Outcome::kUndoFailed);
  ASSERT_EQ(result.stranded.size(), 1u);
  EXPECT_EQ(result.stranded[0].of, "T\\ACE.STG");
  Tree expected = before;
  expected.erase("T/ACE.STG");
  expected["T/" + result.stranded[0].path.substr(2)] = "old ace";
  EXPECT_EQ(tree(), expected);
}

TEST_F(SafeReplace, SwapRefusesBeforeTouchingAnything) {
  write_file("T/RO.STG", "ro");
  // RO.STG gets a writable backup so that its refusal can come only from the file itself being
  // read-only.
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
  // FAST.STG has no backup, which a replace accepts and a swap refuses, having nothing to
  // exchange.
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
      EXPECT_EQ(pathlib::swap_with_backup(c.path, dry_run).outcome, c.outcome)
          << c.path;
      EXPECT_EQ(tree(), before) << c.path;
    }
  }
}

#ifndef _WIN32
TEST_F(SafeReplace, ANameAnotherEntryHasInOtherCaseIsRefused) {
  // A POSIX folder may hold names that differ only in case; once renamed
  // away, the name would be found as the other entry.
  write_file("T/ace.stg", "other ace");
  // FAST.STG has no twin itself; the two spellings of its backup are what must make both
  // operations refuse it.
  write_file("T/FAST.BAK", "fast backup");
  write_file("T/fast.bak", "other fast backup");
  const Tree before = tree();
  for (bool dry_run : {true, false}) {
    for (const char* path : {"T\\ACE.STG", "T\\ace.stg", "T\\FAST.STG"}) {
      EXPECT_EQ(
          pathlib::replace_keeping_backup("NEW.STG", path, dry_run).outcome,
          Outcome::kCaseTwin)
          << path;
      EXPECT_EQ(pathlib::swap_with_backup(path, dry_run).outcome,
                Outcome::kCaseTwin)
          << path;
      EXPECT_EQ(tree(), before) << path;
    }
  }
}
#endif

}  // namespace
