// The track and setup listings as the built program prints them, and the
// long names it reads from description files.
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"
#include "testing/text_lines.h"

namespace {

using expect::kBanner;
using expect::kHint;

class Listings : public RigprintInstallation {};

TEST_F(Listings, TrackListingShowsTracksWithALongName) {
  write_file("TRACKS/MICHIGAN/MICHIGAN.TXT",
             "FNAME Michigan International Speedway\n");
  write_file("TRACKS/ATLANTA/ATLANTA.TXT", "FNAME Atlanta Motor Speedway\r\n");
  write_file("TRACKS/nazareth/nazareth.txt", "FNAME Nazareth Speedway\n");
  write_file("TRACKS/BLANK/BLANK.TXT", "FNAME\n");
  write_file("TRACKS/SAME/SAME.TXT", "FNAME SAME\n");
  write_file("TRACKS/NOTES/RACE.STG", expect::indycar_example_file());
  write_file("TRACKS/POCONO.TXT", "FNAME Pocono Raceway\n");

  // The line each entry gives; entries not named here give none.
  const std::map<std::string, std::string> listed = {
      {"MICHIGAN", "MICHIGAN        Michigan International Speedway"},
      {"ATLANTA", "ATLANTA         Atlanta Motor Speedway"},
      {"nazareth", "NAZARETH        Nazareth Speedway"},
      {"BLANK", "BLANK           "},  // an empty long name is still shown
  };
  std::vector<std::string> lines;
  for (const std::string& entry : entries("TRACKS")) {
    auto line = listed.find(entry);
    if (line != listed.end()) lines.push_back(line->second);
  }
  ASSERT_EQ(lines.size(), listed.size());
  expect_run(run({}), "", kBanner + kHint + expect::track_listing(lines), 0);
}

TEST_F(Listings, TrackListingIsEmptyWithoutTracks) {
  expect_run(run({}), "", kBanner + kHint + expect::track_listing({}), 0);
}

TEST_F(Listings, LongNameFromTheDescriptionFile) {
  struct Case {
    const char* name;
    const char* description;
    const char* title;  // null: the track is not listed
  };
  const Case cases[] = {
      {"plain", "FNAME Michigan International Speedway\n",
       "Michigan International Speedway"},
      {"indented, trailing blanks",
       "   \t FNAME   Michigan International Speedway   \n",
       "Michigan International Speedway"},
      {"FNAME alone", "FNAME\n", ""},
      {"a tab is no separator", "FNAME\tMichigan Speedway\n", "Speedway"},
      {"lower case key", "fname Michigan Speedway\n", nullptr},
      {"CR LF line ends",
       "TRACK MICHIGAN\r\nLENGTH 2.0\r\n"
       "FNAME Michigan Speedway\r\n",
       "Michigan Speedway"},
      {"empty lines and other keys first", "\n\nLENGTH 2.0\n\nFNAME Michigan\n",
       "Michigan"},
      {"first of two", "FNAME First Name\nFNAME Second Name\n", "First Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", c.description);
    std::vector<std::string> lines;
    if (c.title) lines.push_back(std::string("MICHIGAN        ") + c.title);
    expect_run(run({}), "", kBanner + kHint + expect::track_listing(lines), 0);
  }
}

TEST_F(Listings, SetupListingShowsTheSetupsFourToALine) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::size_t> line_lengths;  // of the lines after the rule
  };
  const Case cases[] = {
      {"no setups", {"ACE.BAK"}, {}},
      {"one", {"ACE.STG"}, {16}},
      {"four on one line", {"A.STG", "B.STG", "C.STG", "D.STG"}, {64}},
      {"five, among other files",
       {"ACE.STG", "B.STG", "C.STG", "D.STG", "qual.stg", "ACE.BAK", "NOTES"},
       {64, 16}},
      {"a name longer than 16 columns", {"QUALIFYING_RUN_1.STG"}, {20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // MICHIGAN.TXT is in the folder too, and is no setup.
    std::filesystem::remove_all(folder_ / "TRACKS");
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
    for (const std::string& file : c.files) {
      write_file("TRACKS/MICHIGAN/" + file, "");
    }
    std::vector<std::string> setups;
    for (std::string entry : entries("TRACKS/MICHIGAN")) {
      for (char& ch : entry) ch = static_cast<char>(std::toupper(ch));
      if (entry.find(".STG") != std::string::npos) setups.push_back(entry);
    }
    const std::string listing =
        expect::setup_listing("Michigan Speedway", setups);
    expect_run(run({"mi"}), "", kBanner + listing, 0);

    std::vector<std::string> lines = test_support::split_lines(listing);
    std::vector<std::size_t> lengths;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      lengths.push_back(lines[i].size());
    }
    EXPECT_EQ(lengths, c.line_lengths);
  }
}

#ifdef _WIN32
// On Windows a name comes in the OEM code page, and rigprint shows its bytes
// as DOS did: "ÉTÉ.STG" as 90 54 90 in code page 437, which a console in
// that code page shows as ÉTÉ; typed with the accents, it names the file.
TEST_F(Listings, ANameShowsInTheOemCodePage) {
  const std::string reason = expect::without_code_page_437();
  if (!reason.empty()) GTEST_SKIP() << reason;
  write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
  test_support::write_file(
      folder_ / "TRACKS" / "MICHIGAN" / L"\u00c9T\u00c9.STG",
      expect::indycar_example_file());
  expect_run(
      run({"mi"}), "",
      kBanner + expect::setup_listing("Michigan Speedway", {"\x90T\x90.STG"}),
      0);
  expect_run(
      run({"mi", "\xc3\x89T\xc3\x89"}),
      expect::with_header(expect::kIndyCarExample,
                          "IndyCar \x90T\x90 Setup for Michigan Speedway"),
      kBanner, 0);
}
#endif

}  // namespace
