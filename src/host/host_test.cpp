// The host layer's contract, tried on real folders of whichever host the
// tests are built for: what host.h promises the same way on POSIX and on
// Windows. What only one host does (links, FIFOs and permission bits on
// POSIX; FILETIMEs, hidden attributes and CR LF on Windows) is tried in
// posix_test.cpp and windows_test.cpp.
#include "host/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/host_testing.h"
#include "testing/file_time.h"
#include "testing/test_folder.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// What the tests need to know of the host they run on.

#ifdef _WIN32
// A drive letter the host does not have, counting down from Y:.
char unused_drive_letter() {
  DWORD drives = GetLogicalDrives();
  for (char letter = 'Y'; letter > 'C'; --letter) {
    if (!(drives & (1u << (letter - 'A')))) return letter;
  }
  return 0;
}

// A file whose reads fail: under Wine, drive Z: is the Linux root, and
// reading the first page of this process's memory file fails. Windows has
// no such file; empty there.
std::string unreadable_file() {
  bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"),
                             "wine_get_version") != nullptr;
  return wine ? "Z:\\proc\\self\\mem" : "";
}
#else
// Only C: exists on POSIX.
char unused_drive_letter() { return 'D'; }

// Reading the first page of this process's memory file fails with an I/O
// error.
std::string unreadable_file() { return "C:\\proc\\self\\mem"; }
#endif

std::string read_all(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string read(std::unique_ptr<std::istream> in) {
  return in ? read_all(*in) : "(cannot open)";
}

// Each test in a fresh folder made the current directory, holding
//   file ("12345"), ro.txt ("keep", read-only), sub\ and sub\b.txt ("beta").
// Drive mappings made in the test are undone afterwards.
class HostContract : public InTestFolder {
 protected:
  void SetUp() override {
    InTestFolder::SetUp();
    write_file("file", "12345");
    write_file("ro.txt", "keep");
    make_read_only("ro.txt");
    write_file("sub/b.txt", "beta");
    drive_ = unused_drive_letter();
    ASSERT_NE(drive_, 0);
  }

  void TearDown() override {
    host::map_drive(drive_, "");
#ifndef _WIN32
    host::run_clock_ahead(std::chrono::nanoseconds(0));
#endif
    InTestFolder::TearDown();
  }

  // The version of `path` once it has settled: on POSIX the layer's clock
  // is run ahead so that the folder's files count as long unchanged; on
  // Windows the test waits for it (a tenth of a second on most file
  // systems), five seconds at most.
  static std::optional<host::FileVersion> settled_version(
      const std::string& path) {
#ifndef _WIN32
    host::run_clock_ahead(std::chrono::seconds(3));
#endif
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::optional<host::FileVersion> version;
    while (!(version = host::settled_version(path)) &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return version;
  }

  // Has the layer take the names it remembers of a folder for the truth
  // once it has read them: on POSIX its clock is run ahead, so that the
  // folders count as long settled and a name it kept wrong after a change
  // of its own would be given; Windows looks names up itself.
  static void trust_remembered_names() {
#ifndef _WIN32
    host::run_clock_ahead(std::chrono::seconds(3));
#endif
  }

  // The names in the folder `relative`, as the host stores them.
  std::vector<std::string> names_in(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / relative)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // "X:", the drive the test folder is on.
  std::string home_drive() const { return cur_.substr(0, 2); }

  char drive_ = 0;  // a letter free for map_drive
};

TEST_F(HostContract, ModeWordFollowsTheKindAndTheReadOnlyBit) {
  const std::optional<std::uint16_t> none;
  struct Case {
    std::string path;
    std::optional<std::uint16_t> mode;  // empty: no status
  };
  const Case cases[] = {
      {"file", 0x8180},       {"FILE", 0x8180},  // case ignored
      {"ro.txt", 0x8100},     {"sub", 0x4140},      {"sub\\", 0x4140},
      {"NUL", 0x2180},  // the null device in every existing directory
      {"nul.stg", 0x2180},    {"sub\\NUL", 0x2180}, {"sub\\nul", 0x2180},
      {"missing\\NUL", none},  // but not in a missing one
      {"file\\", none},        // a trailing separator names a directory
      {"missing", none},
  };
  for (const Case& c : cases) {
    std::optional<host::Status> status = host::status(c.path);
    ASSERT_EQ(status.has_value(), c.mode.has_value()) << c.path;
    if (status) {
      EXPECT_EQ(status->mode, *c.mode) << c.path;
    }
  }
}

TEST_F(HostContract, EveryFormOfAPathReachesTheSameFile) {
  const std::string drive = home_drive();
  std::string lower_drive = drive;
  lower_drive[0] = static_cast<char>(lower_drive[0] - 'A' + 'a');
  for (const std::string& path :
       {cur_ + "\\file", std::string("file"), drive + "file",
        lower_drive + "file", std::string(".\\file"),
        std::string("sub\\..\\file"), std::string("sub\\\\..\\\\file"),
        std::string("sub/../file"),
        lower_drive + cur_.substr(2) + "\\.\\file"}) {
    std::optional<host::Status> status = host::status(path);
    ASSERT_TRUE(status.has_value()) << path;
    EXPECT_EQ(status->size, 5) << path;
  }
}

TEST_F(HostContract, SizeIsClampedInto32Bits) {
  write_file("big", "");
  fs::resize_file(folder_ / "big", 3ULL << 30);  // sparse, 3 GiB
  std::optional<host::Status> status = host::status("big");
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->size, INT32_MAX);
}

// status keeps DOS's 32-bit times; modified_time has the range the file
// system keeps, past 2038 too.
TEST_F(HostContract, ModifiedTimeIsNotClampedAsTheStatusTimeIs) {
  EXPECT_FALSE(host::modified_time("missing").has_value());
  EXPECT_FALSE(host::modified_time("file\\").has_value());
  struct Case {
    long long written;
    std::int32_t in_status;
  };
  const Case cases[] = {
      {1100000000LL, 1100000000},  // 2004-11-09T11:33:20Z
      {7258118400LL, INT32_MAX},   // 2200-01-01T00:00:00Z
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(test_support::set_modified_time(folder_ / "file", c.written));
    if (test_support::modified_time(folder_ / "file") != c.written) {
      GTEST_SKIP() << "the file system does not keep the time " << c.written;
    }
    EXPECT_EQ(host::modified_time("FILE"), c.written);
    EXPECT_EQ(host::status("file")->modified_time, c.in_status);
  }
}

TEST_F(HostContract, LookupIgnoresCaseAndNewNamesKeepTheirSpelling) {
  write_file("tracks/Michigan/ace.stg", "lower");
  write_file("tracks/Michigan/MICHIGAN.TXT", "FNAME Michigan\n");
  EXPECT_EQ(read(host::open_binary_input("TRACKS\\MICHIGAN\\ACE.STG")),
            "lower");
  EXPECT_EQ(read(host::open_binary_input(cur_ + "\\Tracks\\michigan\\Ace.Stg")),
            "lower");
  EXPECT_EQ(read(host::open_text_input("tracks\\MICHIGAN\\michigan.txt")),
            "FNAME Michigan\n");

  ASSERT_EQ(host::make_directory("TRACKS\\MICHIGAN\\NEW"), 0);
  EXPECT_NE(host::open_binary_output("TRACKS\\MICHIGAN\\New\\Ace.Stg", false),
            nullptr);
  std::vector<std::string> names = names_in("tracks/Michigan");
  EXPECT_EQ(std::count(names.begin(), names.end(), "NEW"), 1);
  EXPECT_EQ(names_in("tracks/Michigan/NEW"),
            std::vector<std::string>{"Ace.Stg"});
}

TEST_F(HostContract, EnumerationGivesEveryNameWithDotAndDotDot) {
  write_file("tracks/b", "");
  write_file("tracks/A", "");
  fs::create_directory(folder_ / "tracks" / ".hidden");
  std::map<std::string, int> seen;
  EXPECT_TRUE(host::enumerate("TRACKS", [&seen](const std::string& name) {
    ++seen[name];
    return true;
  }));
  const std::map<std::string, int> expected = {
      {".", 1}, {"..", 1}, {".hidden", 1}, {"A", 1}, {"b", 1}};
  EXPECT_EQ(seen, expected);

  int visits = 0;
  auto count = [&visits](const std::string&) {
    ++visits;
    return true;
  };
  EXPECT_TRUE(host::enumerate(cur_ + "\\tracks\\", [&](const std::string&) {
    ++visits;
    return false;  // stop after the first
  }));
  EXPECT_EQ(visits, 1);

  for (const char* path : {"MISSING", "tracks\\b", "sub\\NUL"}) {
    visits = 0;
    EXPECT_FALSE(host::enumerate(path, count)) << path;
    EXPECT_EQ(visits, 0) << path;
  }
}

TEST_F(HostContract, InputOpensFilesAndTheNullDeviceAsDosReadsThem) {
  const std::string bytes(
      "A\r\nB\x1a"
      "C\r",
      7);
  write_file("setup.stg", bytes);
  write_file("plain.txt", "ONE\r\nTWO\rX\n");
  EXPECT_EQ(read(host::open_binary_input("setup.stg")), bytes);
  EXPECT_EQ(read(host::open_text_input("setup.stg")), "A\nB");
  EXPECT_EQ(read(host::open_text_input("plain.txt")), "ONE\nTWOX\n");
  EXPECT_EQ(read(host::open_binary_input("sub\\NUL")), "");
  // Text input is for regular files only; neither kind opens a directory.
  EXPECT_EQ(host::open_text_input("NUL"), nullptr);
  EXPECT_EQ(host::open_text_input("sub\\NUL"), nullptr);
  for (const char* path :
       {"sub", "missing.stg", "setup.stg\\", "missing\\NUL"}) {
    host::Error error;
    EXPECT_EQ(host::open_binary_input(path, &error), nullptr) << path;
    EXPECT_TRUE(error.failed()) << path;
    EXPECT_EQ(host::open_text_input(path), nullptr) << path;
  }
  host::Error missing;
  EXPECT_EQ(host::open_binary_input("missing.stg", &missing), nullptr);
  EXPECT_EQ(missing.number, ENOENT);
  EXPECT_STREQ(missing.doing, "open");

  // Binary input can be positioned; a read of 128 bytes may be short.
  std::unique_ptr<std::istream> in = host::open_binary_input("setup.stg");
  ASSERT_NE(in, nullptr);
  char buffer[128];
  in->read(buffer, sizeof buffer);
  EXPECT_EQ(in->gcount(), 7);
  in->clear();
  in->seekg(0, std::ios::end);
  EXPECT_EQ(in->tellg(), 7);
  in->seekg(4);
  EXPECT_EQ(read_all(*in), std::string("\x1a"
                                       "C\r",
                                       3));

  // A text longer than one read of the file, a CR LF at every read's edge.
  std::string lines;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    lines += "ab\r\n";
    expected += "ab\n";
  }
  write_file("long.txt", lines);
  EXPECT_EQ(read(host::open_text_input("long.txt")), expected);
}

