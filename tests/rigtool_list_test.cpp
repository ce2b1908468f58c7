// rigtool list: the tracks of an installation and the setups of a track, in
// each format, and the command line's usage errors.
#include <algorithm>
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"

namespace {

class RigtoolList : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    // Each track alone in TRACKS would do for order; two tracks show that
    // the listing follows the directory, so the expectation reads it.
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
    write_file("TRACKS/NOTES/notes.txt", "no description, no setups");
    write_file("TRACKS/README", "a plain file is no track");
    set_modified("TRACKS/MICHIGAN/ACE.STG", 1100000000);
  }

  // The tracks MICHIGAN and NOTES as `michigan` and `notes` show them, in
  // directory order, joined by `separator`.
  std::string in_order(const std::string& michigan, const std::string& notes,
                       const std::string& separator = "") {
    std::string text;
    for (const std::string& entry : entries("TRACKS")) {
      if (entry != "MICHIGAN" && entry != "NOTES") continue;
      if (!text.empty()) text += separator;
      text += entry == "MICHIGAN" ? michigan : notes;
    }
    return text;
  }
};

TEST_F(RigtoolList, TracksInEveryFormat) {
  const Row rows[] = {
      {{"list"},
       "TRACK     LONG NAME          SETUPS\n" +
           in_order("MICHIGAN  Michigan Speedway       1\n",
                    "NOTES                             0\n"),
       "",
       0},
      {{"list", "--format", "json"},
       "[\n" +
           in_order("{\"track\":\"MICHIGAN\",\"track_name\":\"Michigan "
                    "Speedway\",\"setups\":1}",
                    "{\"track\":\"NOTES\",\"track_name\":\"\",\"setups\":0}",
                    ",\n") +
           "\n]\n",
       "",
       0},
      {{"list", "--format=csv"},
       "track,track_name,setups\r\n" +
           in_order("MICHIGAN,Michigan Speedway,1\r\n", "NOTES,,0\r\n"),
       "",
       0},
      // An option given twice: the last one counts.
      {{"list", "--format", "json", "--format", "csv"},
       "track,track_name,setups\r\n" +
           in_order("MICHIGAN,Michigan Speedway,1\r\n", "NOTES,,0\r\n"),
       "",
       0},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

TEST_F(RigtoolList, SetupsOfATrack) {
  write_file("TRACKS/MICHIGAN/ro.stg", expect::nascar_example_file());
  make_read_only("TRACKS/MICHIGAN/ro.stg");
  set_modified("TRACKS/MICHIGAN/ro.stg", 0);
  const std::string ace =
      "ACE    indycar   124  2004-11-09T11:33:20Z  no         "
      "TRACKS/MICHIGAN/ACE.STG\n";
  const std::string ro =
      "RO     nascar    128  1970-01-01T00:00:00Z  yes        "
      "TRACKS/MICHIGAN/ro.stg\n";
  std::string expected =
      "SETUP  SIM      SIZE  MODIFIED              READ-ONLY  PATH\n";
  for (const std::string& entry : entries("TRACKS/MICHIGAN")) {
    if (entry == "ACE.STG") expected += ace;
    if (entry == "ro.stg") expected += ro;
  }
  expect_row({{"list", "mi"}, expected, "", 0}, run({"list", "mi"}));

  Result json = run({"list", "MICHIGAN", "--format", "json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("{\"setup\":\"RO\",\"sim\":\"nascar\",\"size\":128,"
                          "\"modified\":\"1970-01-01T00:00:00Z\",\"read_only\":"
                          "true,\"path\":\"TRACKS/MICHIGAN/ro.stg\"}"),
            std::string::npos)
      << json.out;
}

// A time past 2038, which a 32-bit time would hold at 2038-01-19T03:14:07Z,
// is shown as the file system keeps it, in every format.
TEST_F(RigtoolList, ATimeAfter2038IsShownAsItIs) {
  const long long in_2200 = 7258118400LL;  // 2200-01-01T00:00:00Z
  set_modified("TRACKS/MICHIGAN/ACE.STG", in_2200);
  if (test_support::modified_time(folder_ / "TRACKS/MICHIGAN/ACE.STG") !=
      in_2200) {
    GTEST_SKIP() << "the file system does not keep a time in 2200";
  }
  const Row rows[] = {
      {{"list", "MI"},
       "SETUP  SIM      SIZE  MODIFIED              READ-ONLY  PATH\n"
       "ACE    indycar   124  2200-01-01T00:00:00Z  no         "
       "TRACKS/MICHIGAN/ACE.STG\n",
       "",
       0},
      {{"list", "MI", "--format", "json"},
       "[\n{\"setup\":\"ACE\",\"sim\":\"indycar\",\"size\":124,"
       "\"modified\":\"2200-01-01T00:00:00Z\",\"read_only\":false,"
       "\"path\":\"TRACKS/MICHIGAN/ACE.STG\"}\n]\n",
       "",
       0},
      {{"list", "MI", "--format", "csv"},
       "setup,sim,size,modified,read_only,path\r\n"
       "ACE,indycar,124,2200-01-01T00:00:00Z,false,TRACKS/MICHIGAN/ACE.STG\r\n",
       "",
       0},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

TEST_F(RigtoolList, WideAndCombiningCharactersKeepTheColumnsInLine) {
  // Each ideograph and katakana of U+9234 U+9E7F U+30B5 U+30FC U+30AD
  // U+30C3 U+30C8 takes 2 columns: with " Circuit" the name takes 22, more
  // than its 15 characters. The u with a combining diaeresis (U+0308) takes
  // 1: "Nurburgring" takes 11 columns in 12 characters.
  write_file("TRACKS/SUZUKA/SUZUKA.TXT",
             "FNAME \xe9\x88\xb4\xe9\xb9\xbf\xe3\x82\xb5\xe3\x83\xbc"
             "\xe3\x82\xad\xe3\x83\x83\xe3\x83\x88 Circuit\r\n");
  write_file("TRACKS/SUZUKA/ACE.STG", expect::nascar_example_file());
  write_file("TRACKS/NURBURG/NURBURG.TXT", "FNAME Nu\xcc\x88rburgring\r\n");
  // A line of the listing: TRACK 8 columns wide (MICHIGAN), LONG NAME 22
  // (the Suzuka name), SETUPS 6 with its numbers to the right; `columns` is
  // what `name` takes on a terminal.
  const auto line = [](const std::string& track, const std::string& name,
                       std::size_t columns, const std::string& setups) {
    return track + std::string(10 - track.size(), ' ') + name +
           std::string(22 + 2 - columns, ' ') +
           std::string(6 - setups.size(), ' ') + setups + "\n";
  };
  std::string expected = line("TRACK", "LONG NAME", 9, "SETUPS");
  for (const std::string& entry : entries("TRACKS")) {
    if (entry == "MICHIGAN") {
      expected += line("MICHIGAN", "Michigan Speedway", 17, "1");
    } else if (entry == "NOTES") {
      expected += line("NOTES", "", 0, "0");
    } else if (entry == "SUZUKA") {
      expected += line("SUZUKA",
                       "\xe9\x88\xb4\xe9\xb9\xbf\xe3\x82\xb5\xe3\x83\xbc"
                       "\xe3\x82\xad\xe3\x83\x83\xe3\x83\x88 Circuit",
                       22, "1");
    } else if (entry == "NURBURG") {
      expected += line("NURBURG", "Nu\xcc\x88rburgring", 11, "0");
    }
  }
  expect_row({{"list"}, expected, "", 0}, run({"list"}));
}

TEST_F(RigtoolList, ASizeWiderThanItsHeadingStandsUnderIt) {
  // A NASCAR setup is any file of at least 128 bytes; only its start is read.
  write_file("TRACKS/MICHIGAN/LONG.STG",
             expect::nascar_example_file() + std::string(99872, '\0'));
  set_modified("TRACKS/MICHIGAN/LONG.STG", 1100000000);
  const std::string ace =
      "ACE    indycar     124  2004-11-09T11:33:20Z  no         "
      "TRACKS/MICHIGAN/ACE.STG\n";
  const std::string big =
      "LONG   nascar   100000  2004-11-09T11:33:20Z  no         "
      "TRACKS/MICHIGAN/LONG.STG\n";
  std::string expected =
      "SETUP  SIM        SIZE  MODIFIED              READ-ONLY  PATH\n";
  for (const std::string& entry : entries("TRACKS/MICHIGAN")) {
    if (entry == "ACE.STG") expected += ace;
    if (entry == "LONG.STG") expected += big;
  }
  expect_row({{"list", "mi"}, expected, "", 0}, run({"list", "mi"}));
}

TEST_F(RigtoolList, FaultsAndUsageErrors) {
  const std::string try_list =
      "Try 'rigtool list --help' for more information.\n";
  const std::string try_top = "Try 'rigtool --help' for more information.\n";
  const Row rows[] = {
      {{"list", "zz"},
       "",
       "rigtool: zz: no track under TRACKS begins with ZZ\n",
       1},
      // The track is the first entry that begins with the text, as
      // rigprint takes it; one that is no folder is named.
      {{"list", "README"},
       "",
       "rigtool: README: TRACKS/README, the first entry of TRACKS that "
       "begins with README, is no track folder\n",
       1},
      {{"export", "re/ace"},
       "[]\n",
       "rigtool: re/ace: TRACKS/README, the first entry of TRACKS that "
       "begins with RE, is no track folder\n",
       1},
      {{"copy", "mi/ace", "re"},
       "",
       "rigtool: re: TRACKS/README, the first entry of TRACKS that "
       "begins with RE, is no track folder\n",
       1},
      {{}, "", "rigtool: no subcommand given\n" + try_top, 2},
      {{"lsit"}, "", "rigtool: unknown subcommand lsit\n" + try_top, 2},
      {{"--bogus", "list"},
       "",
       "rigtool: unknown option --bogus\n" + try_top,
       2},
      {{"list", "--bogus"},
       "",
       "rigtool: unknown option --bogus\n" + try_list,
       2},
      {{"list", "mi", "extra"},
       "",
       "rigtool: unexpected argument extra\n" + try_list,
       2},
      // An argument is named as typed, with its slashes.
      {{"list", "mi", "mi/ace"},
       "",
       "rigtool: unexpected argument mi/ace\n" + try_list,
       2},
      {{"tracks/mi"},
       "",
       "rigtool: unknown subcommand tracks/mi\n" + try_top,
       2},
      {{"list", "--format", "xml"},
       "",
       "rigtool: --format: no format xml (text|json|csv)\n" + try_list,
       2},
      {{"list", "--format"},
       "",
       "rigtool: --format: 1 required FORMAT missing\n" + try_list,
       2},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

TEST_F(RigtoolList, AnEntryThatIsNoSetupIsReportedAndTheRestListed) {
  std::filesystem::create_directories(folder_ / "TRACKS/MICHIGAN/X.STG");
  Result result = run({"list", "--format", "csv", "MI"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            expect::host_text(
                "rigtool: TRACKS/MICHIGAN/X.STG: cannot be read as a setup\n"));
  EXPECT_EQ(result.out,
            "setup,sim,size,modified,read_only,path\r\n"
            "ACE,indycar,124,2004-11-09T11:33:20Z,false,"
            "TRACKS/MICHIGAN/ACE.STG\r\n");
  // Nor is the folder counted among the track's setups.
  Result tracks = run({"list", "--format", "csv"});
  EXPECT_NE(tracks.out.find("MICHIGAN,Michigan Speedway,1\r\n"),
            std::string::npos)
      << tracks.out;
}

TEST_F(RigtoolList, AFileAnEarlierVersionLeftIsNamedAndKept) {
  // It may be a setup's only copy: the listing names it and goes on.
  write_file("TRACKS/MICHIGAN/~RT1A2B3.TMP", "a setup's only copy");
  Result result = run({"list", "--format", "csv", "MI"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            expect::host_text("rigtool: TRACKS/MICHIGAN/~RT1A2B3.TMP was left "
                              "by an interrupted run of an earlier version "
                              "and may hold a setup's only copy; it is "
                              "kept\n"));
  EXPECT_EQ(result.out,
            "setup,sim,size,modified,read_only,path\r\n"
            "ACE,indycar,124,2004-11-09T11:33:20Z,false,"
            "TRACKS/MICHIGAN/ACE.STG\r\n");
  EXPECT_TRUE(
      std::filesystem::exists(folder_ / "TRACKS/MICHIGAN/~RT1A2B3.TMP"));
}

#ifndef _WIN32
// A track folder named in code page 437 and a setup named in UTF-8: the
// path shows each name read on its own.
TEST_F(RigtoolList, NamesOfBothCodesReadRightInOnePath) {
  write_file(
      "TRACKS/N\x8eRBURG/\xc3\x9c"
      "ber.STG",
      expect::nascar_example_file());
  set_modified(
      "TRACKS/N\x8eRBURG/\xc3\x9c"
      "ber.STG",
      0);
  expect_row({{"list", "--format", "csv", "N\x8e"},
              "setup,sim,size,modified,read_only,path\r\n"
              "\xc3\x9c"
              "BER,nascar,128,1970-01-01T00:00:00Z,false,"
              "TRACKS/N\xc3\x84RBURG/\xc3\x9c"
              "ber.STG\r\n",
              "",
              0},
             run({"list", "--format", "csv", "N\x8e"}));
}
#endif

TEST_F(RigtoolList, WithoutTracksNothingIsListed) {
  std::filesystem::remove_all(folder_ / "TRACKS");
  expect_row(
      {{"list"}, "", "rigtool: no folder TRACKS in the current folder\n", 1},
      run({"list"}));
}

TEST_F(RigtoolList, HelpAndVersion) {
  // The version is rigprint's, as its banner shows it.
  const std::string banner =
      expect::kBanner.substr(0, expect::kBanner.find('\n'));
  const std::string version = banner.substr(banner.rfind(" v") + 2);
  // After a subcommand it means the same, whatever else the line holds;
  // nothing is read or written.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"--version"},
           {"list", "--version"},
           {"export", "--version"},
           {"diff", "--version"},
           {"copy", "--version"},
           {"restore", "--version"},
           {"diff", "mi/ace", "--version"},
           {"copy", "mi/all", "mi/x", "--version"}}) {
    // The version is text, written before any setup's bytes.
    SCOPED_TRACE(command_line(args));
    const Result result = run(args);
    EXPECT_EQ(result.out, expect::host_text("rigtool " + version + "\n"));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
  std::vector<std::string> left = entries("TRACKS/MICHIGAN");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"ACE.STG", "MICHIGAN.TXT"}));

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"list", "--help"}, {"help"}}) {
    Result help = run(args);
    if (args[0] == "help") {
      EXPECT_EQ(help.status, 2) << command_line(args);
      continue;
    }
    EXPECT_EQ(help.status, 0) << command_line(args);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Usage: rigtool"), std::string::npos) << help.out;
    const std::string option = args[0] == "list" ? "--format" : "--version";
    EXPECT_NE(help.out.find(option), std::string::npos) << help.out;
  }

  // Subcommands that take one setup offer no TRACK/ALL.
  for (const char* command : {"diff", "restore"}) {
    Result help = run({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find("TRACK/SETUP"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("TRACK/ALL"), std::string::npos) << help.out;
  }
}

}  // namespace
