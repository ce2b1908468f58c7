#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <windows.h>
#endif

#include "pathlib/file.h"
#include "pathlib/operations_testing.h"

namespace pathlib {

namespace {

class FileOperationsTest : public OperationsTest {
 protected:
  // A writable file, a read-only one and a directory.
  void SetUp() override {
    OperationsTest::SetUp();
    write_file("RW.STG", "old bytes");
    write_file("RO.STG", "kept bytes");
    make_read_only("RO.STG");
    std::filesystem::create_directory(folder_ / "SUB");
  }

  struct Case {
    std::string path;
    int result;
  };
};

TEST_F(FileOperationsTest, CreateMakesAnEmptyFileWhereItCan) {
  const Case cases[] = {
      {dos("RW.STG"), 1},             // emptied
      {dos("RO.STG"), 0},             // left as it is
      {dos("NEW/LEVEL/ACE.STG"), 1},  // levels and file created
      {dos("SUB"), 0},                // a directory
      {"Q:\\ACE.STG", 0},             // no such drive
  };
  for (const Case& c : cases) {
    File f(c.path);
    EXPECT_EQ(f.create(), c.result) << c.path;
  }
  test_support::Tree expected = {
      {"RW.STG", ""},         {"RO.STG", "kept bytes"},  {"NEW", "<dir>"},
      {"NEW/LEVEL", "<dir>"}, {"NEW/LEVEL/ACE.STG", ""}, {"SUB", "<dir>"},
  };
  EXPECT_EQ(tree(), expected);
  EXPECT_EQ(File(dos("NEW/LEVEL/ACE.STG")).test(0x180), 1);  // not read-only
}

TEST_F(FileOperationsTest, RemoveDeletesOnlyAWritableFile) {
  const Case cases[] = {
      {dos("rw.stg"), 1}, {dos("RO.STG"), 0}, {dos("MISSING.STG"), 0},
      {dos("SUB"), 0},    {dos("NUL"), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File(c.path).remove(), c.result) << c.path;
  }
  test_support::Tree expected = {{"RO.STG", "kept bytes"}, {"SUB", "<dir>"}};
  EXPECT_EQ(tree(), expected);
}

TEST_F(FileOperationsTest, SetAttributesReturnsTheOldWord) {
  File f(dos("RW.STG"));
  EXPECT_EQ(f.attributes(), 0x20);
  EXPECT_EQ(File(dos("RO.STG")).attributes(), 0x21);
  EXPECT_EQ(File(dos("SUB")).attributes(), 0x10);

  EXPECT_EQ(f.set_attributes(0x21), 0x20);
  EXPECT_EQ(f.attributes(), 0x21);
  EXPECT_EQ(f.test(0x180), 0);
  EXPECT_EQ(f.remove(), 0);
  EXPECT_EQ(f.set_attributes(0x20), 0x21);
  EXPECT_EQ(f.attributes(), 0x20);
  EXPECT_EQ(f.test(0x180), 1);

  File missing(dos("MISSING.STG"));
  EXPECT_EQ(missing.attributes(), 0);
  EXPECT_EQ(missing.set_attributes(0x01), 0);
  EXPECT_EQ(missing.test(0), 0);  // setting created nothing
}

TEST_F(FileOperationsTest, SizeAndTimesComeFromTheStatus) {
  write_file("ACE.STG", std::string(1000, 'x'));
  File f(dos("ACE.STG"));
  EXPECT_EQ(f.size(), 1000);
#ifndef _WIN32
  // Distinct access and modification times, so a mixed-up field shows.
  const struct timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "ACE.STG", times, 0), 0);
  EXPECT_EQ(f.accessed_time(), 1000000000);
  EXPECT_EQ(f.modified_time(), 1100000000);
  const std::int32_t now = static_cast<std::int32_t>(std::time(nullptr));
  EXPECT_GE(f.changed_time(), now - 60);
  EXPECT_LE(f.changed_time(), now + 60);
#else
  // Distinct access and modification times, so a mixed-up field shows.
  // Windows keeps no change time: the host gives the creation time, as the
  // C runtime's stat does, which Wine takes from the Linux times. The access
  // time is read first: under Wine a status reads the file's first bytes
  // (the host layer says why), which Linux records as an access.
  auto filetime = [](long long seconds) {
    ULARGE_INTEGER ticks;
    ticks.QuadPart = seconds * 10000000ULL + 116444736000000000ULL;
    FILETIME time = {ticks.LowPart, ticks.HighPart};
    return time;
  };
  const FILETIME accessed = filetime(1000000000);
  const FILETIME modified = filetime(1100000000);
  HANDLE h = CreateFileA("ACE.STG", FILE_WRITE_ATTRIBUTES, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SetFileTime(h, nullptr, &accessed, &modified));
  CloseHandle(h);
  EXPECT_EQ(f.accessed_time(), 1000000000);
  EXPECT_EQ(f.modified_time(), 1100000000);
  EXPECT_NE(f.changed_time(), 0);
#endif

  File missing(dos("MISSING.STG"));
  EXPECT_EQ(missing.size(), 0);
  EXPECT_EQ(missing.changed_time(), 0);
  EXPECT_EQ(missing.modified_time(), 0);
  EXPECT_EQ(missing.accessed_time(), 0);
}

}  // namespace

}  // namespace pathlib