// The start of a file read in one call gives the bytes binary input gives,
// as many as fit, and -1 for what binary input would not open.
TEST_F(HostContract, StartOfAFileIsReadAsBinaryInputReadsIt) {
  const std::string bytes("A\r\nB\x1a\0C", 7);
  write_file("setup.stg", bytes);
  char buffer[16];
  EXPECT_EQ(host::read_binary_start("SETUP.STG", buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(buffer, 7), bytes);
  EXPECT_EQ(host::read_binary_start("setup.stg", buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), bytes.substr(0, 4));
  EXPECT_EQ(host::read_binary_start("sub\\NUL", buffer, sizeof buffer), 0);
  for (const char* path : {"sub", "missing.stg", "missing\\NUL"}) {
    EXPECT_EQ(host::read_binary_start(path, buffer, sizeof buffer), -1) << path;
  }
  const std::string unreadable = unreadable_file();
  if (!unreadable.empty()) {
    EXPECT_EQ(host::read_binary_start(unreadable, buffer, sizeof buffer), -1);
  }
}

TEST_F(HostContract, TextInputReadsLinesAsDosTextMode) {
  write_file("TRACK.TXT",
             "\r\n  NAME X\r\nFNAME Long Name\r\n\x1a"
             "FNAME Lost\r\n");
  std::unique_ptr<std::istream> in = host::open_text_input("track.txt");
  ASSERT_NE(in, nullptr);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(*in >> std::ws, line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"NAME X", "FNAME Long Name"}));
}

