// Tests of the Windows host layer against real Windows (or Wine) file
// systems: the mode word from type and attributes, NUL, enumeration, DOS text
// input, rename that never replaces, attributes, drives mapped for tests and
// CR LF on standard output.
#include "host/host.h"
#include "host/host_testing.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string read_all(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Deletes a fixture tree, read-only entries included.
void delete_tree(const std::string& dir) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        delete_tree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

// A drive letter that the host does not have, counting down from Y:.
char free_drive_letter() {
  DWORD drives = GetLogicalDrives();
  for (char letter = 'Y'; letter > 'C'; --letter) {
    if (!(drives & (1u << (letter - 'A')))) return letter;
  }
  return 0;
}

std::string full_path_of(const std::string& path) {
  char buffer[MAX_PATH];
  DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  return std::string(buffer, length);
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && _stricmp(a.c_str(), b.c_str()) == 0;
}

// A fresh folder below the host's temporary folder, holding
//   a.txt ("alpha"), MiXed.Txt, ro.txt (read-only), sub\ and sub\b.txt.
class WindowsHost : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    root_ = full_path_of(std::string(temp) + "rigprint-host-" +
                         std::to_string(GetCurrentProcessId()));
    delete_tree(root_);
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(at("sub").c_str(), nullptr));
    write_file(at("a.txt"), "alpha");
    write_file(at("MiXed.Txt"), "");
    write_file(at("ro.txt"), "keep");
    write_file(at("sub\\b.txt"), "beta");
    ASSERT_TRUE(
        SetFileAttributesA(at("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  }

  void TearDown() override { delete_tree(root_); }

  std::string at(const std::string& relative) const {
    return root_ + "\\" + relative;
  }

  std::string root_;
};

TEST_F(WindowsHost, ModeWordComesFromTypeAndReadOnlyAttribute) {
  struct Case {
    const char* path;
    std::optional<std::uint16_t> mode;
  };
  const Case cases[] = {
      {"a.txt", 0x8180},
      {"A.TXT", 0x8180},  // the host's own lookup ignores case
      {"ro.txt", 0x8100},
      {"sub", 0x4140},
      {"sub\\", 0x4140},
      {"sub\\NUL", 0x2180},  // the null device in an existing directory
      {"sub\\nul", 0x2180},
      {"NUL", 0x2180},
      {"missing\\NUL", std::nullopt},  // but not in a missing one
      {"a.txt\\", std::nullopt},       // a trailing separator names a directory
      {"missing.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<host::Status> st = host::status(at(c.path));
    ASSERT_EQ(st.has_value(), c.mode.has_value()) << c.path;
    if (st) {
      EXPECT_EQ(st->mode, *c.mode) << c.path;
    }
  }
}

TEST_F(WindowsHost, SizeAndTimesAreClampedTo32Bits) {
  // Seconds since 1970 as a FILETIME (100 ns units since 1601).
  auto filetime = [](long long seconds) {
    unsigned long long ticks = static_cast<unsigned long long>(
        seconds * 10000000LL + 116444736000000000LL);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
  };
  auto set_write_time = [&](long long seconds) {
    HANDLE h = CreateFileA(at("a.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME time = filetime(seconds);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &time));
    CloseHandle(h);
  };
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
    set_write_time(c.written);
    std::optional<host::Status> st = host::status(at("a.txt"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->modified_time, c.seen) << c.written;
    EXPECT_EQ(st->size, 5);
  }
}

TEST_F(WindowsHost, EnumerationListsEveryEntryWithDotAndDotDot) {
  // The order is the file system's own (NTFS and Wine deliver names sorted),
  // so only the names are compared here; they come exactly as stored.
  std::map<std::string, int> seen;
  EXPECT_TRUE(host::enumerate(root_, [&](const std::string& name) {
    ++seen[name];
    return true;
  }));
  std::map<std::string, int> expected = {{".", 1},      {"..", 1},
                                         {"a.txt", 1},  {"MiXed.Txt", 1},
                                         {"ro.txt", 1}, {"sub", 1}};
  EXPECT_EQ(seen, expected);

  int visits = 0;
  EXPECT_TRUE(host::enumerate(root_ + "\\", [&](const std::string&) {
    ++visits;
    return false;
  }));
  EXPECT_EQ(visits, 1);

  for (const char* path : {"a.txt", "missing", "sub\\NUL"}) {
    visits = 0;
    EXPECT_FALSE(host::enumerate(at(path), [&](const std::string&) {
      ++visits;
      return true;
    })) << path;
    EXPECT_EQ(visits, 0) << path;
  }
}

TEST_F(WindowsHost, InputOpensFilesAndDevicesTextModeAsOnDos) {
  write_file(at("t.txt"),
             "one\r\ntwo\r\n\x1a"
             "after");
  auto binary = host::open_binary_input(at("t.txt"));
  ASSERT_TRUE(binary);
  EXPECT_EQ(read_all(*binary),
            "one\r\ntwo\r\n\x1a"
            "after");
  auto text = host::open_text_input(at("t.txt"));
  ASSERT_TRUE(text);
  EXPECT_EQ(read_all(*text), "one\ntwo\n");

  auto device = host::open_binary_input(at("sub\\NUL"));
  ASSERT_TRUE(device);
  EXPECT_EQ(read_all(*device), "");

  // Text input is for regular files only; neither kind opens a directory.
  EXPECT_FALSE(host::open_text_input(at("sub\\NUL")));
  for (const char* path : {"sub", "missing.txt", "missing\\NUL"}) {
    EXPECT_FALSE(host::open_binary_input(at(path))) << path;
    EXPECT_FALSE(host::open_text_input(at(path))) << path;
  }

  // Binary input can be positioned; a read of 128 bytes may be short.
  binary = host::open_binary_input(at("t.txt"));
  ASSERT_TRUE(binary);
  char buffer[128];
  binary->read(buffer, sizeof buffer);
  EXPECT_EQ(binary->gcount(), 16);
  binary->clear();
  binary->seekg(0, std::ios::end);
  EXPECT_EQ(binary->tellg(), 16);
  binary->seekg(5);
  EXPECT_EQ(read_all(*binary),
            "two\r\n\x1a"
            "after");

  // A text longer than one read of the file, a CR LF at every read's edge.
  std::string lines, expected;
  for (int i = 0; i < 3000; ++i) {
    lines += "ab\r\n";
    expected += "ab\n";
  }
  write_file(at("long.txt"), lines);
  text = host::open_text_input(at("long.txt"));
  ASSERT_TRUE(text);
  EXPECT_EQ(read_all(*text), expected);
}

// A read that fails is not the end of the file: the stream goes bad, so a
// copy cannot take a cut-short file for a whole one. Windows has no file
// whose reads fail on demand; under Wine, drive Z: is the Linux root, and
// reading the first page of this process's memory file there fails.
TEST_F(WindowsHost, ReadErrorSetsTheBadBitInsteadOfEndOfFile) {
  if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") ==
      nullptr) {
    GTEST_SKIP() << "needs Wine: no file on Windows fails to be read";
  }
  auto binary = host::open_binary_input("Z:\\proc\\self\\mem");
  ASSERT_TRUE(binary);
  char buffer[16];
  binary->read(buffer, sizeof buffer);
  EXPECT_TRUE(binary->bad());
  EXPECT_EQ(binary->gcount(), 0);

  auto text = host::open_text_input("Z:\\proc\\self\\mem");
  ASSERT_TRUE(text);
  char c;
  EXPECT_FALSE(text->get(c));
  EXPECT_TRUE(text->bad());
}

TEST_F(WindowsHost, OutputTruncatesOrAppendsAndRefusesReadOnlyFiles) {
  {
    auto out = host::open_binary_output(at("a.txt"), true);
    ASSERT_TRUE(out);
    *out << "\nbet";
  }
  EXPECT_EQ(read_file(at("a.txt")), "alpha\nbet");  // binary: no CR added
  {
    auto out = host::open_binary_output(at("a.txt"), false);
    ASSERT_TRUE(out);
    *out << "x";
  }
  EXPECT_EQ(read_file(at("a.txt")), "x");
  {
    auto out = host::open_binary_output(at("new.txt"), false);
    ASSERT_TRUE(out);
  }
  std::optional<host::Status> st = host::status(at("new.txt"));
  ASSERT_TRUE(st);
  EXPECT_EQ(st->mode, 0x8180);

  EXPECT_FALSE(host::open_binary_output(at("ro.txt"), false));
  EXPECT_FALSE(host::open_binary_output(at("ro.txt"), true));
  EXPECT_EQ(read_file(at("ro.txt")), "keep");
}

TEST_F(WindowsHost, RenameNeverReplacesAndStaysOnItsDrive) {
  EXPECT_EQ(host::rename_file(at("a.txt"), at("sub\\moved.txt")), 0);
  EXPECT_FALSE(host::status(at("a.txt")));
  EXPECT_EQ(read_file(at("sub\\moved.txt")), "alpha");

  host::set_error_number(0);
  EXPECT_EQ(host::rename_file(at("sub\\moved.txt"), at("sub\\b.txt")), -1);
  EXPECT_EQ(host::error_number(), EEXIST);
  EXPECT_EQ(read_file(at("sub\\moved.txt")), "alpha");
  EXPECT_EQ(read_file(at("sub\\b.txt")), "beta");

  host::set_error_number(0);
  EXPECT_EQ(host::rename_file(at("missing.txt"), at("x.txt")), -1);
  EXPECT_EQ(host::error_number(), ENOENT);

  // The same folder seen through another drive letter is another drive.
  char letter = free_drive_letter();
  ASSERT_NE(letter, 0);
  host::map_drive(letter, root_);
  std::string other = std::string(1, letter) + ":\\x.txt";
  host::set_error_number(0);
  EXPECT_EQ(host::rename_file(at("sub\\b.txt"), other), -1);
  EXPECT_EQ(host::error_number(), EXDEV);
  EXPECT_EQ(read_file(at("sub\\b.txt")), "beta");
  EXPECT_FALSE(host::status(at("x.txt")));
  host::map_drive(letter, "");
}

TEST_F(WindowsHost, AttributeWordIsNativeAndOnlyReadOnlyCanBeSet) {
  EXPECT_EQ(host::attributes(at("a.txt")), host::kAttrArchive);
  EXPECT_EQ(host::attributes(at("ro.txt")),
            host::kAttrArchive | host::kAttrReadOnly);
  EXPECT_TRUE(host::attributes(at("sub")) & host::kAttrDirectory);
  EXPECT_EQ(host::attributes(at("missing.txt")), 0);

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

  host::set_error_number(0);
  EXPECT_EQ(host::set_attributes(at("missing.txt"), host::kAttrArchive), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
  EXPECT_EQ(host::set_attributes(at("sub\\NUL"), host::kAttrReadOnly), -1);
}

TEST_F(WindowsHost, SameFileLooksPastTheSpelling) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"a.txt", "A.TXT", true},        {"a.txt", "sub\\..\\a.txt", true},
      {"sub", "SUB\\", true},          {"a.txt", "ro.txt", false},
      {"a.txt", "missing.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::same_file(at(c.a), at(c.b)), c.same) << c.a << " " << c.b;
  }
}

TEST_F(WindowsHost, DeletesOnlyWritableRegularFiles) {
  struct Case {
    const char* path;
    int error;  // 0: deleted
  };
  const Case cases[] = {
      {"a.txt", 0},         {"ro.txt", EACCES},      {"sub", EACCES},
      {"sub\\NUL", EACCES}, {"missing.txt", ENOENT},
  };
  for (const Case& c : cases) {
    host::set_error_number(0);
    EXPECT_EQ(host::remove_file(at(c.path)), c.error == 0 ? 0 : -1) << c.path;
    EXPECT_EQ(host::error_number(), c.error) << c.path;
  }
  EXPECT_FALSE(host::status(at("a.txt")));
  EXPECT_EQ(read_file(at("ro.txt")), "keep");
  EXPECT_TRUE(host::status(at("sub")));
}

TEST_F(WindowsHost, MakesDirectoriesButNoneTwice) {
  EXPECT_EQ(host::make_directory(at("sub\\new")), 0);
  EXPECT_EQ(host::status(at("sub\\new"))->mode, 0x4140);
  host::set_error_number(0);
  EXPECT_EQ(host::make_directory(at("sub")), -1);
  EXPECT_EQ(host::error_number(), EEXIST);
  host::set_error_number(0);
  EXPECT_EQ(host::make_directory(at("missing\\new")), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
}

TEST_F(WindowsHost, CurrentDriveAndDirectoryAreTheHostsOwn) {
  // Which drive is current depends on where the tests run (under Wine a
  // Linux folder is on Z:); the drive and the directory text agree.
  int drive = host::current_drive();
  std::optional<std::string> cwd = host::current_directory();
  ASSERT_TRUE(cwd);
  const std::string start = *cwd;
  ASSERT_GE(cwd->size(), 3u);
  EXPECT_EQ((*cwd)[0], 'A' + drive);
  EXPECT_EQ(cwd->substr(1, 2), ":\\");

  char absent = free_drive_letter();
  ASSERT_NE(absent, 0);
  for (int number : {absent - 'A', -1, 26}) {
    EXPECT_FALSE(host::select_drive(number)) << number;
    EXPECT_EQ(host::current_drive(), drive);
  }

  ASSERT_EQ(host::change_directory(at("sub")), 0);
  cwd = host::current_directory();
  ASSERT_TRUE(cwd);
  EXPECT_TRUE(same_ignoring_case(*cwd, at("sub"))) << *cwd;
  EXPECT_TRUE(host::status("b.txt"));
  EXPECT_TRUE(host::status(""));  // the empty path: the current directory
  host::set_error_number(0);
  EXPECT_EQ(host::change_directory(at("missing")), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
  ASSERT_EQ(host::change_directory(start), 0);  // so the fixture can go
}

TEST_F(WindowsHost, MappedDriveBehavesLikeADriveOfItsOwn) {
  char letter = free_drive_letter();
  ASSERT_NE(letter, 0);
  const std::string drive = std::string(1, letter) + ":";
  int real_drive = host::current_drive();
  host::map_drive(static_cast<char>(letter - 'A' + 'a'), root_);  // either case

  ASSERT_TRUE(host::select_drive(letter - 'A'));
  EXPECT_EQ(host::current_drive(), letter - 'A');
  EXPECT_EQ(host::current_directory(), drive + "\\");
  EXPECT_EQ(host::status("a.txt")->mode, 0x8180);
  EXPECT_EQ(host::status("\\sub")->mode, 0x4140);
  EXPECT_EQ(host::status("sub\\NUL")->mode, 0x2180);

  ASSERT_EQ(host::change_directory("sub"), 0);
  EXPECT_EQ(host::current_directory(), drive + "\\sub");
  EXPECT_EQ(read_all(*host::open_binary_input("b.txt")), "beta");
  EXPECT_TRUE(host::status("..\\a.txt"));
  ASSERT_EQ(host::change_directory("..\\..\\.."), 0);  // stops at the root
  EXPECT_EQ(host::current_directory(), drive + "\\");
  EXPECT_TRUE(host::status(drive + "\\..\\a.txt"));
  EXPECT_EQ(host::change_directory(drive + "\\missing"), -1);
  ASSERT_EQ(host::change_directory(drive + "\\sub"), 0);

  std::vector<std::string> names;
  EXPECT_TRUE(host::enumerate(drive + "\\", [&](const std::string& name) {
    names.push_back(name);
    return true;
  }));
  EXPECT_EQ(names.size(), 6u);

  // Back on the real drive, the mapped one keeps its current directory.
  ASSERT_TRUE(host::select_drive(real_drive));
  EXPECT_EQ(host::current_drive(), real_drive);
  EXPECT_EQ((*host::current_directory())[0], 'A' + real_drive);
  EXPECT_EQ(read_all(*host::open_binary_input(drive + "b.txt")), "beta");

  host::map_drive(letter, "");
  EXPECT_FALSE(host::status(drive + "\\a.txt"));
  EXPECT_FALSE(host::select_drive(letter - 'A'));
}

TEST(WindowsHostStreams, StandardOutputWritesCrLfAsOnDos) {
  // Text-mode standard output turns each line feed into CR LF on Windows, as
  // it did on DOS; the layer keeps that mode.
  host::setup_standard_streams();
  EXPECT_EQ(std::cerr.tie(), &std::cout);
  EXPECT_TRUE(std::cerr.flags() & std::ios::unitbuf);

  char temp[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
  std::string path = std::string(temp) + "rigprint-stdout-" +
                     std::to_string(GetCurrentProcessId()) + ".txt";
  std::cout.flush();
  std::fflush(stdout);
  int saved = _dup(1);
  int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT,
                 _S_IREAD | _S_IWRITE);
  ASSERT_GE(fd, 0);
  _dup2(fd, 1);
  _close(fd);
  std::cout << "one\ntwo\n" << std::flush;
  std::fflush(stdout);
  _dup2(saved, 1);
  _close(saved);
  EXPECT_EQ(read_file(path), "one\r\ntwo\r\n");
  DeleteFileA(path.c_str());
}

TEST(WindowsHostArguments, SlashesBecomeBackslashes) {
  char program[] = "rigprint.exe";
  char track[] = "tracks/michigan/ace.stg";
  char plain[] = "MI";
  char empty[] = "";
  char* argv[] = {program, track, plain, empty, nullptr};
  std::vector<std::string> expected = {"tracks\\michigan\\ace.stg", "MI", ""};
  EXPECT_EQ(host::arguments(4, argv), expected);
}

}  // namespace
