#include "report/setup_file.h"

#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "report/report_testing.h"
#include "testing/test_folder.h"

namespace report {
namespace {

const std::string kIndyCarFile(124, '\0');
const std::string kNascarFile(128, '\0');

class PrintSetup : public InTestFolder {
 protected:
  // The header line of the report printed, or "(not opened)".
  static std::string header(const std::string& track,
                            const std::string& setup) {
    std::ostringstream out;
    if (!print_setup(out, track, setup)) {
      EXPECT_EQ(out.str(), "");
      return "(not opened)";
    }
    return testing::split_lines(out.str()).at(1);
  }
};

TEST_F(PrintSetup, ComposesThePathFromTrackAndSetup) {
  write_file("ACE.STG", kIndyCarFile);
  write_file("RACE.STG.STG", kIndyCarFile);
  write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
  write_file("TRACKS/MICHIGAN/FAST.STG", kNascarFile);
  write_file("TRACKS/OLD.STG/ACE", kIndyCarFile);

  struct Case {
    const char* track;
    const char* setup;
    const char* expected;
  };
  const Case cases[] = {
      {"", "ACE", " IndyCar ACE Setup"},
      {"", "ACE.STG", " IndyCar ACE.STG Setup"},
      // The extension test is case-sensitive: ace.stg becomes ace.stg.STG.
      {"", "ace.stg", "(not opened)"},
      {"", "race.stg", " IndyCar race.stg Setup"},
      {"MICHIGAN", "FAST", " NASCAR FAST Setup for Michigan Speedway"},
      {"MICHIGAN", "ACE", "(not opened)"},
      // ".STG" in the track's name is enough: nothing is appended.
      {"OLD.STG", "ACE", " IndyCar ACE Setup for OLD.STG"},
      {"", "MISSING", "(not opened)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(header(c.track, c.setup), c.expected)
        << c.track << " " << c.setup;
  }
}

TEST_F(PrintSetup, CannotOpenADirectory) {
  std::filesystem::create_directories("ACE.STG");
  EXPECT_EQ(header("", "ACE"), "(not opened)");
}

// Reading the first page of the process's own memory file fails with an I/O
// error: a report from it would show bytes that were never read.
TEST_F(PrintSetup, ReadErrorCountsAsNotOpened) {
#ifdef _WIN32
  // Windows has no file whose reads fail; Wine has one on drive Z:, but no
  // link to it can be made there. The Windows host's own tests read it.
  GTEST_SKIP() << "needs a symbolic link to a POSIX memory file";
#endif
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP();
  std::filesystem::create_symlink("/proc/self/mem", "MEM.STG");
  EXPECT_EQ(header("", "MEM"), "(not opened)");
}

TEST_F(PrintSetup, SetsTheSeparatorForEachFile) {
  write_file("INDY.STG", kIndyCarFile);
  write_file("STOCK.STG", kNascarFile);
  const std::string indycar(75, '=');
  const std::string nascar(69, '=');

  std::ostringstream out;
  ASSERT_TRUE(print_setup(out, "", "INDY"));
  EXPECT_EQ(separator_line, indycar);
  ASSERT_TRUE(print_setup(out, "", "STOCK"));
  EXPECT_EQ(separator_line, nascar);
  EXPECT_FALSE(print_setup(out, "", "MISSING"));
  EXPECT_EQ(separator_line, nascar);

  std::vector<std::string> lines = testing::split_lines(out.str());
  ASSERT_EQ(lines.size(), 2u * 16u);
  for (std::size_t i : {0u, 2u, 15u}) EXPECT_EQ(lines[i], " " + indycar);
  for (std::size_t i : {16u, 18u, 31u}) EXPECT_EQ(lines[i], " " + nascar);
}

TEST_F(PrintSetup, FlushesAfterEveryLine) {
  write_file("ACE.STG", kIndyCarFile);
  testing::FlushRecorder recorder;
  std::ostream out(&recorder);
  ASSERT_TRUE(print_setup(out, "", "ACE"));
  EXPECT_EQ(recorder.flushes, testing::line_ends(recorder.str()));
  EXPECT_EQ(recorder.flushes.size(), 16u);
}

TEST_F(PrintSetup, FrameIgnoresTheFormatLeftOnTheStream) {
  write_file("ACE.STG", kIndyCarFile);
  std::ostringstream fresh;
  ASSERT_TRUE(print_setup(fresh, "", "ACE"));

  std::ostringstream used;
  used << std::setfill('*') << std::right << std::setw(40);
  ASSERT_TRUE(print_setup(used, "", "ACE"));
  EXPECT_EQ(used.str(), fresh.str());
}

}  // namespace
}  // namespace report