// A read that fails is not the end of the file: the stream goes bad, so a
// copy cannot take a cut-short file for a whole one.
// The stream also keeps the error of the read (stream_error); one read to
// its end has none.
TEST_F(HostContract, ReadErrorSetsTheBadBitInsteadOfEndOfFile) {
  std::unique_ptr<std::istream> in = host::open_binary_input("file");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(read_all(*in), "12345");
  EXPECT_FALSE(host::stream_error(*in).failed());

  const std::string path = unreadable_file();
  if (path.empty()) GTEST_SKIP() << "no file of this host fails to be read";
  in = host::open_binary_input(path);
  ASSERT_NE(in, nullptr);
  char buffer[16];
  in->read(buffer, sizeof buffer);
  EXPECT_TRUE(in->bad());
  EXPECT_EQ(in->gcount(), 0);
  const host::Error error = host::stream_error(*in);
  EXPECT_TRUE(error.failed());
  EXPECT_STREQ(error.doing, "read");

  // Read through the buffer itself, as an iterator does: no exception gets
  // out, and the stream still goes bad.
  in = host::open_binary_input(path);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(read_all(*in), "");
  EXPECT_TRUE(in->bad());

  in = host::open_text_input(path);
  ASSERT_NE(in, nullptr);
  char c;
  EXPECT_FALSE(in->get(c));
  EXPECT_TRUE(in->bad());
}

TEST_F(HostContract, OutputTruncatesOrAppendsAndRefusesReadOnlyFiles) {
  {
    std::unique_ptr<std::ostream> out =
        host::open_binary_output("new.bin", false);
    ASSERT_NE(out, nullptr);
    *out << std::string("AB\r\n\0", 5);
    EXPECT_TRUE(out->flush().good());
  }
  EXPECT_EQ(read_file("new.bin"), std::string("AB\r\n\0", 5));  // no CR added
  EXPECT_EQ(host::status("new.bin")->mode, 0x8180);  // created writable
  *host::open_binary_output("NEW.BIN", true) << "CD";
  EXPECT_EQ(read_file("new.bin"), std::string("AB\r\n\0CD", 7));
  *host::open_binary_output("New.Bin", false) << "E";
  EXPECT_EQ(read_file("new.bin"), "E");

  for (const char* path : {"ro.txt", "sub", "sub\\", "missing\\x.bin"}) {
    EXPECT_EQ(host::open_binary_output(path, false), nullptr) << path;
    EXPECT_EQ(host::open_binary_output(path, true), nullptr) << path;
  }
  EXPECT_EQ(read_file("ro.txt"), "keep");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  std::unique_ptr<std::ostream> null = host::open_binary_output("NUL", false);
  ASSERT_NE(null, nullptr);
  EXPECT_TRUE((*null << "gone").flush().good());
}

// A created stream, or the error number of the creation that failed.
struct Created {
  std::unique_ptr<std::ostream> out;
  int error = 0;
};

// Both calls that create a file: the plain one, which sets the error
// number, and the locked one of the write path, which gives its Error.
TEST_F(HostContract, CreateOutputMakesOnlyNewFiles) {
  const struct {
    const char* what;
    Created (*create)(const std::string& path);
  } creators[] = {
      {"create_binary_output",
       [](const std::string& path) {
         host::set_error_number(0);
         std::unique_ptr<std::ostream> out = host::create_binary_output(path);
         return Created{std::move(out), host::error_number()};
       }},
      {"create_locked_output",
       [](const std::string& path) {
         host::Error error;
         std::unique_ptr<std::ostream> out =
             host::create_locked_output(path, &error);
         return Created{std::move(out), error.number};
       }},
  };
  for (const auto& creator : creators) {
    SCOPED_TRACE(creator.what);
    Created created = creator.create("NEW.BIN");
    ASSERT_NE(created.out, nullptr);
    *created.out << std::string("AB\r\n\0", 5);
    EXPECT_EQ(host::close_output(std::move(created.out)), 0);
    EXPECT_EQ(read_file("NEW.BIN"), std::string("AB\r\n\0", 5));
    EXPECT_EQ(host::status("new.bin")->mode, 0x8180);  // created writable

    // Nothing that exists under the name is opened or emptied.
    for (const char* path : {"file", "FILE", "ro.txt", "sub", "sub\\", "NUL",
                             "nul.stg", "sub\\NUL", "missing\\x.bin"}) {
      created = creator.create(path);
      EXPECT_EQ(created.out, nullptr) << path;
      EXPECT_NE(created.error, 0) << path;
    }
    created = creator.create("File");
    EXPECT_EQ(created.out, nullptr);
    EXPECT_EQ(created.error, EEXIST);
    EXPECT_EQ(read_file("file"), "12345");
    EXPECT_EQ(read_file("ro.txt"), "keep");
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    ASSERT_TRUE(fs::remove(folder_ / "NEW.BIN"));
  }
}

TEST_F(HostContract, CloseOutputTellsWhetherEveryByteReachedTheFile) {
  // A device has nothing to put on a disk, and closes well.
  std::unique_ptr<std::ostream> null = host::open_binary_output("NUL", false);
  ASSERT_NE(null, nullptr);
  *null << "gone";
  EXPECT_EQ(host::close_output(std::move(null)), 0);

  // A disk that fills up after 5000 bytes: the file keeps what got there,
  // and the failure is told at the latest when the stream is closed.
  host::fail_writes_after(5000);
  std::unique_ptr<std::ostream> out = host::create_binary_output("full.bin");
  ASSERT_NE(out, nullptr);
  *out << std::string(4000, 'a');
  EXPECT_TRUE(out->good());  // still buffered
  *out << std::string(4000, 'b');
  host::set_error_number(0);
  EXPECT_EQ(host::close_output(std::move(out)), -1);
  EXPECT_EQ(host::error_number(), ENOSPC);
  host::fail_writes_after(-1);
  EXPECT_EQ(read_file("full.bin"),
            std::string(4000, 'a') + std::string(1000, 'b'));

  // The same for the streams of open_binary_output, and for bytes the
  // stream's buffer alone held.
  host::fail_writes_after(0);
  out = host::open_binary_output("full.bin", true);
  ASSERT_NE(out, nullptr);
  *out << "x";
  EXPECT_EQ(host::close_output(std::move(out)), -1);
  host::fail_writes_after(-1);
  EXPECT_EQ(host::status("full.bin")->size, 5000);

  // A stream its user put in a failed state has not written all; a stream
  // that is none of the layer's cannot be closed here.
  out = host::create_binary_output("failed.bin");
  ASSERT_NE(out, nullptr);
  out->setstate(std::ios::failbit);
  EXPECT_EQ(host::close_output(std::move(out)), -1);
  EXPECT_EQ(host::close_output(nullptr), -1);
  EXPECT_EQ(host::close_output(std::make_unique<std::ostringstream>()), -1);
}

