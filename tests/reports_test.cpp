// The reports as the built program prints them: the two example setups,
// the choice of simulation by file length, the ALL form, and a tree whose
// names are in lower case.
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"

namespace {

using expect::kIndyCarExample;
using expect::kIndyCarOfNascarExample;
using expect::kIndyCarOfZeros;
using expect::kNascarExample;
using expect::with_line;

class Reports : public RigprintInstallation {
 protected:
  void SetUp() override {
    RigprintInstallation::SetUp();
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    write_file("TRACKS/ATLANTA/ATLANTA.TXT", "FNAME Atlanta Motor Speedway\n");
  }
};

TEST_F(Reports, PrintsTheIndyCarExample) {
  write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
  expect_run(run({"MI", "ACE"}), expect::kIndyCarExample, expect::kBanner, 0);
}

TEST_F(Reports, PrintsTheNascarExample) {
  write_file("TRACKS/MICHIGAN/ACE.STG", expect::nascar_example_file());
  expect_run(run({"MI", "ACE"}), expect::kNascarExample, expect::kBanner, 0);
}

TEST_F(Reports, TellsTheSimulationByTheFileLength) {
  // The NASCAR example's bytes, cut to a length and given a last few bytes.
  // The file is read over a record whose bytes 124 to 127 are 0xAA: a file
  // shorter than 128 bytes keeps those it does not reach.
  const std::string bytes = expect::nascar_example_file();
  const std::string aa(4, '\xAA');
  // Where the NASCAR example's last field, the rear weight, is not its own.
  const std::string rear_bias =
      " Rear Spoiler:       45     Rear Bias:      1682   48.0%";
  const std::string nascar_rear_bias_aaaaaa01 = with_line(
      kNascarExample, rear_bias,
      " Rear Spoiler:       45     Rear Bias:      -1431655935-40904455.3%");
  const std::string nascar_rear_bias_aaaa00aa = with_line(
      kNascarExample, rear_bias,
      " Rear Spoiler:       45     Rear Bias:      -1431699286-40905693.9%");
  const std::string nascar_rear_bias_aaaaaa00 = with_line(
      kNascarExample, rear_bias,
      " Rear Spoiler:       45     Rear Bias:      -1431655936-40904455.4%");
  struct Case {
    const char* name;
    std::string file;
    const char* label;  // the simulation the header names
    const std::string& report;
  };
  const Case cases[] = {
      {"EMPTY", "", "IndyCar", kIndyCarOfZeros},
      {"L124", bytes.substr(0, 124), "IndyCar", kIndyCarOfNascarExample},
      {"L125AA", bytes.substr(0, 124) + aa.substr(0, 1), "IndyCar",
       kIndyCarOfNascarExample},
      {"L125", bytes.substr(0, 124) + "\x01", "NASCAR",
       nascar_rear_bias_aaaaaa01},
      {"L126AA", bytes.substr(0, 124) + aa.substr(0, 2), "IndyCar",
       kIndyCarOfNascarExample},
      {"L126", bytes.substr(0, 124) + std::string("\xAA\x00", 2), "NASCAR",
       nascar_rear_bias_aaaa00aa},
      {"L127AA", bytes.substr(0, 124) + aa.substr(0, 3), "IndyCar",
       kIndyCarOfNascarExample},
      {"L127", bytes.substr(0, 124) + std::string("\x00\xAA\xAA", 3), "NASCAR",
       nascar_rear_bias_aaaaaa00},
      {"L128", bytes, "NASCAR", kNascarExample},
      {"L128AA", bytes.substr(0, 124) + aa, "IndyCar", kIndyCarOfNascarExample},
      {"L200", bytes + std::string(72, '\xAA'), "NASCAR", kNascarExample},
      {"L200AA", bytes.substr(0, 124) + aa + std::string(72, '\x11'), "IndyCar",
       kIndyCarOfNascarExample},
  };
  for (const Case& c : cases) {
    write_file(std::string("TRACKS/MICHIGAN/") + c.name + ".STG", c.file);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_run(
        run({"MI", c.name}),
        expect::with_header(c.report, std::string(c.label) + " " + c.name +
                                          " Setup for Michigan Speedway"),
        expect::kBanner, 0);
  }
}

TEST_F(Reports, AllPrintsEverySetupOfTheTrackInDirectoryOrder) {
  write_file("TRACKS/MICHIGAN/INDY.STG", expect::indycar_example_file());
  write_file("TRACKS/MICHIGAN/STOCK.STG", expect::nascar_example_file());
  write_file("TRACKS/MICHIGAN/qual.stg", expect::indycar_example_file());
  write_file("TRACKS/MICHIGAN/ACE.BAK", expect::indycar_example_file());
  // Named like a setup but cannot be opened: passed over without a word.
  make_directory("TRACKS/MICHIGAN/BROKEN.STG");

  const struct {
    const char* entry;
    const std::string& report;
    const char* header;
  } setups[] = {
      {"INDY.STG", kIndyCarExample, "IndyCar INDY Setup for Michigan Speedway"},
      {"STOCK.STG", kNascarExample, "NASCAR STOCK Setup for Michigan Speedway"},
      {"qual.stg", kIndyCarExample, "IndyCar QUAL Setup for Michigan Speedway"},
  };
  std::string expected;
  for (const std::string& entry : entries("TRACKS/MICHIGAN")) {
    for (const auto& setup : setups) {
      if (entry == setup.entry) {
        expected += expect::with_header(setup.report, setup.header);
      }
    }
  }
  expect_run(run({"MI", "all"}), expected, expect::kBanner, 0);
}

TEST_F(Reports, SeparatorFollowsEachFileInOneRun) {
  write_file("TRACKS/MICHIGAN/INDY.STG", expect::indycar_example_file());
  write_file("TRACKS/MICHIGAN/STOCK.STG", expect::nascar_example_file());
  std::vector<std::size_t> expected;
  for (const std::string& entry : entries("TRACKS/MICHIGAN")) {
    if (entry == "INDY.STG") expected.insert(expected.end(), {76, 76, 76});
    if (entry == "STOCK.STG") expected.insert(expected.end(), {70, 70, 70});
  }
  // The lengths of the frame lines, in the order they were printed.
  std::vector<std::size_t> printed;
  std::string out = run({"MI", "ALL"}).out;
  for (std::size_t start = 0; start < out.size();) {
    std::size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 &&
        line.find_first_not_of('=', 1) == std::string::npos) {
      printed.push_back(line.size());
    }
    start = end + 1;
  }
  EXPECT_EQ(printed, expected);
}

class LowerCaseTree : public RigprintInstallation {};

TEST_F(LowerCaseTree, GivesTheSameOutputAsUpperCase) {
  // Two installations side by side, one spelled in upper case, one in lower.
  write_file("UPPER/TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
  write_file("UPPER/TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
  write_file("lower/tracks/michigan/michigan.txt", "FNAME Michigan Speedway\n");
  write_file("lower/tracks/michigan/ace.stg", expect::indycar_example_file());

  const std::vector<std::vector<std::string>> forms = {
      {"MI", "ACE"}, {"mi", "ace"}, {"MI", "ALL"}, {"MI"}, {}};
  for (const std::vector<std::string>& args : forms) {
    Result upper = run_in("UPPER", args);
    Result lower = run_in("lower", args);
    EXPECT_EQ(lower.out, upper.out);
    EXPECT_EQ(lower.err, upper.err);
    EXPECT_EQ(lower.status, upper.status);
  }
  EXPECT_EQ(run_in("lower", {"MI", "ACE"}).out,
            expect::host_text(kIndyCarExample));
}

}  // namespace
