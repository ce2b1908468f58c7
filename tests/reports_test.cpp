// The reports as the built program prints them: the two example setups,
// the choice of simulation by file length, the ALL form, and a tree whose
// names are in lower case.
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"

namespace {

using report::SimKind;

class Reports : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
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
  const std::string bytes = expect::nascar_example_file();
  const std::string aa(4, '\xAA');
  struct Case {
    const char* name;
    std::string file;
    SimKind kind;
  };
  const Case cases[] = {
      {"EMPTY", "", SimKind::IndyCar},
      {"L124", bytes.substr(0, 124), SimKind::IndyCar},
      {"L125AA", bytes.substr(0, 124) + aa.substr(0, 1), SimKind::IndyCar},
      {"L125", bytes.substr(0, 124) + "\x01", SimKind::Nascar},
      {"L126AA", bytes.substr(0, 124) + aa.substr(0, 2), SimKind::IndyCar},
      {"L126", bytes.substr(0, 124) + std::string("\xAA\x00", 2),
       SimKind::Nascar},
      {"L127AA", bytes.substr(0, 124) + aa.substr(0, 3), SimKind::IndyCar},
      {"L127", bytes.substr(0, 124) + std::string("\x00\xAA\xAA", 3),
       SimKind::Nascar},
      {"L128", bytes, SimKind::Nascar},
      {"L128AA", bytes.substr(0, 124) + aa, SimKind::IndyCar},
      {"L200", bytes + std::string(72, '\xAA'), SimKind::Nascar},
      {"L200AA", bytes.substr(0, 124) + aa + std::string(72, '\x11'),
       SimKind::IndyCar},
  };
  for (const Case& c : cases) {
    write_file(std::string("TRACKS/MICHIGAN/") + c.name + ".STG", c.file);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* kind = c.kind == SimKind::IndyCar ? "IndyCar " : "NASCAR ";
    expect_run(
        run({"MI", c.name}),
        expect::framed(
            c.kind, kind + std::string(c.name) + " Setup for Michigan Speedway",
            expect::body_of(c.kind, c.file)),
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
      {"INDY.STG", expect::kIndyCarExample,
       "IndyCar INDY Setup for Michigan Speedway"},
      {"STOCK.STG", expect::kNascarExample,
       "NASCAR STOCK Setup for Michigan Speedway"},
      {"qual.stg", expect::kIndyCarExample,
       "IndyCar QUAL Setup for Michigan Speedway"},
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

class LowerCaseTree : public Installation {};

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
            expect::host_text(expect::kIndyCarExample));
}

}  // namespace