TEST_F(HostContract, AnOrderedRenameFailureTouchesNothing) {
  write_file("a.stg", "A");
  host::fail_rename_after(1);
  EXPECT_EQ(host::rename_file("a.stg", "c.stg").number, 0);
  EXPECT_EQ(host::rename_file("file", "d.stg").number, EIO);
  EXPECT_EQ(read_file("file"), "12345");
  EXPECT_FALSE(fs::exists(folder_ / "d.stg"));
  EXPECT_EQ(host::rename_file("file", "d.stg").number, 0);  // one failure only
  EXPECT_EQ(read_file("d.stg"), "12345");

  host::fail_rename_after(0, 2);
  EXPECT_TRUE(host::rename_file("d.stg", "e.stg").failed());
  EXPECT_TRUE(host::rename_file("d.stg", "e.stg").failed());
  EXPECT_EQ(host::rename_file("d.stg", "e.stg").number, 0);
  EXPECT_EQ(read_file("e.stg"), "12345");
}

TEST_F(HostContract, ReplaceRenamesOverAWritableFileOnly) {
  write_file("new.tmp", "new");
  write_file("old.txt", "old");
  EXPECT_EQ(host::replace_file("NEW.TMP", "Old.Txt").number, 0);
  EXPECT_FALSE(fs::exists(folder_ / "new.tmp"));
  EXPECT_EQ(read_file("old.txt"), "new");
  write_file("next.tmp", "next");
  EXPECT_EQ(host::replace_file("next.tmp", "fresh.txt").number, 0);
  EXPECT_EQ(read_file("fresh.txt"), "next");

  // A read-only file, a directory and the null device are refused, and so
  // is a directory as the file to move; both stay as they were.
  write_file("src.tmp", "src");
  for (const char* to : {"ro.txt", "sub", "NUL", "missing\\x.txt"}) {
    EXPECT_TRUE(host::replace_file("src.tmp", to).failed()) << to;
    EXPECT_EQ(read_file("src.tmp"), "src") << to;
  }
  EXPECT_EQ(read_file("ro.txt"), "keep");
  EXPECT_EQ(read_file("sub/b.txt"), "beta");
  EXPECT_TRUE(host::replace_file("sub", "moved").failed());

  // A refused rename touches neither file.
  host::fail_rename_after(0);
  EXPECT_EQ(host::replace_file("src.tmp", "fresh.txt").number, EIO);
  EXPECT_EQ(read_file("src.tmp"), "src");
  EXPECT_EQ(read_file("fresh.txt"), "next");

  // The same folder seen through another drive letter is another drive.
  host::map_drive(drive_, folder_.string());
  EXPECT_EQ(
      host::replace_file("src.tmp", std::string(1, drive_) + ":\\x.t").number,
      EXDEV);
  EXPECT_EQ(read_file("src.tmp"), "src");
}

TEST_F(HostContract, RenameNeverReplacesAndStaysOnItsDrive) {
  write_file("a.stg", "A");
  write_file("b.stg", "B");
  const host::Error taken = host::rename_file("A.STG", "b.stg");
  EXPECT_EQ(taken.number, EEXIST);
  EXPECT_STREQ(taken.doing, "rename");
  EXPECT_EQ(read_file("a.stg"), "A");
  EXPECT_EQ(read_file("b.stg"), "B");

  EXPECT_EQ(host::rename_file("A.STG", "SUB\\C.STG").number, 0);
  EXPECT_FALSE(fs::exists(folder_ / "a.stg"));
  EXPECT_EQ(read_file("sub/C.STG"), "A");
  EXPECT_EQ(host::rename_file("sub", "moved").number, 0);
  EXPECT_TRUE(fs::is_directory(folder_ / "moved"));

  EXPECT_EQ(host::rename_file("missing", "x").number, ENOENT);
  EXPECT_TRUE(host::rename_file("NUL", "x").failed());

  // The same folder seen through another drive letter is another drive.
  host::map_drive(drive_, folder_.string());
  EXPECT_EQ(
      host::rename_file("b.stg", std::string(1, drive_) + ":\\x.stg").number,
      EXDEV);
  EXPECT_EQ(read_file("b.stg"), "B");
  EXPECT_FALSE(fs::exists(folder_ / "x.stg"));
}

TEST_F(HostContract, RemoveDeletesOnlyWritableRegularFiles) {
  struct Case {
    const char* path;
    int error;  // 0: deleted
  };
  const Case cases[] = {
      {"FILE", 0},     {"file", ENOENT},     {"ro.txt", EACCES},
      {"sub", EACCES}, {"sub\\NUL", EACCES}, {"missing", ENOENT},
  };
  for (const Case& c : cases) {
    host::set_error_number(0);
    EXPECT_EQ(host::remove_file(c.path), c.error == 0 ? 0 : -1) << c.path;
    EXPECT_EQ(host::error_number(), c.error) << c.path;
  }
  EXPECT_FALSE(fs::exists(folder_ / "file"));
  EXPECT_EQ(read_file("ro.txt"), "keep");
  EXPECT_TRUE(fs::is_directory(folder_ / "sub"));
}

