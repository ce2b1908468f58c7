// rigtool copy and restore on a real tree: each case names every file of
// the tree, with its bytes, before and after the runs, so that a byte
// changed or a file left behind (a temporary file, a backup too many) shows.
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/file.h>
#include <unistd.h>
#endif

#include "installation.h"

namespace {

namespace fs = std::filesystem;
using test_support::changed;
using test_support::Tree;

// One case: runs of rigtool in turn, and what becomes of the tree: each
// entry of `changes` is a file's new bytes, or "" for a file gone.
struct CopyCase {
  // Shown by SCOPED_TRACE when a check fails, which is how a failure inside the shared loops can
  // be told from its neighbours.
  std::string name;
  // Run in order on the same tree, with no rebuild between them, so a later run sees what an
  // earlier one wrote. Each row gives arguments, standard output, standard error and exit status.
  std::vector<Row> runs;
  // The net result after the last run, not what each run did. Two restores that cancel out
  // therefore have an empty list, as do refusals and dry runs.
  Tree changes;
};

// The tree every case starts from:
//   TRACKS/MICHIGAN/   ACE.STG, FAST.STG, MICHIGAN.TXT, X.STG/ (a folder)
//   TRACKS/NAZARETH/   ACE.STG with its older backup ACE.BAK, RO.STG
//                      (read-only), OLD.STG with OLD.BAK, KEEP.STG with a
//                      read-only KEEP.BAK
//   TRACKS/pocono/     setup.stg (a tree copied in lower case)
//   own.stg            a setup outside the tree
//   loose, michigan.txt  setups outside the tree named without .STG
class RigtoolCopy : public RigtoolInstallation {
 protected:
  // When TRACKS/NAZARETH/ACE.BAK was last changed: 2026-12-01T10:00:00Z.
  static constexpr long long kOlderBackupTime = 1796119200;

  // Leaves a built tree behind, for the tests that work on it directly and do not go through
  // expect_case, which builds its own.
  void SetUp() override {
    RigtoolInstallation::SetUp();
    build_tree();
  }

