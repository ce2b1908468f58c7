// The helpers both hosts share (host_internal.h) whose rules a host's own
// calls show only at moments no test picks: when a change time has
// settled, the order of names in the directory cache, the drive of a path.
// dos_form and command_line are the contract's (host_test.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "host/host_internal.h"

namespace host {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// A stamp without a fraction of a second may come from a file system that
// keeps whole seconds, or two: it settles after 2.1 seconds; any other
// after a tenth.
TEST(HasSettled, AfterTheMarginOfTheStampsGranularity) {
  struct Case {
    nanoseconds changed;
    nanoseconds now;
    bool settled;
  };
  const nanoseconds whole = seconds(1000);
  const nanoseconds fine = seconds(1000) + nanoseconds(1);
  const Case cases[] = {
      {whole, whole + milliseconds(2100) - nanoseconds(1), false},
      {whole, whole + milliseconds(2100), true},
      {fine, fine + milliseconds(100) - nanoseconds(1), false},
      {fine, fine + milliseconds(100), true},
      {whole, whole - seconds(5), false},  // the clock went back
      // No margin can be added: not settled, and no overflow.
      {nanoseconds::max() - nanoseconds(1), nanoseconds::max(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(has_settled(c.changed, c.now), c.settled)
        << c.changed.count() << " at " << c.now.count();
  }
}

// Letters compare as upper case, so that '_' sorts after every letter, and
// bytes as unsigned values, so that those past 127 sort last.
TEST(CompareIgnoringCase, UpperCaseLettersAndUnsignedBytes) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"ace.stg", "ACE.STG", 0},
      {"", "", 0},
      {"ab", "abc", -1},
      {"b", "A", 1},
      {"_", "z", 1},
      {"Z", "_", -1},
      {"\x81", "z", 1},
      {"\xe9"
       "A",
       "\xe9"
       "a",
       0},
      {"A\xe9", "A\x81", 1},
  };
  for (const Case& c : cases) {
    const int order = compare_ignoring_case(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " : " << c.b;
    const int back = compare_ignoring_case(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " : " << c.a;
    EXPECT_EQ(same_ignoring_case(c.a, c.b), c.sign == 0) << c.a << " : " << c.b;
  }
}

TEST(DriveOf, TheDriveAPathNamesOrTheCurrentOne) {
  struct Case {
    const char* path;
    int drive;
  };
  const int current = 2;  // C:
  const Case cases[] = {
      {"D:\\TRACKS", 3},       {"d:ace.stg", 3},      {"A:", 0},
      {"TRACKS\\MI", current}, {"\\TRACKS", current}, {"", current},
      {"\\\\SRV\\SHARE", -1},  {"//srv/share", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drive_of(c.path, current), c.drive) << c.path;
  }
  // A byte other than a letter names no drive A: to Z:.
  for (const char* path : {"1:\\X", "[:\\X", "\xc3:\\X"}) {
    const int drive = drive_of(path, current);
    EXPECT_TRUE(drive < 0 || drive > 25) << path << " " << drive;
  }
}

}  // namespace
}  // namespace host