TEST_F(HostContract, AttributeWordAndOnlyTheReadOnlyBitCanBeSet) {
  EXPECT_EQ(host::attributes("FILE"), host::kAttrArchive);
  EXPECT_EQ(host::attributes("ro.txt"),
            host::kAttrArchive | host::kAttrReadOnly);
  EXPECT_TRUE(host::attributes("sub") & host::kAttrDirectory);
  EXPECT_TRUE(host::attributes("sub\\") & host::kAttrDirectory);
  EXPECT_EQ(host::attributes("missing"), 0);

  struct Step {
    int given;
    int seen;
    std::uint16_t mode;
  };
  const Step steps[] = {
      {host::kAttrReadOnly | host::kAttrHidden | host::kAttrSystem,
       host::kAttrArchive | host::kAttrReadOnly, 0x8100},
      {host::kAttrArchive, host::kAttrArchive, 0x8180},
      {host::kAttrReadOnly, host::kAttrArchive | host::kAttrReadOnly, 0x8100},
      {0, host::kAttrArchive, 0x8180},
  };
  for (const Step& step : steps) {
    ASSERT_EQ(host::set_attributes("file", step.given), 0) << step.given;
    EXPECT_EQ(host::attributes("file"), step.seen) << step.given;
    EXPECT_EQ(host::status("file")->mode, step.mode) << step.given;
  }

  host::set_error_number(0);
  EXPECT_EQ(host::set_attributes("missing", host::kAttrArchive), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
  EXPECT_EQ(host::set_attributes("NUL", host::kAttrReadOnly), -1);
  EXPECT_EQ(host::set_attributes("sub\\NUL", host::kAttrReadOnly), -1);
}

TEST_F(HostContract, IdentityAndSameFileLookPastTheSpelling) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"file", "FILE", true},
      {"file", "sub\\..\\file", true},
      {"FILE", cur_ + "\\sub\\..\\file", true},
      {"sub", "SUB\\", true},
      {".\\sub", cur_ + "\\SUB", true},
      {".", cur_, true},
      {"file", "ro.txt", false},
      {"file", "sub", false},
      {"file", "missing", false},
      {"missing", "missing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " " + c.b);
    EXPECT_EQ(host::same_file(c.a, c.b), c.same);
    const std::optional<host::FileIdentity> a = host::identity(c.a);
    const std::optional<host::FileIdentity> b = host::identity(c.b);
    EXPECT_EQ(a && b && *a == *b, c.same);
  }
  EXPECT_FALSE(host::identity("missing"));
}

TEST_F(HostContract, StoredNameIsTheSpellingOnTheHost) {
  write_file("sub/MiXed.Stg", "x");
  const std::optional<std::string> none;
  struct Case {
    const char* path;
    std::optional<std::string> name;  // empty: nothing stored there
  };
  const Case cases[] = {
      {"FILE", "file"},
      {"SUB\\MIXED.STG", "MiXed.Stg"},
      {"sub\\mixed.stg", "MiXed.Stg"},
      {"Sub", "sub"},
      {"missing", none},
      {"sub\\missing.stg", none},
      {"NUL", none},
      {"sub\\nul.stg", none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::stored_name(c.path), c.name) << c.path;
  }
}

TEST_F(HostContract, MakesDirectoriesButNoneTwice) {
  EXPECT_EQ(host::make_directory("sub\\new"), 0);
  EXPECT_EQ(host::status("sub\\new")->mode, 0x4140);
  host::set_error_number(0);
  EXPECT_EQ(host::make_directory("SUB"), -1);
  EXPECT_EQ(host::error_number(), EEXIST);
  host::set_error_number(0);
  EXPECT_EQ(host::make_directory("missing\\new"), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
}

TEST_F(HostContract, CurrentDirectoryIsTheWorkingDirectory) {
  EXPECT_EQ(host::current_directory(), cur_);
  EXPECT_EQ(host::current_drive(), cur_[0] - 'A');

  ASSERT_EQ(host::change_directory("sub"), 0);
  EXPECT_EQ(host::current_directory(), cur_ + "\\sub");
  EXPECT_TRUE(host::status("b.txt"));
  EXPECT_TRUE(host::status(""));  // the empty path: the current directory
  ASSERT_EQ(host::change_directory(".."), 0);
  EXPECT_EQ(host::current_directory(), cur_);
  ASSERT_EQ(host::change_directory(cur_ + "\\sub"), 0);
  EXPECT_EQ(host::current_directory(), cur_ + "\\sub");
  EXPECT_EQ(fs::current_path(), folder_ / "sub");

  host::set_error_number(0);
  EXPECT_EQ(host::change_directory("MISSING"), -1);
  EXPECT_EQ(host::error_number(), ENOENT);
  EXPECT_EQ(host::current_directory(), cur_ + "\\sub");
  ASSERT_EQ(host::change_directory(cur_), 0);  // so the folder can go
}

TEST_F(HostContract, AMappedDriveIsADriveOfItsOwn) {
  write_file("d-root/Games/ace.stg", "on the mapped drive");
  write_file("here.stg", "on the home drive");
  const std::string drive = std::string(1, drive_) + ":";
  const int number = drive_ - 'A';
  const int home = host::current_drive();
  // Either case of the letter.
  host::map_drive(static_cast<char>(drive_ - 'A' + 'a'),
                  (folder_ / "d-root").string());
  EXPECT_EQ(host::status(drive + "\\GAMES\\ACE.STG")->mode, 0x8180);
  EXPECT_EQ(host::current_drive(), home);  // mapping selects nothing

  ASSERT_TRUE(host::select_drive(number));
  EXPECT_EQ(host::current_drive(), number);
  EXPECT_EQ(host::current_directory(), drive + "\\");
  EXPECT_EQ(host::status("\\Games")->mode, 0x4140);
  EXPECT_EQ(host::status("Games\\NUL")->mode, 0x2180);
  ASSERT_EQ(host::change_directory("\\Games"), 0);
  EXPECT_EQ(host::current_directory(), drive + "\\Games");
  EXPECT_EQ(read(host::open_binary_input("ACE.STG")), "on the mapped drive");
  EXPECT_EQ(read(host::open_binary_input(drive + "ACE.STG")),
            "on the mapped drive");
  EXPECT_EQ(read(host::open_binary_input("\\GAMES\\ACE.STG")),
            "on the mapped drive");
  EXPECT_TRUE(host::status("..\\Games\\ace.stg"));
  EXPECT_EQ(read(host::open_binary_input(home_drive() + "HERE.STG")),
            "on the home drive");
  EXPECT_EQ(host::change_directory("\\MISSING"), -1);
  EXPECT_EQ(host::current_directory(), drive + "\\Games");
  EXPECT_EQ(fs::current_path(), folder_);  // the home drive is untouched

  // Back on the home drive, the mapped one keeps its current directory.
  ASSERT_TRUE(host::select_drive(home));
  EXPECT_EQ(host::current_directory(), cur_);
  EXPECT_EQ(read(host::open_binary_input(drive + "ace.stg")),
            "on the mapped drive");

  host::map_drive(drive_, "");
  EXPECT_FALSE(host::status(drive + "\\GAMES\\ACE.STG").has_value());
  EXPECT_FALSE(host::select_drive(number));
}

TEST_F(HostContract, AFileHasAVersionOnceItHasSettled) {
  for (const std::string& path :
       {std::string("missing"), std::string("NUL"), std::string("sub\\NUL"),
        std::string(1, drive_) + ":\\file",
        std::string("\\\\SRV\\SHARE\\file")}) {
    EXPECT_FALSE(host::settled_version(path).has_value()) << path;
  }
  const std::optional<host::FileVersion> version = settled_version("file");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->size, 5);
  // Every form of the path, and the same file unchanged, give that version.
  for (const std::string& path :
       {std::string("file"), std::string("FILE"), std::string("sub\\..\\file"),
        cur_ + "\\file"}) {
    EXPECT_EQ(host::settled_version(path), version) << path;
  }
}