  // Builds the tree anew, whatever became of it.
  void build_tree() {
    // Passed to the calls below so that they do not throw: the first time a test builds the tree
    // there is no RO.STG, no KEEP.BAK and no TRACKS yet.
    std::error_code ignored;
    // The two files made read-only further down get their write permission back first, since
    // Windows refuses to delete a read-only file and the old tree would survive remove_all.
    for (const char* name : {"RO.STG", "KEEP.BAK"}) {
      fs::permissions(folder_ / "TRACKS/NAZARETH" / name,
                      fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    // Only TRACKS is removed. The three setups outside it are just written again at the end, so a
    // case that left some other file outside TRACKS would pass it on to the next case.
    fs::remove_all(folder_ / "TRACKS", ignored);
    write_file("TRACKS/MICHIGAN/ACE.STG", "michigan ace");
    write_file("TRACKS/MICHIGAN/FAST.STG", "michigan fast");
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    // A folder with a setup's extension, which ALL comes across and has to report instead of
    // copying.
    fs::create_directories(folder_ / "TRACKS/MICHIGAN/X.STG");
    write_file("TRACKS/NAZARETH/ACE.STG", "nazareth ace");
    write_file("TRACKS/NAZARETH/ACE.BAK", "nazareth ace, older");
    // Set after the write, which would otherwise leave the current time. The message of a forced
    // copy prints this time, so it has to be fixed.
    set_modified("TRACKS/NAZARETH/ACE.BAK", kOlderBackupTime);
    write_file("TRACKS/NAZARETH/RO.STG", "read-only");
    make_read_only("TRACKS/NAZARETH/RO.STG");
    // The two files have different bytes, so that a swap shows in the tree. Were they equal, a
    // restore that did nothing would pass.
    write_file("TRACKS/NAZARETH/OLD.STG", "old, replaced");
    write_file("TRACKS/NAZARETH/OLD.BAK", "old, kept");
    write_file("TRACKS/NAZARETH/KEEP.STG", "keep");
    write_file("TRACKS/NAZARETH/KEEP.BAK", "keep, read-only backup");
    make_read_only("TRACKS/NAZARETH/KEEP.BAK");
    write_file("TRACKS/pocono/setup.stg", "pocono");
    write_file("own.stg", "own");
    write_file("loose", "loose");
    // The same name but for case as the track's own description, with other bytes, so that a copy
    // which replaced MICHIGAN.TXT would be seen.
    write_file("michigan.txt", "FNAME Elsewhere\r\n");
  }

  // Runs a case from a fresh tree: builds it, records it, checks the output and status of each
  // run, then compares the whole tree with the record as altered by the case's changes. A file not
  // listed in the changes must therefore keep its bytes, and a file nobody expected fails the
  // case.
  void expect_case(const CopyCase& c) {
    SCOPED_TRACE(c.name);
    // Needed although SetUp has built the tree already: the cases of one test share a folder, and
    // the copies and backups of the case before would still be there.
    build_tree();
    // Recorded after the build and before the first run; the expected tree is derived from it.
    const Tree before = tree();
    for (const Row& run_row : c.runs) {
      expect_row(run_row, run(run_row.args));
    }
    EXPECT_EQ(tree(), changed(before, c.changes));
  }

  // What `line_of` gives for each entry of `relative`, in directory order.
  template <class Line>
  std::string in_order(const std::string& relative, Line line_of) {
    // The order in which a folder gives its entries depends on the file system, so the expected
    // text of an ALL run cannot be written down beforehand. It is put together from the folder
    // itself, and a function that returns an empty string leaves its entry out.
    std::string text;
    for (const std::string& entry : entries(relative)) text += line_of(entry);
    return text;
  }
};

// Covers how the destination name comes about. A bare track keeps the source's name, while
// TRACK/NAME gives a new one; a track may be shortened to its first letters in any case, so that
// mi finds MICHIGAN and p finds pocono.
TEST_F(RigtoolCopy, CopiesIntoAnotherTrack) {
  // The new name is put in upper case but the track folder keeps its stored spelling: p/Own2.stg
  // becomes TRACKS/pocono/OWN2.STG. Every case expects one new file and the source unchanged.
  const CopyCase cases[] = {
      {"to another track, keeping the name",
       {{{"copy", "mi/fast", "naz"},
         "TRACKS/MICHIGAN/FAST.STG -> TRACKS/NAZARETH/FAST.STG\n",
         "",
         0}},
       {{"TRACKS/NAZARETH/FAST.STG", "michigan fast"}}},
      {"to a new name, .STG added and the name in upper case",
       {{{"copy", "mi/ace", "naz/fast2"},
         "TRACKS/MICHIGAN/ACE.STG -> TRACKS/NAZARETH/FAST2.STG\n",
         "",
         0}},
       {{"TRACKS/NAZARETH/FAST2.STG", "michigan ace"}}},
      {"a setup outside the tree, into a track stored in lower case",
       {{{"copy", "own", "p/Own2.stg"},
         "own.stg -> TRACKS/pocono/OWN2.STG\n",
         "",
         0}},
       {{"TRACKS/pocono/OWN2.STG", "own"}}},
      {"a setup outside the tree without .STG: the track gets NAME.STG",
       {{{"copy", "loose", "naz"},
         "loose -> TRACKS/NAZARETH/LOOSE.STG\n",
         "",
         0}},
       {{"TRACKS/NAZARETH/LOOSE.STG", "loose"}}},
  };
  for (const CopyCase& c : cases) expect_case(c);
}

// Without --force an existing destination ends the copy with status 1. With it the old bytes move
// to the backup, unless the setup or its backup is read-only or the source is the destination
// itself.
TEST_F(RigtoolCopy, AnExistingSetupIsReplacedOnlyWithForce) {
  // Traced for the forced copy to naz: ACE.STG held "nazareth ace" and ACE.BAK "nazareth ace,
  // older". Afterwards ACE.STG holds "michigan ace" and ACE.BAK "nazareth ace"; the older backup's
  // bytes are in no file, which is why the message names it with its time. The option is accepted
  // before or after the references.
  const CopyCase cases[] = {
      {"onto an existing setup",
       {{{"copy", "mi/ace", "naz"},
         "",
         "rigtool: TRACKS/NAZARETH/ACE.STG exists (--force replaces it): not "
         "copied\n",
         1}},
       {}},
      {"with --force: the old bytes kept as the backup, the older gone",
       {{{"copy", "--force", "mi/ace", "naz"},
         "TRACKS/MICHIGAN/ACE.STG -> TRACKS/NAZARETH/ACE.STG (old one kept as "
         "ACE.BAK; replaces the older backup ACE.BAK, modified "
         "2026-12-01T10:00:00Z)\n",
         "",
         0}},
       {{"TRACKS/NAZARETH/ACE.STG", "michigan ace"},
        {"TRACKS/NAZARETH/ACE.BAK", "nazareth ace"}}},
      {"with --force onto a lower-case name: its spelling kept",
       {{{"copy", "mi/ace", "POC/SETUP", "--force"},
         "TRACKS/MICHIGAN/ACE.STG -> TRACKS/pocono/setup.stg (old one kept as "
         "SETUP.BAK)\n",
         "",
         0}},
       {{"TRACKS/pocono/setup.stg", "michigan ace"},
        {"TRACKS/pocono/SETUP.BAK", "pocono"}}},
      {"onto a read-only setup, even with --force",
       {{{"copy", "--force", "mi/ace", "naz/ro"},
         "",
         "rigtool: TRACKS/NAZARETH/RO.STG is read-only: not copied\n",
         1}},
       {}},
      {"with --force onto a setup whose backup is read-only",
       {{{"copy", "--force", "mi/ace", "naz/keep"},
         "",
         "rigtool: TRACKS/NAZARETH/KEEP.STG: its backup KEEP.BAK is read-only "
         "or not a regular file: not copied\n",
         1}},
       {}},
      {"onto itself under another case, even with --force",
       {{{"copy", "--force", "tracks/michigan/ace.stg", "MICH/Ace"},
         "",
         "rigtool: TRACKS/MICHIGAN/ACE.STG and TRACKS/MICHIGAN/ACE.STG are "
         "the same file: not copied\n",
         1}},
       {}},
  };
  for (const CopyCase& c : cases) expect_case(c);
}

// Status 1 stands for a request that was understood but refused, and status 2 for a command line
// that is wrong in itself, which also brings the hint about --help. Each case has an empty list of
// changes.
TEST_F(RigtoolCopy, WhatCannotBeCopiedIsRefusedBeforeAnythingIsTouched) {
  // The messages quote the name as typed with .STG added, before it is put in upper case. For
  // example toolongname has 11 characters where 8 are allowed, and michigan.txt becomes
  // michigan.txt.STG, with one dot too many. The runs of a case can share one tree because none of
  // them may change it.
  const CopyCase cases[] = {
      {"to a track that does not exist",
       {{{"copy", "mi/ace", "zz"},
         "",
         "rigtool: zz: no track under TRACKS begins with ZZ\n",
         1},
        {{"copy", "mi/ace", "zz/new"},
         "",
         "rigtool: zz/new: no track under TRACKS begins with ZZ\n",
         1}},
       {}},
      {"invalid names",
       {{{"copy", "mi/ace", "naz/toolongname"},
         "",
         "rigtool: naz/toolongname: \"toolongname.STG\" is not a valid DOS "
         "name (at most 8 characters, a dot and 3, none that DOS refuses, no "
         "device name)\n",
         1},
        {{"copy", "mi/ace", "naz/con"},
         "",
         "rigtool: naz/con: \"con.STG\" is not a valid DOS name (at most 8 "
         "characters, a dot and 3, none that DOS refuses, no device name)\n",
         1},
        {{"copy", "mi/ace", "naz/a b"},
         "",
         "rigtool: naz/a b: \"a b.STG\" is not a valid DOS name (at most 8 "
         "characters, a dot and 3, none that DOS refuses, no device name)\n",
         1}},
       {}},
      {"a file kept under another extension, whose name with .STG is no "
       "DOS name: the track's file of its name (here the description) is "
       "not replaced",
       {{{"copy", "--force", "michigan.txt", "mich"},
         "",
         "rigtool: michigan.txt: \"michigan.txt.STG\" is not a valid DOS name "
         "(at most 8 characters, a dot and 3, none that DOS refuses, no "
         "device name): not copied\n",
         1}},
       {}},
      {"the name ALL, which TRACK/ALL takes for every setup",
       {{{"copy", "mi/ace", "naz/all"},
         "",
         "rigtool: naz/all: ALL cannot name a setup, TRACK/ALL names every "
         "setup of a track: not copied\n",
         1}},
       {}},
      {"no setup to copy",
       {{{"copy", "mi/none", "naz"},
         "",
         "rigtool: mi/none: no setup TRACKS/MICHIGAN/none.STG\n",
         1}},
       {}},
      {"several setups to one name",
       {{{"copy", "mi/all", "naz/one"},
         "",
         "rigtool: mi/all names every setup of a track: copy them to a track, "
         "not to a name\nTry 'rigtool copy --help' for more information.\n",
         2}},
       {}},
      {"usage errors",
       {{{"copy", "mi/ace"},
         "",
         "rigtool: missing DEST\nTry 'rigtool copy --help' for more "
         "information.\n",
         2},
        {{"copy", "--overwrite", "mi/ace", "naz"},
         "",
         "rigtool: unknown option --overwrite\nTry 'rigtool copy --help' for "
         "more information.\n",
         2}},
       {}},
  };
  for (const CopyCase& c : cases) expect_case(c);
}

// A dry run prints the line of the real run with "would" in front, and gives the same refusals and
// the same status.
TEST_F(RigtoolCopy, DryRunTouchesNothingAndEndsAsTheRunWould) {
  // The runs of the first case follow each other on one tree. The forced copy is still told of the
  // backup of 2026-12-01, and the restore still finds OLD.BAK, because nothing before them has
  // written.
  const CopyCase cases[] = {
      {"a copy and a forced copy",
       {{{"copy", "--dry-run", "mi/fast", "naz"},
         "would copy TRACKS/MICHIGAN/FAST.STG -> TRACKS/NAZARETH/FAST.STG\n",
         "",
         0},
        {{"copy", "--dry-run", "--force", "mi/ace", "naz"},
         "would copy TRACKS/MICHIGAN/ACE.STG -> TRACKS/NAZARETH/ACE.STG (old "
         "one kept as ACE.BAK; replaces the older backup ACE.BAK, modified "
         "2026-12-01T10:00:00Z)\n",
         "",
         0},
        {{"restore", "--dry-run", "naz/old"},
         "would swap TRACKS/NAZARETH/OLD.STG with OLD.BAK\n",
         "",
         0}},
       {}},
      {"refusals",
       {{{"copy", "--dry-run", "mi/ace", "naz"},
         "",
         "rigtool: TRACKS/NAZARETH/ACE.STG exists (--force replaces it): not "
         "copied\n",
         1},
        {{"copy", "--dry-run", "--force", "mi/ace", "naz/ro"},
         "",
         "rigtool: TRACKS/NAZARETH/RO.STG is read-only: not copied\n",
         1},
        {{"restore", "--dry-run", "naz/ro"},
         "",
         "rigtool: TRACKS/NAZARETH/RO.STG is read-only: not restored\n",
         1}},
       {}},
  };
  for (const CopyCase& c : cases) expect_case(c);

  // ALL, with the folder X.STG among the setups.
  CopyCase all{
      "ALL", {{{"copy", "--dry-run", "mi/all", "poc"}, "", "", 1}}, {}};
  // Filled in after the case is made, from the folder as it stands now. expect_case then builds
  // the tree again with the same names, written in the same order.
  all.runs[0].out = in_order("TRACKS/MICHIGAN", [](const std::string& entry) {
    // MICHIGAN.TXT is not a setup and gets no line at all, and X.STG is reported on standard
    // error, so both are left out here.
    if (entry != "ACE.STG" && entry != "FAST.STG") return std::string();
    return "would copy TRACKS/MICHIGAN/" + entry + " -> TRACKS/pocono/" +
           entry + "\n";
  });
  // One entry that cannot be copied makes the status 1, even in a dry run and even though the
  // other setups would go through.
  all.runs[0].err =
      "rigtool: TRACKS/MICHIGAN/X.STG is a directory: not copied\n";
  expect_case(all);
}

// A setup that cannot be copied does not stop the run: the others are still written, the failure
// is reported, and the status is 1 at the end.
TEST_F(RigtoolCopy, AllCopiesEverySetupItCanAndReportsTheRest) {
  // Both setups of MICHIGAN arrive in pocono under their own names. Nothing is listed for X.STG,
  // so a folder or file made for it there would fail the comparison.
  CopyCase all{"ALL with a folder X.STG among the setups",
               {{{"copy", "mich/ALL", "pocono"}, "", "", 1}},
               {{"TRACKS/pocono/ACE.STG", "michigan ace"},
                {"TRACKS/pocono/FAST.STG", "michigan fast"}}};
  // The lines are those of the dry run without "would copy", again in the order the folder gives.
  all.runs[0].out = in_order("TRACKS/MICHIGAN", [](const std::string& entry) {
    if (entry != "ACE.STG" && entry != "FAST.STG") return std::string();
    return "TRACKS/MICHIGAN/" + entry + " -> TRACKS/pocono/" + entry + "\n";
  });
  all.runs[0].err =
      "rigtool: TRACKS/MICHIGAN/X.STG is a directory: not copied\n";
  expect_case(all);
}

#ifndef _WIN32
// Uses the tree built by SetUp and adds entries that build_tree does not know, so it cannot go
// through expect_case, which would remove them.
TEST_F(RigtoolCopy, WhatIsNoSetupIsSaidAsItIsWithOrWithoutForce) {
  // A FIFO among the setups of ALL is named as what it is (and never
  // opened); a link that points nowhere as the destination gets one
  // answer, with or without --force.
  ASSERT_EQ(mkfifo((folder_ / "TRACKS/MICHIGAN/PIPE.STG").c_str(), 0644), 0);
  // The link's target is looked up next to the link, in NAZARETH, where there is no such file. A
  // check that follows links would take the name as free, though the link itself is there.
  fs::create_symlink("nowhere", folder_ / "TRACKS/NAZARETH/GONE.STG");
  const Tree before = tree();
  const std::string dangling =
      "rigtool: TRACKS/NAZARETH/GONE.STG is a link that points nowhere: not "
      "copied\n";
  const Row rows[] = {
      {{"copy", "mi/pipe", "naz/new"},
       "",
       "rigtool: mi/pipe: TRACKS/MICHIGAN/PIPE.STG is not a regular file (a "
       "FIFO or a device)\n",
       1},
      {{"copy", "mi/ace", "naz/gone"}, "", dangling, 1},
      {{"copy", "--force", "mi/ace", "naz/gone"}, "", dangling, 1},
      {{"copy", "--dry-run", "--force", "mi/ace", "naz/gone"}, "", dangling, 1},
  };
  // The tree is compared after each row and not just at the end, so that the row which changed
  // something is the one reported.
  for (const Row& row : rows) {
    expect_row(row, run(row.args));
    EXPECT_EQ(tree(), before);
  }
  // ALL meets X.STG as well as the FIFO here, and the order of the two messages depends on the
  // folder. The test therefore looks for the one line within standard error and does not compare
  // the whole text.
  Result all = run({"copy", "--dry-run", "mi/all", "poc"});
  EXPECT_EQ(all.status, 1);
  EXPECT_NE(all.err.find("rigtool: TRACKS/MICHIGAN/PIPE.STG is not a regular "
                         "file (a FIFO or a device): not copied\n"),
            std::string::npos)
      << all.err;
}
#endif

// Restore exchanges the two files and does not just copy the backup over the setup, so a second
// restore undoes the first and no bytes are lost.
TEST_F(RigtoolCopy, RestoreSwapsASetupWithItsBackup) {
  // The forced copy and its restore, traced: after the copy ACE.STG holds "michigan ace" and
  // ACE.BAK "nazareth ace". The swap puts "nazareth ace" back into ACE.STG, as it was at the
  // start, so only ACE.BAK is listed as changed, now with "michigan ace".
  const CopyCase cases[] = {
      {"restore",
       {{{"restore", "naz/old"},
         "swapped TRACKS/NAZARETH/OLD.STG with OLD.BAK\n",
         "",
         0}},
       {{"TRACKS/NAZARETH/OLD.STG", "old, kept"},
        {"TRACKS/NAZARETH/OLD.BAK", "old, replaced"}}},
      {"restore again: the first undone",
       {{{"restore", "naz/old"},
         "swapped TRACKS/NAZARETH/OLD.STG with OLD.BAK\n",
         "",
         0},
        {{"restore", "NAZ/OLD.STG"},
         "swapped TRACKS/NAZARETH/OLD.STG with OLD.BAK\n",
         "",
         0}},
       {}},
      {"a forced copy restored: the setup as it was before it",
       {{{"copy", "--force", "mi/ace", "naz"},
         "TRACKS/MICHIGAN/ACE.STG -> TRACKS/NAZARETH/ACE.STG (old one kept as "
         "ACE.BAK; replaces the older backup ACE.BAK, modified "
         "2026-12-01T10:00:00Z)\n",
         "",
         0},
        {{"restore", "naz/ace"},
         "swapped TRACKS/NAZARETH/ACE.STG with ACE.BAK\n",
         "",
         0}},
       {{"TRACKS/NAZARETH/ACE.BAK", "michigan ace"}}},
      {"restore with no backup",
       {{{"restore", "mi/ace"},
         "",
         "rigtool: TRACKS/MICHIGAN/ACE.STG has no backup ACE.BAK: not "
         "restored\n",
         1}},
       {}},
      {"restore of a read-only setup",
       {{{"restore", "naz/ro"},
         "",
         "rigtool: TRACKS/NAZARETH/RO.STG is read-only: not restored\n",
         1}},
       {}},
      {"restore with a read-only backup",
       {{{"restore", "naz/keep"},
         "",
         "rigtool: TRACKS/NAZARETH/KEEP.STG: its backup KEEP.BAK is read-only "
         "or not a regular file: not restored\n",
         1}},
       {}},
      {"restore of ALL",
       {{{"restore", "naz/all"},
         "",
         "rigtool: naz/all names every setup of a track: restore takes one\nTry "
         "'rigtool restore --help' for more information.\n",
         2}},
       {}},
  };
  for (const CopyCase& c : cases) expect_case(c);
}

#ifndef _WIN32
// Whatever point the write reaches, the destination, its backup and the rest of the folder must be
// as before, with no partly written file left over.
TEST_F(RigtoolCopy, AWriteThatFailsMidwayChangesNothing) {
  // A limit on the size of the files the program writes (512 bytes) makes
  // its writes fail midway, as on a disk that fills up: with the signal for
  // going past it ignored by the shell, and left at its default action,
  // which would end the process but for the program ignoring it itself.
  write_file("TRACKS/MICHIGAN/BIG.STG", std::string(4000, 'b'));
  const Tree before = tree();
  // With sh -c the first argument after the script becomes $0 and the rest $@, so the script runs
  // rigtool with its arguments. exec puts it in the shell's place, so the limit and the ignored
  // signal carry over and the status is rigtool's own.
  for (const std::string limited :
       {"ulimit -f 1 && trap '' XFSZ && exec \"$0\" \"$@\"",
        "ulimit -f 1 && exec \"$0\" \"$@\""}) {
    SCOPED_TRACE(limited);
    // The first row would make a new file, the second replace ACE.STG, which also has a backup to
    // lose. BIG.STG has 4000 bytes, so the limit of 512 is reached after the write has begun.
    const Row rows[] = {
        {{"-c", limited, RIGTOOL_BINARY, "copy", "mi/big", "naz"},
         "",
         "rigtool: TRACKS/NAZARETH/BIG.STG: the copy could not be written "
         "(File too large); nothing changed\n",
         1},
        {{"-c", limited, RIGTOOL_BINARY, "copy", "--force", "mi/big",
          "naz/ace"},
         "",
         "rigtool: TRACKS/NAZARETH/ACE.STG: the copy could not be written "
         "(File too large); nothing changed\n",
         1},
    };
    for (const Row& row : rows) {
      // The shell is started directly, since it has to set the limit before rigtool begins; the
      // working folder is the installation, so that the references resolve.
      expect_row(row, testing_process::run_process("/bin/sh", row.args,
                                                   folder_.string()));
      // This would also show a temporary file left behind by the failed write.
      EXPECT_EQ(tree(), before);
    }
  }
}
#endif

#ifndef _WIN32
// The second twin is refused even with --force, because the file it would replace was written by
// the same run.
TEST_F(RigtoolCopy, CaseTwinsInASourceAreCopiedOnceAndTheSecondRefused) {
  // POSIX folders only: TWINS holds TW.STG and tw.stg, which both go to
  // TW.STG in the destination. The first one the folder gives is copied;
  // the second would replace what this run has just written, and the
  // backup would then lose the destination's original bytes.
  write_file("TRACKS/TWINS/TW.STG", "twin, upper case");
  write_file("TRACKS/TWINS/tw.stg", "twin, lower case");
  write_file("TRACKS/NAZARETH/TW.STG", "nazareth tw");
  // Which twin comes first is up to the file system, so the expected messages and bytes are built
  // from the order found here.
  const std::vector<std::string> twins = entries("TRACKS/TWINS");
  // On a file system that ignores case the second write would have gone into the first file,
  // leaving one entry and nothing to test.
  ASSERT_EQ(twins.size(), 2u);
  const std::string first = "TRACKS/TWINS/" + twins[0];
  const std::string second = "TRACKS/TWINS/" + twins[1];
  const std::string first_bytes = read_file(first);
  const auto refusal = [&](const std::string& to) {
    return "rigtool: " + second + ": " + to + " was written from " + first +
           " earlier in this run, which keeps what it replaced: not copied\n";
  };
  // In the first case TW.BAK must hold "nazareth tw". Had the second twin been copied too, the
  // backup would hold the first twin's bytes instead. The dry runs must predict the refusal
  // although no file has been written for them to find.
  const CopyCase cases[] = {
      {"onto an existing setup: its bytes kept as the backup",
       {{{"copy", "--force", "tw/all", "naz"},
         first + " -> TRACKS/NAZARETH/TW.STG (old one kept as TW.BAK)\n",
         refusal("TRACKS/NAZARETH/TW.STG"),
         1}},
       {{"TRACKS/NAZARETH/TW.STG", first_bytes},
        {"TRACKS/NAZARETH/TW.BAK", "nazareth tw"}}},
      {"where there is none: the first one written, no backup",
       {{{"copy", "--force", "tw/all", "mi"},
         first + " -> TRACKS/MICHIGAN/TW.STG\n",
         refusal("TRACKS/MICHIGAN/TW.STG"),
         1}},
       {{"TRACKS/MICHIGAN/TW.STG", first_bytes}}},
      {"dry runs of both: the same refusal, nothing touched",
       {{{"copy", "--dry-run", "--force", "tw/all", "naz"},
         "would copy " + first +
             " -> TRACKS/NAZARETH/TW.STG (old one kept as TW.BAK)\n",
         refusal("TRACKS/NAZARETH/TW.STG"),
         1},
        {{"copy", "--dry-run", "--force", "tw/all", "mi"},
         "would copy " + first + " -> TRACKS/MICHIGAN/TW.STG\n",
         refusal("TRACKS/MICHIGAN/TW.STG"),
         1}},
       {}},
  };
  // Does the work of expect_case without build_tree, which would remove the TWINS folder and the
  // added TW.STG.
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tree before = tree();
    for (const Row& run_row : c.runs) {
      expect_row(run_row, run(run_row.args));
    }
    EXPECT_EQ(tree(), changed(before, c.changes));
    // The next case starts from the same destinations.
    for (const auto& [name, bytes] : c.changes) {
      fs::remove(folder_ / name);
    }
    write_file("TRACKS/NAZARETH/TW.STG", "nazareth tw");
  }
}
#endif

#ifndef _WIN32
// The dry run has to find out that the folder cannot be written without writing into it, and give
// the very message of the real run. Root is not held back by permission bits, hence the change of
// user.
TEST_F(RigtoolCopy, ADryRunIntoAFolderTheUserMayNotWriteFailsAsTheRunDoes) {
  // Run as nobody, who may read the whole tree but write into no track.
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run rigtool as nobody";
  const std::string setpriv = "/usr/bin/setpriv";
  if (access(setpriv.c_str(), X_OK) != 0) {
    GTEST_SKIP() << "needs " << setpriv << " (util-linux)";
  }
  // Everything below the folder becomes readable to the new user, and folders get the execute bit
  // too, without which they cannot be entered. Permissions are added, not replaced, so RO.STG
  // stays without write permission.
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    fs::permissions(entry.path(),
                    entry.is_directory()
                        ? fs::perms::others_read | fs::perms::others_exec |
                              fs::perms::group_read | fs::perms::group_exec
                        : fs::perms::others_read | fs::perms::group_read,
                    fs::perm_options::add);
  }
  // The iterator gives what is inside the folder but not the folder itself, which needs the same
  // permissions or nothing below it could be reached.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  fs::permissions(folder_ / "TRACKS/NAZARETH",
                  fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Takes the arguments by value, so putting the setpriv options and the program in front leaves
  // the caller's row as it was.
  const auto as_nobody = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--reuid=nobody", "--regid=nogroup",
                               "--clear-groups", RIGTOOL_BINARY});
    return testing_process::run_process(setpriv, args, folder_.string());
  };
  // The program may lie in a folder that nobody cannot enter. Trying a harmless run first makes
  // that a skip and not a failure of every row.
  if (as_nobody({"--version"}).status != 0) {
    GTEST_SKIP() << "nobody cannot run " << RIGTOOL_BINARY;
  }
  const Tree before = tree();
  const Row rows[] = {
      {{"copy", "mi/fast", "naz"},
       "",
       "rigtool: TRACKS/NAZARETH/FAST.STG: the copy could not be written "
       "(Permission denied); nothing changed\n",
       1},
      {{"copy", "--force", "mi/ace", "naz"},
       "",
       "rigtool: TRACKS/NAZARETH/ACE.STG: the copy could not be written "
       "(Permission denied); nothing changed\n",
       1},
      {{"restore", "naz/old"},
       "",
       "rigtool: TRACKS/NAZARETH/OLD.STG: a rename failed (Permission "
       "denied); nothing changed\n",
       1},
  };
  for (const Row& row : rows) {
    // The dry run goes first, on a tree that no run has tried to write.
    for (const bool dry_run : {true, false}) {
      Row this_run = row;
      // The option goes in right after the command word: "copy --force mi/ace naz" becomes "copy
      // --dry-run --force mi/ace naz".
      if (dry_run) this_run.args.insert(this_run.args.begin() + 1, "--dry-run");
      expect_row(this_run, as_nobody(this_run.args));
      EXPECT_EQ(tree(), before);
    }
  }
}
#endif

