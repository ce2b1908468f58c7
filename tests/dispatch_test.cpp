// Every form of invocation, run as the built program in one installation.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"

namespace {

using expect::kBanner;
using expect::kIndyCarExample;
using expect::kNascarExample;
using expect::kUsage;
using expect::with_header;

class Dispatch : public RigprintInstallation {
 protected:
  void SetUp() override {
    RigprintInstallation::SetUp();
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
    // No description: not in the track listing, titled by its name.
    write_file("TRACKS/NOTES/RACE.STG", expect::nascar_example_file());
    // A plain file under TRACKS whose name holds ".STG".
    write_file("TRACKS/ONE.STG", expect::indycar_example_file());
    // Setups named directly, in the folder the program runs in.
    write_file("ACE.STG", expect::indycar_example_file());
    write_file("RO.STG", expect::indycar_example_file());
    make_read_only("RO.STG");
    write_file("ALL.STG", expect::indycar_example_file());
    write_file("ONE.STG", expect::nascar_example_file());
  }
};

TEST_F(Dispatch, EveryFormOfInvocation) {
  const std::string michigan_setups =
      expect::setup_listing("Michigan Speedway", {"ACE.STG"});
  const Row rows[] = {
      {{},
       "",
       kBanner + expect::kHint +
           expect::track_listing({"MICHIGAN        Michigan Speedway"}),
       0},
      // "?" anywhere in a single argument asks for the usage text.
      {{"/?"}, "", kBanner + kUsage, 0},
      {{"-?"}, "", kBanner + kUsage, 0},
      {{"?"}, "", kBanner + kUsage, 0},
      // With two arguments "?" is a setup name like any other.
      {{"MI", "?"},
       "",
       kBanner + expect::error_message("MICHIGAN", "?") + michigan_setups,
       1},
      {{"MI", "ACE", "X"}, "", kBanner + kUsage, 2},
      {{"MI", "ACE", "X", "Y"}, "", kBanner + kUsage, 2},
      // One argument naming a writable setup in the current folder.
      {{"ace"}, with_header(kIndyCarExample, "IndyCar ACE Setup"), kBanner, 0},
      {{"ACE"}, with_header(kIndyCarExample, "IndyCar ACE Setup"), kBanner, 0},
      {{"ACE.STG"},
       with_header(kIndyCarExample, "IndyCar ACE.STG Setup"),
       kBanner,
       0},
      {{"tracks/michigan/ace.stg"},
       with_header(kIndyCarExample, "IndyCar TRACKS\\MICHIGAN\\ACE.STG Setup"),
       kBanner,
       0},
      // NUL.STG is the null device, which passes the test as on DOS: a
      // report of an empty file.
      {{"nul"},
       with_header(expect::kIndyCarOfZeros, "IndyCar NUL Setup"),
       kBanner,
       0},
      // The test finds ACE.STG under the new extension, but the report
      // opens the name as typed: the error path with an empty track.
      {{"ace.txt"},
       "",
       kBanner + expect::error_message("", "ACE.TXT") +
           expect::setup_listing("ACE.TXT", {}),
       1},
      // One argument naming no writable setup: the setups of that track.
      {{"RO"}, "", kBanner + expect::setup_listing("RO", {}), 0},
      {{"QUALIFY"}, "", kBanner + expect::setup_listing("QUALIFY", {}), 0},
      // An argument reaches the program as it was given: blanks, quotes
      // and backslashes (the launcher quotes it for the host).
      {{"A B \"C\" D\\\" E\\"},
       "",
       kBanner + expect::setup_listing("A B \"C\" D\\\" E\\", {}),
       0},
      {{"mi"}, "", kBanner + michigan_setups, 0},
      // Two arguments: a track given by its first letters and a setup.
      {{"MI", "ace"}, kIndyCarExample, kBanner, 0},
      {{"mich", "ACE.STG"},
       with_header(kIndyCarExample,
                   "IndyCar ACE.STG Setup for Michigan Speedway"),
       kBanner,
       0},
      {{"ZZ", "ACE"},
       "",
       kBanner + expect::error_message("ZZ", "ACE") +
           expect::setup_listing("ZZ", {}),
       1},
      {{"NO", "ACE.STG"},
       "",
       kBanner + expect::error_message("NOTES", "ACE.STG") +
           expect::setup_listing("NOTES", {"RACE.STG"}),
       1},
      {{"NO", "all"},
       with_header(kNascarExample, "NASCAR RACE Setup for NOTES"),
       kBanner,
       0},
      {{"ZZ", "ALL"}, "", kBanner, 1},
      // ALL.STG exists, so ALL runs the ALL form on TRACKS itself: its
      // entries holding ".STG" are opened in the current folder.
      {{"ALL"}, with_header(kNascarExample, "NASCAR ONE Setup"), kBanner, 0},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

TEST_F(Dispatch, SaysWhenStandardOutputCannotBeWritten) {
#ifdef _WIN32
  // Windows has no device that is always full; under Wine, drive Z: is the
  // Linux root, and Linux has one. The C runtime's stat sees no devices, so
  // opening it tells whether it is there.
  const std::string full = "Z:\\dev\\full";
  const bool there = std::ofstream(full).is_open();
#else
  const std::string full = "/dev/full";
  const bool there = std::filesystem::exists(full);
#endif
  if (!there) GTEST_SKIP() << "no " << full;
  expect_run(run({"MI", "ACE"}, full), "",
             kBanner + "rigprint: cannot write standard output\n", 1);
  // A form that writes nothing to standard output is not affected.
  expect_run(run({"MI"}, full), "",
             kBanner + expect::setup_listing("Michigan Speedway", {"ACE.STG"}),
             0);
}

// A reader that went away (a pipe into "head" that has had its line, a
// pager that was quit) is no error worth a message, on either host.
TEST_F(Dispatch, EndsQuietlyWhenTheReaderOfStandardOutputIsGone) {
  expect_run(run_reader_gone({"MI", "ALL"}), "", kBanner, 1);
  expect_run(run_reader_gone({"MI", "ACE"}), "", kBanner, 1);
  // A form that writes nothing to standard output is not affected.
  expect_run(run_reader_gone({"MI"}), "",
             kBanner + expect::setup_listing("Michigan Speedway", {"ACE.STG"}),
             0);
}

}  // namespace