TEST_F(HostContract, EveryChangeOfAFileGivesItAnotherVersion) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& file);
  };
  const Case cases[] = {
      {"same size",
       [](const fs::path& f) { test_support::write_file(f, "54321"); }},
      {"other size",
       [](const fs::path& f) { test_support::write_file(f, "1234"); }},
      {"replaced",
       [](const fs::path& f) {
         test_support::write_file(f.string() + ".new", "12345");
         fs::rename(f.string() + ".new", f);
       }},
      {"write time set back",
       [](const fs::path& f) {
         fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1));
       }},
  };
  std::optional<host::FileVersion> before = settled_version("file");
  ASSERT_TRUE(before.has_value());
  for (const Case& c : cases) {
    test_support::wait_for_a_later_stamp(folder_ / "file");
    c.change(folder_ / "file");
    std::optional<host::FileVersion> after = settled_version("file");
    ASSERT_TRUE(after.has_value()) << c.what;
    EXPECT_NE(after, before) << c.what;
    before = after;
  }
}

// A lookup probes entries that are not there; a call that succeeds leaves
// the error number as the caller set it.
TEST_F(HostContract, ASuccessfulCallLeavesTheErrorNumberAlone) {
  write_file("Sub2/deep/x.stg", "x");
  for (const char* path : {"SUB2\\DEEP\\X.STG", "sub2\\NUL", "SUB2\\DEEP\\"}) {
    host::set_error_number(0);
    EXPECT_TRUE(host::status(path).has_value()) << path;
    EXPECT_EQ(host::error_number(), 0) << path;
  }
  host::set_error_number(0);
  EXPECT_NE(host::open_binary_input("SUB2\\DEEP\\X.STG"), nullptr);
  EXPECT_EQ(host::error_number(), 0);
  host::set_error_number(0);
  EXPECT_EQ(host::change_directory("SUB2\\DEEP"), 0);
  EXPECT_EQ(host::error_number(), 0);
  ASSERT_EQ(host::change_directory(cur_), 0);
}

// ---------------------------------------------------------------------------
// Writing files whole: the calls of the write path.

TEST_F(HostContract, SyncOutputPutsTheBytesOnTheDiskAndKeepsTheFileOpen) {
  std::unique_ptr<std::ostream> out = host::create_locked_output("new.bin");
  ASSERT_NE(out, nullptr);
  *out << "first";
  EXPECT_EQ(host::sync_output(*out).number, 0);
  EXPECT_EQ(read_file("new.bin"), "first");
  *out << " second";
  EXPECT_EQ(host::sync_output(*out).number, 0);
  EXPECT_EQ(read_file("new.bin"), "first second");
  EXPECT_EQ(host::close_output(std::move(out)), 0);

  // A disk that fills up: the write that failed is told, also at the close.
  host::fail_writes_after(3);
  out = host::create_locked_output("full.bin");
  ASSERT_NE(out, nullptr);
  *out << "12345";
  EXPECT_FALSE(host::stream_error(*out).failed());  // still buffered
  const host::Error full = host::sync_output(*out);
  EXPECT_EQ(full.number, ENOSPC);
  EXPECT_STREQ(full.doing, "write");
  EXPECT_EQ(host::stream_error(*out).number, ENOSPC);  // kept by the stream
  EXPECT_EQ(host::close_output(std::move(out)), -1);
  host::fail_writes_after(-1);
  EXPECT_EQ(read_file("full.bin"), "123");

  // A stream its user put in a failed state has not written all; a stream
  // that is none of the layer's cannot be synced here.
  out = host::create_locked_output("failed.bin");
  ASSERT_NE(out, nullptr);
  out->setstate(std::ios::failbit);
  EXPECT_EQ(host::sync_output(*out).number, EIO);
  std::ostringstream other;
  EXPECT_EQ(host::sync_output(other).number, EINVAL);
  EXPECT_EQ(host::stream_error(other).number, EINVAL);
}

TEST_F(HostContract, CopyPermissionsNeedsAModelAndAStreamOfTheLayer) {
  std::unique_ptr<std::ostream> out = host::create_locked_output("new.bin");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(host::copy_permissions(*out, "FILE").number, 0);
  EXPECT_TRUE(host::copy_permissions(*out, "missing").failed());
  std::ostringstream other;
  EXPECT_EQ(host::copy_permissions(other, "file").number, EINVAL);
  *out << "x";
  EXPECT_EQ(host::close_output(std::move(out)), 0);
  EXPECT_EQ(host::status("new.bin")->mode, 0x8180);
}

// The lock of the write path: a file held by the stream that writes it, or
// by a lock_file handle, is not locked a second time nor removed as
// abandoned; once its holder is gone it is.
TEST_F(HostContract, AFileIsRemovedAsAbandonedOnlyOnceItsHolderIsGone) {
  std::unique_ptr<std::ostream> out = host::create_locked_output("held.tmp");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(host::lock_file("held.tmp"), nullptr);
  EXPECT_EQ(host::remove_if_abandoned("HELD.TMP"), 0);
  EXPECT_TRUE(fs::exists(folder_ / "held.tmp"));
  out.reset();
  EXPECT_EQ(host::remove_if_abandoned("HELD.TMP"), 1);
  EXPECT_FALSE(fs::exists(folder_ / "held.tmp"));

  write_file("plain.tmp", "x");
  std::shared_ptr<void> lock = host::lock_file("PLAIN.TMP");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(host::lock_file("plain.tmp"), nullptr);
  EXPECT_EQ(host::remove_if_abandoned("plain.tmp"), 0);
  EXPECT_EQ(read_file("plain.tmp"), "x");
  lock.reset();
  lock = host::lock_file("plain.tmp");  // free again
  EXPECT_NE(lock, nullptr);
  lock.reset();
  EXPECT_EQ(host::remove_if_abandoned("plain.tmp"), 1);
  EXPECT_FALSE(fs::exists(folder_ / "plain.tmp"));
}