TEST_F(RigtoolCopy, AnEarlierVersionsLeftoverIsNamedAndKept) {
  // ~RTxxxxx.TMP is what an interrupted run of an earlier version left: it
  // may be a setup's only copy, so no run removes it, and every run that
  // writes into its folder names it.
  write_file("TRACKS/NAZARETH/~RT1A2B3.TMP", "nazareth ace, the only copy");
  const Tree before = tree();
  const std::string named =
      "rigtool: TRACKS/NAZARETH/~RT1A2B3.TMP was left by an interrupted run "
      "of an earlier version and may hold a setup's only copy; it is kept\n";
  // The rows are steps on one tree and depend on their order. The real copy still mentions the
  // older backup because the dry run before it wrote nothing, and the restore swaps the backup
  // which that copy made.
  const Row rows[] = {
      {{"copy", "--dry-run", "--force", "mi/ace", "naz"},
       "would copy TRACKS/MICHIGAN/ACE.STG -> TRACKS/NAZARETH/ACE.STG (old "
       "one kept as ACE.BAK; replaces the older backup ACE.BAK, modified "
       "2026-12-01T10:00:00Z)\n",
       named,
       0},
      {{"copy", "--force", "mi/ace", "naz"},
       "TRACKS/MICHIGAN/ACE.STG -> TRACKS/NAZARETH/ACE.STG (old one kept as "
       "ACE.BAK; replaces the older backup ACE.BAK, modified "
       "2026-12-01T10:00:00Z)\n",
       named,
       0},
      {{"restore", "naz/ace"},
       "swapped TRACKS/NAZARETH/ACE.STG with ACE.BAK\n",
       named,
       0},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
  // Copy and restore together leave ACE.STG as it was and "michigan ace" in ACE.BAK. The leftover
  // is not listed as changed, so it must still be there with its bytes.
  EXPECT_EQ(tree(),
            changed(before, {{"TRACKS/NAZARETH/ACE.BAK", "michigan ace"}}));
}

#ifndef _WIN32
TEST_F(RigtoolCopy, ATemporaryFileIsRemovedOnlyWhenItsWriterIsGone) {
  // Two files of the write path in the destination: one whose writer died
  // (nobody holds its lock) and one a live writer holds, as this test
  // does.
  write_file("TRACKS/NAZARETH/.rigtool-0123456789ab.tmp", "dead writer");
  write_file("TRACKS/NAZARETH/.rigtool-ba9876543210.tmp", "live writer");
  // O_CLOEXEC keeps the descriptor out of the rigtool processes started below. An flock lock
  // belongs to the open file, so a child that inherited it would share in holding the lock.
  const int held =
      open((folder_ / "TRACKS/NAZARETH/.rigtool-ba9876543210.tmp").c_str(),
           O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // LOCK_NB makes the call fail at once, and with it the test, where it would otherwise wait for a
  // lock somebody else holds.
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const Tree before = tree();
  const Row dry{{"copy", "--dry-run", "mi/fast", "naz"},
                "would copy TRACKS/MICHIGAN/FAST.STG -> "
                "TRACKS/NAZARETH/FAST.STG\n",
                "",
                0};
  expect_row(dry, run(dry.args));
  EXPECT_EQ(tree(), before) << "a dry run removes nothing";
  const Row real{{"copy", "mi/fast", "naz"},
                 "TRACKS/MICHIGAN/FAST.STG -> TRACKS/NAZARETH/FAST.STG\n",
                 "",
                 0};
  expect_row(real, run(real.args));
  // The empty string marks the dead writer's file as gone. The live writer's file is not
  // mentioned, so it must have stayed.
  EXPECT_EQ(tree(),
            changed(before, {{"TRACKS/NAZARETH/.rigtool-0123456789ab.tmp", ""},
                             {"TRACKS/NAZARETH/FAST.STG", "michigan fast"}}));
  // Kept open until after the last run, since closing it gives up the lock and would turn the
  // second file into another dead writer's.
  close(held);
}
#endif

#ifndef _WIN32
TEST_F(RigtoolCopy, ASetupAnotherFileNamesInOtherCaseIsNotReplacedNorSwapped) {
  // POSIX folders only: pocono holds setup.stg and SETUP.STG side by side.
  write_file("TRACKS/pocono/SETUP.STG", "pocono, upper case");
  write_file("TRACKS/pocono/SETUP.BAK", "pocono, backup");
  const Tree before = tree();
  // Both setups would have the same backup: a forced copy onto setup.stg keeps the old bytes as
  // SETUP.BAK, which is also the backup of SETUP.STG. Each is refused even when named by its exact
  // spelling, whichever of the two is meant.
  const Row rows[] = {
      {{"copy", "--force", "mi/ace", "poc/setup.stg"},
       "",
       "rigtool: TRACKS/pocono/setup.stg: another file there has its name, or "
       "that of its backup SETUP.BAK, in other case: not copied\n",
       1},
      {{"restore", "poc/SETUP"},
       "",
       "rigtool: TRACKS/pocono/SETUP.STG: another file there has its name, or "
       "that of its backup SETUP.BAK, in other case: not restored\n",
       1},
  };
  for (const Row& row : rows) {
    expect_row(row, run(row.args));
    EXPECT_EQ(tree(), before);
  }
}
#endif

}  // namespace
