// What the Windows host does beyond the contract that host_test.cpp tries on
// both hosts, against real Windows (or Wine) file systems: times from
// FILETIMEs, the hidden attribute, drive selection, ".." at the root of a
// mapped drive, CR LF on standard output, the attributes copy_permissions
// copies, a reader's handle that keeps a file from being removed, and names
// and arguments in the OEM code page.
#include "host/host.h"
#include "host/host_testing.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/file_time.h"
#include "testing/temp_folder.h"
#include "testing/test_folder.h"

namespace {

// A drive letter that the host does not have, counting down from Y:.
char free_drive_letter() {
  DWORD drives = GetLogicalDrives();
  for (char letter = 'Y'; letter > 'C'; --letter) {
    if (!(drives & (1u << (letter - 'A')))) return letter;
  }
  return 0;
}

// A fresh folder made the current directory for one test (InTestFolder),
// holding a.txt ("alpha"), MiXed.Txt, ro.txt (read-only), sub\ and
// sub\b.txt.
class WindowsHost : public InTestFolder {
 protected:
  void SetUp() override {
    InTestFolder::SetUp();
    root_ = folder_.string();
    write_file("a.txt", "alpha");
    write_file("MiXed.Txt", "");
    write_file("ro.txt", "keep");
    write_file("sub/b.txt", "beta");
    ASSERT_TRUE(
        SetFileAttributesA(at("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  }

  // The host path of `relative` below the folder.
  std::string at(const std::string& relative) const {
    return root_ + "\\" + relative;
  }

  std::string root_;  // the folder's host path
};

TEST_F(WindowsHost, SizeAndTimesAreClampedTo32Bits) {
  struct Case {
    long long written;
    std::int32_t seen;
  };
  const Case cases[] = {
      {1000000000LL, 1000000000},  // 2001
      {4102444800LL, INT32_MAX},   // 2100: past the 32-bit range
      {-4102444800LL, INT32_MIN},  // 1840: before it
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(test_support::set_modified_time(folder_ / "a.txt", c.written));
    std::optional<host::Status> st = host::status(at("a.txt"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->modified_time, c.seen) << c.written;
    EXPECT_EQ(st->size, 5);
  }
}

TEST_F(WindowsHost, HiddenIsTheHostsOwnAttributeAndIsKept) {
  // Hidden is the host's own attribute: reported, and kept when the
  // read-only bit changes; the other bits given are not taken.
  ASSERT_TRUE(SetFileAttributesA(
      at("a.txt").c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
  struct Step {
    int given;
    int seen;
    std::uint16_t mode;
  };
  const Step steps[] = {
      {host::kAttrReadOnly,
       host::kAttrArchive | host::kAttrHidden | host::kAttrReadOnly, 0x8100},
      {host::kAttrArchive, host::kAttrArchive | host::kAttrHidden, 0x8180},
      {host::kAttrSystem | host::kAttrReadOnly,
       host::kAttrArchive | host::kAttrHidden | host::kAttrReadOnly, 0x8100},
  };
  for (const Step& step : steps) {
    ASSERT_EQ(host::set_attributes(at("a.txt"), step.given), 0) << step.given;
    EXPECT_EQ(host::attributes(at("a.txt")), step.seen) << step.given;
    EXPECT_EQ(host::status(at("a.txt"))->mode, step.mode) << step.given;
  }

  // A directory takes the bit too, but whether it keeps it is the host's
  // affair (Wine drops it); a directory's mode word never shows it.
  ASSERT_EQ(host::set_attributes(at("sub"), host::kAttrReadOnly), 0);
  EXPECT_EQ(host::status(at("sub"))->mode, 0x4140);
  ASSERT_EQ(host::set_attributes(at("sub"), 0), 0);
}

TEST_F(WindowsHost, OnlyTheHostsDrivesCanBeSelected) {
  // Which drive is current depends on where the tests run (under Wine a
  // Linux folder is on Z:).
  int drive = host::current_drive();
  char absent = free_drive_letter();
  ASSERT_NE(absent, 0);
  for (int number : {absent - 'A', -1, 26}) {
    EXPECT_FALSE(host::select_drive(number)) << number;
    EXPECT_EQ(host::current_drive(), drive);
  }
}

TEST_F(WindowsHost, DotDotStopsAtTheRootOfAMappedDrive) {
  char letter = free_drive_letter();
  ASSERT_NE(letter, 0);
  const std::string drive = std::string(1, letter) + ":";
  int real_drive = host::current_drive();
  host::map_drive(letter, root_);

  ASSERT_TRUE(host::select_drive(letter - 'A'));
  ASSERT_EQ(host::change_directory("sub"), 0);
  EXPECT_EQ(host::current_directory(), drive + "\\sub");
  ASSERT_EQ(host::change_directory("..\\..\\.."), 0);  // stops at the root
  EXPECT_EQ(host::current_directory(), drive + "\\");
  EXPECT_TRUE(host::status(drive + "\\..\\a.txt"));

  std::vector<std::string> names;
  EXPECT_TRUE(host::enumerate(drive + "\\", [&](const std::string& name) {
    names.push_back(name);
    return true;
  }));
  EXPECT_EQ(names.size(), 6u);

  ASSERT_TRUE(host::select_drive(real_drive));
  host::map_drive(letter, "");
}

TEST_F(WindowsHost, CreateOutputRefusesADeviceName) {
  // A device name opens the device in every folder.
  for (const char* path : {"CON", "sub\\AUX", "PRN.TXT"}) {
    EXPECT_FALSE(host::create_binary_output(at(path))) << path;
  }
}

// What stands for the permission bits on Windows: the hidden and system
// attributes, copied; the read-only one is not, the file being written.
TEST_F(WindowsHost, CopyPermissionsGivesTheHiddenAndSystemAttributes) {
  const DWORD kSeen =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
  struct Case {
    DWORD model;
    DWORD copied;
  };
  const Case cases[] = {
      {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
      {FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
      {FILE_ATTRIBUTE_NORMAL, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(SetFileAttributesA(at("a.txt").c_str(), c.model)) << c.model;
    const std::string copy = at("copy" + std::to_string(n++));
    std::unique_ptr<std::ostream> out = host::create_locked_output(copy);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(host::copy_permissions(*out, at("a.txt")).number, 0) << c.model;
    *out << "bytes";
    EXPECT_EQ(host::close_output(std::move(out)), 0) << c.model;
    EXPECT_EQ(GetFileAttributesA(copy.c_str()) & kSeen, c.copied) << c.model;
    EXPECT_EQ(test_support::read_file(copy), "bytes") << c.model;
  }
  ASSERT_TRUE(SetFileAttributesA(at("a.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
}

// A file Windows will not delete while a handle that does not share
// deleting is open, as a reader's of this layer, is kept as one in use.
TEST_F(WindowsHost, AFileBeingReadIsNotRemovedAsAbandoned) {
  std::unique_ptr<std::istream> in = host::open_binary_input(at("a.txt"));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(host::remove_if_abandoned(at("a.txt")), 0);
  in.reset();
  EXPECT_EQ(host::remove_if_abandoned(at("a.txt")), 1);
  EXPECT_EQ(GetFileAttributesA(at("a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Names pass in the OEM code page, as DOS had them. These cases take it to
// be 437, which Wine takes from the locale; they are skipped elsewhere.
class WindowsHostNames : public WindowsHost {
 protected:
  void SetUp() override {
    if (GetOEMCP() != 437) {
      GTEST_SKIP() << "the OEM code page is " << GetOEMCP()
                   << ", not 437 (Wine takes it from the locale: "
                      "LC_ALL=C.UTF-8 gives 437)";
    }
    WindowsHost::SetUp();
  }

  // The names of the folder's entries, as enumerate gives them.
  std::vector<std::string> names() {
    std::vector<std::string> found;
    EXPECT_TRUE(host::enumerate(root_, [&](const std::string& name) {
      found.push_back(name);
      return true;
    }));
    return found;
  }

  // True when the folder holds `name` (UTF-16).
  bool holds(const std::wstring& name) const {
    return GetFileAttributesW((folder_ / name).wstring().c_str()) !=
           INVALID_FILE_ATTRIBUTES;
  }
};

// "ÉTÉ.STG", made through the wide calls, is 90 54 90 in code page 437 in
// every call that gives or takes a name.
TEST_F(WindowsHostNames, AnAccentedNameIsItsOemBytes) {
  test_support::write_file(folder_ / L"\u00c9T\u00c9.STG", "ete");
  const std::string ete = "\x90T\x90";
  std::vector<std::string> found = names();
  EXPECT_EQ(std::count(found.begin(), found.end(), ete + ".STG"), 1);

  EXPECT_EQ(host::status(at(ete + ".STG"))->size, 3);
  std::unique_ptr<std::istream> in = host::open_binary_input(at(ete + ".STG"));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), "ete");
  in.reset();
  EXPECT_EQ(host::stored_name(at(ete + ".STG")), ete + ".STG");

  ASSERT_EQ(host::rename_file(at(ete + ".STG"), at(ete + ".BAK")).number, 0);
  EXPECT_TRUE(holds(L"\u00c9T\u00c9.BAK"));
  EXPECT_FALSE(holds(L"\u00c9T\u00c9.STG"));
  ASSERT_EQ(host::remove_file(at(ete + ".BAK")), 0);
  EXPECT_FALSE(holds(L"\u00c9T\u00c9.BAK"));

  // A folder, made, entered and given back as the current directory.
  ASSERT_EQ(host::make_directory(at(ete)), 0);
  EXPECT_TRUE(holds(L"\u00c9T\u00c9"));
  ASSERT_EQ(host::change_directory(at(ete)), 0);
  std::optional<std::string> current = host::current_directory();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->substr(current->rfind('\\')), "\\" + ete);
}

// A character code page 437 lacks (Õ) is '?' in the name given, which
// names nothing, not the look-alike O, which would name another file.
TEST_F(WindowsHostNames, ACharacterTheCodePageLacksIsAQuestionMark) {
  test_support::write_file(folder_ / L"\u00d5X.STG", "tilde");
  write_file("OX.STG", "plain");
  std::vector<std::string> found = names();
  EXPECT_EQ(std::count(found.begin(), found.end(), "?X.STG"), 1);
  EXPECT_EQ(std::count(found.begin(), found.end(), "OX.STG"), 1);
  EXPECT_FALSE(host::status(at("?X.STG")));
  EXPECT_EQ(test_support::read_file(folder_ / "OX.STG"), "plain");
}

// Arguments not the process's own are read as ANSI text (1252 here): É,
// C9 there, is 90 in code page 437, as the names from the disk are.
TEST_F(WindowsHostNames, ArgumentsAreInTheOemCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is not 1252";
  char program[] = "rigprint";
  char name[] = "mi/\xc9T\xc9";
  char* argv[] = {program, name, nullptr};
  EXPECT_EQ(host::arguments(2, argv),
            (std::vector<std::string>{"mi\\\x90T\x90"}));
}

// What `write` puts on standard output, caught in a fresh text-mode file
// that stands in for file descriptor 1 during the call.
std::string standard_output_of(void (*write)()) {
  const test_support::TempFolder temp;
  const std::string path = (temp.path() / "stdout.txt").string();
  std::cout.flush();
  std::fflush(stdout);
  int saved = _dup(1);
  int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT,
                 _S_IREAD | _S_IWRITE);
  EXPECT_GE(fd, 0) << path;
  if (fd >= 0) {
    _dup2(fd, 1);
    _close(fd);
    write();
    std::fflush(stdout);
    _dup2(saved, 1);
  }
  _close(saved);
  return test_support::read_file(path);
}

TEST(WindowsHostStreams, StandardOutputWritesCrLfAsOnDos) {
  // Text-mode standard output turns each line feed into CR LF on Windows, as
  // it did on DOS; the layer keeps that mode.
  host::setup_standard_streams();
  EXPECT_EQ(standard_output_of([] { std::cout << "one\ntwo\n"
                                              << std::flush; }),
            "one\r\ntwo\r\n");
}

TEST(WindowsHostStreams, BinaryStandardOutputWritesBytesAsGiven) {
  EXPECT_EQ(standard_output_of([] {
              host::binary_standard_output();
              std::cout << "one\ntwo\r\n" << std::flush;
            }),
            "one\ntwo\r\n");
}

}  // namespace