TEST_F(HostContract, OnlyRegularFilesAreLockedOrRemovedAsAbandoned) {
  for (const char* path :
       {"sub", "sub\\", "NUL", "sub\\NUL", "missing", "missing\\x.tmp"}) {
    EXPECT_EQ(host::lock_file(path), nullptr) << path;
    EXPECT_EQ(host::remove_if_abandoned(path), 0) << path;
  }
  EXPECT_EQ(read_file("sub/b.txt"), "beta");
}

// What the write path does with a file it holds: it reads it and renames it
// into place while the lock holds, and the lock goes with the file.
TEST_F(HostContract, ALockedFileCanBeReadAndRenamedByItsHolder) {
  std::unique_ptr<std::ostream> out = host::create_locked_output("new.tmp");
  ASSERT_NE(out, nullptr);
  *out << "new";
  ASSERT_EQ(host::sync_output(*out).number, 0);
  EXPECT_EQ(read(host::open_binary_input("NEW.TMP")), "new");
  EXPECT_EQ(host::replace_file("new.tmp", "file").number, 0);
  EXPECT_EQ(host::remove_if_abandoned("file"), 0);
  EXPECT_EQ(host::close_output(std::move(out)), 0);
  EXPECT_EQ(read_file("file"), "new");
  EXPECT_FALSE(fs::exists(folder_ / "new.tmp"));

  write_file("swap.tmp", "swapped");
  std::shared_ptr<void> lock = host::lock_file("swap.tmp");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(read(host::open_binary_input("SWAP.TMP")), "swapped");
  EXPECT_EQ(host::rename_file("swap.tmp", "placed.stg").number, 0);
  EXPECT_EQ(host::remove_if_abandoned("placed.stg"), 0);
  lock.reset();
  EXPECT_EQ(read_file("placed.stg"), "swapped");
}

TEST_F(HostContract, LinkGivesAFileASecondNameNeverOverAnother) {
  ASSERT_EQ(host::link_file("FILE", "second").number, 0);
  EXPECT_EQ(read_file("second"), "12345");
  EXPECT_TRUE(host::same_file("file", "SECOND"));

  for (const char* to : {"second", "Second", "ro.txt", "sub"}) {
    EXPECT_EQ(host::link_file("file", to).number, EEXIST) << to;
  }
  EXPECT_EQ(read_file("ro.txt"), "keep");
  EXPECT_EQ(host::link_file("missing", "x").number, ENOENT);
  EXPECT_FALSE(fs::exists(folder_ / "x"));

  // The same folder seen through another drive letter is another drive.
  host::map_drive(drive_, folder_.string());
  EXPECT_EQ(host::link_file("file", std::string(1, drive_) + ":\\x").number,
            EXDEV);
  EXPECT_FALSE(fs::exists(folder_ / "x"));
}

TEST_F(HostContract, ExchangeSwapsTwoFilesInOneStepWhereTheHostCan) {
  write_file("a.stg", "A");
  write_file("b.stg", "B");
  const host::Error exchanged = host::exchange_files("A.STG", "b.stg");
#ifdef __linux__
  ASSERT_EQ(exchanged.number, 0);
  EXPECT_EQ(read_file("a.stg"), "B");
  EXPECT_EQ(read_file("b.stg"), "A");
#else
  // Windows has no such rename, nor have the other POSIX hosts here.
  ASSERT_EQ(exchanged.number, ENOTSUP);
  EXPECT_EQ(read_file("a.stg"), "A");
  EXPECT_EQ(read_file("b.stg"), "B");
#endif
  const std::string a = read_file("a.stg");
  EXPECT_TRUE(host::exchange_files("a.stg", "missing").failed());
  EXPECT_EQ(read_file("a.stg"), a);
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(HostContract, SyncFolderTakesFoldersOnly) {
  for (const std::string& path :
       {std::string("sub"), std::string("SUB\\"), std::string("."), cur_}) {
    EXPECT_EQ(host::sync_folder(path).number, 0) << path;
  }
  for (const char* path : {"missing", "file", "missing\\sub", "NUL"}) {
    EXPECT_TRUE(host::sync_folder(path).failed()) << path;
  }
}

// Whoever asks: a read-only file is refused, as output refuses it. (A
// folder the user may not write is tried on POSIX, where the test need not
// be the superuser.)
TEST_F(HostContract, MayWriteAFolderOrAFileThatIsNotReadOnly) {
  struct Case {
    std::string path;
    bool allowed;
  };
  const Case cases[] = {
      {"sub", true},     {"SUB\\", true},     {".", true},
      {cur_, true},      {"file", true},      {"SUB\\B.TXT", true},
      {"ro.txt", false}, {"missing", false},  {"missing\\x", false},
      {"NUL", false},    {"sub\\NUL", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::may_write(c.path), c.allowed) << c.path;
  }
}

// A POSIX folder may hold names that differ only in case (posix_test.cpp);
// where there is one name of each spelling there is no twin.
TEST_F(HostContract, NoCaseTwinWhereEveryNameIsAlone) {
  for (const char* path :
       {"file", "FILE", "sub", "SUB\\B.TXT", "missing", "missing\\x", "NUL"}) {
    EXPECT_FALSE(host::has_case_twin(path)) << path;
  }
}

// The layer's own changes to a folder are seen at once, in any spelling of
// the names, also where it takes the names it remembers of the folder for
// the truth. A rename onto another name of the same file renames nothing
// on POSIX; Windows drops the first name.
TEST_F(HostContract, TheWritePathsOwnChangesAreSeenAtOnce) {
  write_file("a.stg", "A");
  write_file("b.stg", "B");
  trust_remembered_names();
  const struct {
    const char* stored;
    const char* looked_up;
  } names[] = {
      {"a.stg", "A.STG"},
      {"b.stg", "B.STG"},
      {"new.tmp", "NEW.TMP"},
      {"link.tmp", "Link.Tmp"},
  };
  auto expect_seen = [&](const char* after) {
    for (const auto& name : names) {
      EXPECT_EQ(host::status(name.looked_up).has_value(),
                fs::exists(folder_ / name.stored))
          << name.looked_up << " after " << after;
    }
  };
  expect_seen("nothing");  // the names of the folder are remembered

  std::unique_ptr<std::ostream> out = host::create_locked_output("new.tmp");
  ASSERT_NE(out, nullptr);
  out.reset();
  expect_seen("create_locked_output");
  ASSERT_EQ(host::link_file("new.tmp", "link.tmp").number, 0);
  expect_seen("link_file");
  ASSERT_EQ(host::remove_if_abandoned("new.tmp"), 1);
  expect_seen("remove_if_abandoned");
  host::exchange_files("a.stg", "b.stg");  // where the host can
  expect_seen("exchange_files");
  ASSERT_EQ(host::link_file("a.stg", "new.tmp").number, 0);
  ASSERT_EQ(host::replace_file("a.stg", "new.tmp").number, 0);
  expect_seen("replace_file onto another name of the file");
  ASSERT_EQ(host::replace_file("b.stg", "B.STG").number, 0);
  expect_seen("replace_file onto itself");
  EXPECT_TRUE(host::status("b.stg").has_value());
}

#ifdef _WIN32
// How a held console event ends the process: as the system ends a console
// program on Ctrl-C.
::testing::ExitedWithCode ended_by(int) {
  return ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT));
}
#else
::testing::KilledBySignal ended_by(int signal) {
  return ::testing::KilledBySignal(signal);
}
#endif

// In a child process: a signal raised while they are held is noted and the
// process goes on; the first one noted is kept; end_if_interrupted returns
// while none was noted and ends the process as the signal would have.
TEST(HostInterrupts, AHeldSignalEndsTheProcessOnlyWhenAsked) {
  std::vector<int> signals = {SIGINT, SIGTERM};
#ifndef _WIN32
  signals.push_back(SIGHUP);
#endif
  for (int signal : signals) {
    const int other = signal == SIGINT ? SIGTERM : SIGINT;
    EXPECT_EXIT(
        {
          host::hold_interrupts();
          std::fprintf(stderr, "before %d, ", host::held_interrupt());
          host::end_if_interrupted();
          std::raise(signal);
          std::raise(other);
          std::fprintf(stderr, "after %d\n", host::held_interrupt());
          host::end_if_interrupted();
          std::exit(0);
        },
        ended_by(signal), "before 0, after " + std::to_string(signal))
        << signal;
  }
}

#ifndef _WIN32
// A signal the program was started with ignored (nohup, a background job)
// stays ignored while interrupts are held.
TEST(HostInterrupts, ASignalIgnoredAtTheStartStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);
        host::hold_interrupts();
        std::raise(SIGHUP);
        std::fprintf(stderr, "held %d\n", host::held_interrupt());
        host::end_if_interrupted();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "held 0");
}
#endif

TEST(HostProcess, ArgumentsTurnSlashesIntoBackslashes) {
  char program[] = "rigprint";
  char path[] = "tracks/michigan/ace.stg";
  char plain[] = "MI";
  char empty[] = "";
  char* argv[] = {program, path, plain, empty, nullptr};
  EXPECT_EQ(host::arguments(4, argv),
            (std::vector<std::string>{"tracks\\michigan\\ace.stg", "MI", ""}));
  EXPECT_TRUE(host::arguments(1, argv).empty());
}

TEST(HostProcess, CommandLineKeepsEachArgumentAsTyped) {
  char program[] = "rigtool";
  char path[] = "tracks/mi\\ace";
  char plain[] = "--format";
  char* argv[] = {program, path, plain, nullptr};
  const std::vector<host::Argument> args = host::command_line(3, argv);
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0].typed, "tracks/mi\\ace");
  EXPECT_EQ(args[0].dos, "tracks\\mi\\ace");
  EXPECT_EQ(args[1].typed, "--format");
  EXPECT_EQ(args[1].dos, "--format");
}

TEST(HostProcess, StandardErrorIsUnbufferedAndTiedToOutput) {
  std::cerr.unsetf(std::ios_base::unitbuf);
  std::cerr.tie(nullptr);
  host::setup_standard_streams();
  EXPECT_EQ(std::cerr.tie(), &std::cout);
  EXPECT_TRUE(std::cerr.flags() & std::ios_base::unitbuf);
}

// Writes one byte to `fd` with the C runtime, as the standard streams do;
// the error number when the write fails, 0 when it does not.
int failed_write(int fd) {
#ifdef _WIN32
  SetLastError(0);  // whatever the write leaves is its own
  return _write(fd, "x", 1) == 1 ? 0 : errno;
#else
  return write(fd, "x", 1) == 1 ? 0 : errno;
#endif
}

TEST(HostProcess, AWriteIntoAPipeNobodyReadsIsTheReaderGone) {
#ifdef _WIN32
  int fds[2];
  ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
  _close(fds[0]);
#else
  // Without SIGPIPE ignored the write would end the test program.
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &saved), 0);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
#endif
  int error = failed_write(fds[1]);
  EXPECT_NE(error, 0);
  EXPECT_TRUE(host::reader_gone(error)) << error;
#ifdef _WIN32
  _close(fds[1]);
#else
  close(fds[1]);
  sigaction(SIGPIPE, &saved, nullptr);
#endif
}

TEST_F(HostContract, AWriteThatFailsOtherwiseIsNoReaderGone) {
  // A file open for reading only cannot be written.
#ifdef _WIN32
  int fd = _open("file", _O_RDONLY | _O_BINARY);
#else
  int fd = open("file", O_RDONLY);
#endif
  ASSERT_GE(fd, 0);
  int error = failed_write(fd);
  EXPECT_NE(error, 0);
  EXPECT_FALSE(host::reader_gone(error)) << error;
#ifdef _WIN32
  _close(fd);
#else
  close(fd);
#endif
}

TEST(HostProcess, ErrorNumberIsErrno) {
  host::set_error_number(7);
  EXPECT_EQ(errno, 7);
  errno = ENOENT;
  EXPECT_EQ(host::error_number(), 2);
}

}  // namespace
