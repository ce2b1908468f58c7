// What the POSIX host does beyond the contract that host_test.cpp tries on
// both hosts: permission bits, links, FIFOs and sockets, the readdir order,
// names that differ only in case, the directory cache on real folders,
// drive C: as the only drive there is, and telling a terminal from a file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "host/host.h"
#include "host/host_testing.h"
#include "host/lookup_rule_testing.h"
#include "testing/test_folder.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder made the working directory for one test (InTestFolder);
// drive mappings made in the test are undone afterwards.
class PosixHost : public InTestFolder {
 protected:
  void TearDown() override {
    host::run_clock_ahead(std::chrono::nanoseconds(0));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      host::map_drive(letter, "");
    InTestFolder::TearDown();
  }

  // Writes the file `path`, relative to the folder or absolute.
  static void write(const std::string& path, const std::string& bytes) {
    test_support::write_file(path, bytes);
  }

  static std::string read_all(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::string read(std::unique_ptr<std::istream> in) {
    return in ? read_all(*in) : "(cannot open)";
  }

  // Changes made behind the layer's back to remembered directories whose
  // names begin with `prefix`, each followed by a lookup that must see it
  // (defined below, beside the tests that use it).
  static void expect_changes_seen(const std::string& prefix, bool settle);

  static int mode_bits(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777)
                                        : -1;
  }
};

TEST_F(PosixHost, CurrentDirectoryIsDriveCWithNoLengthLimit) {
  EXPECT_EQ(host::current_drive(), 2);
  std::string deep = folder_.string();
  for (int i = 0; i < 12; ++i) deep += "/level" + std::to_string(i);
  fs::create_directories(deep);
  ASSERT_EQ(host::change_directory(dos_text(deep)), 0);
  EXPECT_GT(dos_text(deep).size(), 80u);  // no 80-character limit
  EXPECT_EQ(host::current_directory(), dos_text(deep));
  EXPECT_EQ(fs::current_path().string(), deep);

  ASSERT_EQ(host::change_directory("c:\\"), 0);
  EXPECT_EQ(host::current_directory(), "C:\\");
  // The directory is spelled as stored, whatever the case typed.
  ASSERT_EQ(host::change_directory(cur_ + "\\LEVEL0"), 0);
  EXPECT_EQ(host::current_directory(), cur_ + "\\level0");
}

TEST_F(PosixHost, ModeWordFollowsTheKindAndTheWriteBits) {
  write("file", "12345");
  fs::create_directory("dir");
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  fs::create_symlink("file", "link");
  fs::create_symlink("nowhere", "dangling");
  fs::create_symlink("loop", "loop");
  struct Case {
    std::string path;
    int permissions;  // applied to "file" first; -1 leaves it
    int mode;         // 0: no status
  };
  const Case cases[] = {
      {"file", 0644, 0x8180},
      {"file", 0444, 0x8100},
      {"file", 0555, 0x8100},
      {"file", 0000, 0x8100},
      {"file", 0200, 0x8180},
      {"file", 0402, 0x8180},
      {"file", 0420, 0x8180},
      {"link", 0644, 0x8180},
      {"fifo", -1, 0x2180},
      {"C:\\dev\\null", -1, 0x2180},
      {"C:\\NUL", -1, 0x2180},
      {"file\\NUL", 0644, 0},
      {"dangling", -1, 0},
      {"loop", -1, 0},
      {"\\\\SRV\\SHARE\\file", -1, 0},
      {"D:\\", -1, 0},
      {"D:file", -1, 0},
  };
  for (const Case& c : cases) {
    if (c.permissions >= 0) {
      ASSERT_EQ(chmod("file", c.permissions), 0);
    }
    std::optional<host::Status> status = host::status(c.path);
    if (c.mode == 0) {
      EXPECT_FALSE(status.has_value()) << c.path;
    } else {
      ASSERT_TRUE(status.has_value()) << c.path;
      EXPECT_EQ(status->mode, c.mode)
          << c.path << " permissions " << c.permissions;
    }
  }
}

TEST_F(PosixHost, TimesAreClampedInto32Bits) {
  write("times", "x");
  const struct timespec far[2] = {{1LL << 33, 0}, {-(1LL << 33), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "times", far, 0), 0);
  std::optional<host::Status> status = host::status("times");
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->accessed_time, INT32_MAX);
  EXPECT_EQ(status->modified_time, INT32_MIN);
  EXPECT_GT(status->changed_time, 0);

  const struct timespec plain[2] = {{1000, 0}, {2000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "times", plain, 0), 0);
  status = host::status("times");
  EXPECT_EQ(status->accessed_time, 1000);
  EXPECT_EQ(status->modified_time, 2000);
}

TEST_F(PosixHost, LookupFoldsOnlyTheLettersAToZ) {
  write("\xe4.stg", "x");
  EXPECT_FALSE(host::status("\xc4.STG").has_value());
  EXPECT_TRUE(host::status("\xe4.STG").has_value());
}

// A POSIX folder may hold entries named NUL, which DOS could not: such an
// entry, in any case, is itself; NUL is the device only where there is
// none.
TEST_F(PosixHost, ARealEntryNamedNulWinsOverTheDevice) {
  write("track/nul.stg", "own bytes");
  write("track/Nul/nul.txt", "FNAME Null Raceway\n");
  write("other/ace.stg", "");
  fs::create_symlink("nowhere", "track/nul.lnk");
  struct Case {
    std::string path;
    int mode;  // 0: no status
  };
  const Case cases[] = {
      {"track\\nul.stg", 0x8180}, {"TRACK\\NUL.STG", 0x8180},
      {"track\\NUL", 0x4140},     {"track\\nul\\NUL.TXT", 0x8180},
      {"track\\nul.lnk", 0},  // the entry, a dangling link
      {"track\\nul.txt", 0x2180}, {"track\\NUL\\NUL.STG", 0x2180},
      {"other\\NUL.STG", 0x2180}, {"other\\nul", 0x2180},
      {"missing\\nul.stg", 0},
  };
  for (const Case& c : cases) {
    std::optional<host::Status> status = host::status(c.path);
    if (c.mode == 0) {
      EXPECT_FALSE(status.has_value()) << c.path;
    } else {
      ASSERT_TRUE(status.has_value()) << c.path;
      EXPECT_EQ(status->mode, c.mode) << c.path;
    }
  }
  EXPECT_EQ(read(host::open_binary_input("TRACK\\NUL.STG")), "own bytes");
  EXPECT_EQ(read(host::open_text_input("track\\NUL\\NUL.TXT")),
            "FNAME Null Raceway\n");
  EXPECT_EQ(read(host::open_binary_input("other\\NUL.STG")), "");
  std::vector<std::string> names;
  EXPECT_TRUE(host::enumerate("TRACK\\NUL", [&names](const std::string& n) {
    names.push_back(n);
    return true;
  }));
  EXPECT_EQ(names.size(), 3u);  // ".", ".." and nul.txt

  // Written, and deleted, as the file it is.
  *host::open_binary_output("track\\NUL.STG", false) << "new";
  EXPECT_EQ(read_file("track/nul.stg"), "new");
  EXPECT_EQ(host::remove_file("TRACK\\Nul.Stg"), 0);
  EXPECT_FALSE(fs::exists("track/nul.stg"));
  EXPECT_EQ(host::status("track\\nul.stg")->mode, 0x2180);  // the device again
}

TEST_F(PosixHost, ExactSpellingWinsOverACaseIgnoringMatch) {
  write("dir/ACE.STG", "upper");
  write("dir/ace.stg", "lower");
  write("dir/Ace.stg", "mixed");
  EXPECT_EQ(read(host::open_binary_input("dir\\ACE.STG")), "upper");
  EXPECT_EQ(read(host::open_binary_input("dir\\ace.stg")), "lower");
  EXPECT_EQ(read(host::open_binary_input("dir\\Ace.stg")), "mixed");

  // Otherwise the first match in the order readdir gives.
  std::string first;
  DIR* d = opendir("dir");
  ASSERT_NE(d, nullptr);
  while (dirent* entry = readdir(d)) {
    if (entry->d_name[0] != '.') {
      first = entry->d_name;
      break;
    }
  }
  closedir(d);
  EXPECT_EQ(read(host::open_binary_input("dir\\aCE.STG")),
            read_file("dir/" + first));
  EXPECT_TRUE(host::same_file("DIR\\aCe.sTg", "dir/" + first));
}

// The layer remembers a directory's entries only once the directory has
// been left unchanged for a moment (longer on file systems that stamp whole
// seconds). Running the layer's clock ahead makes the directories made so
// far count as settled, so that the following lookups come from the
// remembered entries; the fixture puts the clock back.
void let_directories_settle() {
  host::run_clock_ahead(std::chrono::seconds(3));
}

// Waits until a change made now gives the directory `dir` a later change
// time than it has: until the clock the file system stamps from has moved
// on (milliseconds on most file systems, up to two seconds on those that
// keep whole seconds). So a change behind the layer's back after this
// cannot hide behind the stamp the layer remembers.
void wait_for_a_later_stamp(const std::string& dir) {
  struct stat before;
  ASSERT_EQ(stat(dir.c_str(), &before), 0) << dir;
  const auto give_up =
      std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    // Touching a file of the same file system stamps it with the time a
    // change of the directory would get now.
    std::ofstream(dir + "/../.tick").put('x');
    struct stat tick;
    ASSERT_EQ(stat((dir + "/../.tick").c_str(), &tick), 0);
    if (tick.st_ctim.tv_sec > before.st_ctim.tv_sec ||
        (tick.st_ctim.tv_sec == before.st_ctim.tv_sec &&
         tick.st_ctim.tv_nsec > before.st_ctim.tv_nsec)) {
      return;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), give_up) << dir;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// What the lookup rule gives for `name` in the host folder `dir`, whose
// entries are taken in readdir order.
std::string expected_entry(const std::string& dir, const std::string& name) {
  std::vector<std::string> entries;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) entries.push_back(entry->d_name);
    closedir(d);
  }
  return test_support::first_match(entries, name);
}

TEST_F(PosixHost, RememberedEntriesKeepTheLookupRule) {
  // Created in an order that is not readdir's.
  const std::vector<std::string> names = test_support::many_spellings();
  for (const std::string& name : names) write("dir/" + name, name);
  let_directories_settle();

  const std::vector<std::string> queries =
      test_support::spelling_queries(names);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& query : queries) {
      std::string entry = expected_entry("dir", query);
      EXPECT_EQ(read(host::open_binary_input("DIR\\" + query)),
                entry.empty() ? "(cannot open)" : entry)
          << query << " round " << round;
    }
  }
}

// Changes made behind the layer's back to directories whose entries it
// remembers, each followed by a lookup that must see it. With `settle`, the
// directories have settled before the entries are remembered, so that the
// stamps alone tell a change; without, the directories count as changing
// still when the lookups come, as one that something keeps touching, and
// the remembered entries are confirmed rather than trusted.
void PosixHost::expect_changes_seen(const std::string& prefix, bool settle) {
  struct Case {
    std::string dir;     // made with "ace.stg", "Bat.stg" and "old.stg"
    std::string lookup;  // a DOS name within `dir`
    void (*change)(const std::string& dir);
    std::string expected;  // what reading the name gives afterwards
  };
  const Case cases[] = {
      {"created", "NEW.STG",
       [](const std::string& d) { write(d + "/new.stg", "new"); }, "new"},
      {"removed", "ACE.STG",
       [](const std::string& d) { fs::remove(d + "/ace.stg"); },
       "(cannot open)"},
      {"renamed", "ACE.STG",
       [](const std::string& d) { fs::rename(d + "/ace.stg", d + "/Ace.Stg"); },
       "ace.stg"},
      {"spelled", "BAT.STG",
       [](const std::string& d) {
         fs::remove(d + "/Bat.stg");
         write(d + "/bat.STG", "second");
       },
       "second"},
      {"exact", "ACE.STG",
       [](const std::string& d) { write(d + "/ACE.STG", "exact"); }, "exact"},
      {"replaced", "OLD.STG",
       [](const std::string& d) {
         fs::remove_all(d);
         write(d + "/Old.Stg", "in the new folder");
       },
       "in the new folder"},
  };
  for (const Case& c : cases) {
    for (const char* name : {"ace.stg", "Bat.stg", "old.stg"}) {
      write(prefix + c.dir + "/" + name, name);
    }
  }
  if (settle) {
    for (const Case& c : cases) wait_for_a_later_stamp(prefix + c.dir);
    let_directories_settle();
  }
  for (const Case& c : cases) {
    // Remembers the entries.
    host::status(prefix + c.dir + "\\" + c.lookup);
  }
  for (const Case& c : cases) c.change(prefix + c.dir);
  for (const Case& c : cases) {
    EXPECT_EQ(read(host::open_binary_input(prefix + c.dir + "\\" + c.lookup)),
              c.expected)
        << prefix << c.dir;
  }
}

TEST_F(PosixHost, RememberedEntriesFollowChangesBehindTheLayersBack) {
  expect_changes_seen("", true);
}

TEST_F(PosixHost, RememberedEntriesOfADirectoryStillChangingAreConfirmed) {
  expect_changes_seen("busy-", false);
  // Changing all the while: every lookup finds the directory changed.
  write("busy/ace.stg", "ace");
  write("busy/bat.stg", "bat");
  for (int i = 0; i < 20; ++i) {
    write("busy/sync.tmp", "");
    fs::remove("busy/sync.tmp");
    const char* name = i % 2 ? "ACE.STG" : "BAT.STG";
    EXPECT_EQ(read(host::open_binary_input(std::string("BUSY\\") + name)),
              i % 2 ? "ace" : "bat")
        << i;
    if (i == 10) {
      fs::rename("busy/bat.stg", "busy/Bat.Stg");
      write("busy/new.stg", "new");
    }
  }
  EXPECT_EQ(read(host::open_binary_input("BUSY\\NEW.STG")), "new");
}

// A folder found before is found again through the directories on its way
// while none of them has changed; a change in any of them, or another
// working directory, is seen at the next lookup.
TEST_F(PosixHost, AFolderFoundBeforeFollowsChangesOnItsWay) {
  write("a/b/c/x.stg", "first");
  write("elsewhere/a/b/c/x.stg", "in another working directory");
  // Waits for the file clock by rewriting a file made now, which changes
  // no directory, so that each step changes only its own.
  write("clock/tick", "");
  auto wait_for_a_later_stamp_than = [](const char* dir) {
    struct stat before;
    struct stat tick;
    ASSERT_EQ(stat(dir, &before), 0) << dir;
    for (int i = 0; i < 5000; ++i) {
      write("clock/tick", std::to_string(i));
      ASSERT_EQ(stat("clock/tick", &tick), 0);
      if (tick.st_ctim.tv_sec > before.st_ctim.tv_sec ||
          (tick.st_ctim.tv_sec == before.st_ctim.tv_sec &&
           tick.st_ctim.tv_nsec > before.st_ctim.tv_nsec)) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the file clock stands still";
  };
  struct Step {
    const char* what;
    const char* changed;  // the directory the change is made in
    void (*change)();
    const char* expected;
  };
  const Step steps[] = {
      {"a file beside the folder", "a/b", [] { write("a/b/y.stg", "y"); },
       "first"},
      {"the folder replaced", "a/b",
       [] {
         fs::rename("a/b/c", "a/b/c-old");
         write("a/b/c/x.stg", "replaced folder");
       },
       "replaced folder"},
      {"an exact spelling in the middle", "a",
       [] { write("a/B/c/x.stg", "exact middle"); }, "exact middle"},
      {"an exact spelling at the top", ".",
       [] { write("A/B/C/X.STG", "exact top"); }, "exact top"},
      {"the top removed", ".", [] { fs::remove_all("A"); }, "exact middle"},
      {"the middle removed", "a", [] { fs::remove_all("a/B"); },
       "replaced folder"},
      {"another working directory", nullptr,
       [] { fs::current_path("elsewhere"); }, "in another working directory"},
  };
  let_directories_settle();
  EXPECT_EQ(read(host::open_binary_input("A\\B\\C\\X.STG")), "first");
  EXPECT_EQ(read(host::open_binary_input("A\\B\\C\\X.STG")), "first");
  for (const Step& step : steps) {
    if (step.changed != nullptr) wait_for_a_later_stamp_than(step.changed);
    step.change();
    EXPECT_EQ(read(host::open_binary_input("A\\B\\C\\X.STG")), step.expected)
        << step.what;
    EXPECT_TRUE(host::settled_version("A\\B\\C\\X.STG").has_value())
        << step.what;
  }
}

// A change right after a lookup may fall within the same tick of the clock
// that stamps the directory, so its stamp alone may not show the change.
TEST_F(PosixHost, RememberedEntriesFollowChangesMadeAtOnce) {
  for (int i = 0; i < 50; ++i) {
    std::string dir = "at-once" + std::to_string(i);
    write(dir + "/ace.stg", "ace");
    EXPECT_EQ(read(host::open_binary_input(dir + "\\ACE.STG")), "ace");
    write(dir + "/bat.stg", "bat");
    EXPECT_EQ(read(host::open_binary_input(dir + "\\BAT.STG")), "bat") << dir;
  }
}

TEST_F(PosixHost, RememberedEntriesFollowTheLayersOwnChanges) {
  write("made/x", "");
  write("created/x", "");
  write("removed/ace.stg", "lower");
  write("removed/Ace.stg", "mixed");
  write("renamed/ace.stg", "ace");
  write("from/mover.stg", "moved");
  write("to/x", "");
  let_directories_settle();
  for (const char* path : {"MADE\\SUB", "CREATED\\NEW.STG", "REMOVED\\ACE.STG",
                           "RENAMED\\BAT.STG", "TO\\MOVER.STG"}) {
    host::status(path);  // remembers the entries
  }

  ASSERT_EQ(host::make_directory("made\\sub"), 0);
  EXPECT_EQ(host::attributes("MADE\\SUB"), 0x10);

  *host::open_binary_output("created\\new.stg", false) << "new";
  EXPECT_EQ(read(host::open_binary_input("CREATED\\NEW.STG")), "new");

  // Of two spellings the first in readdir order goes; the other one is
  // found afterwards.
  std::string first = expected_entry("removed", "ACE.STG");
  ASSERT_EQ(host::remove_file("REMOVED\\ACE.STG"), 0);
  EXPECT_FALSE(fs::exists("removed/" + first));
  std::string other = first == "ace.stg" ? "mixed" : "lower";
  EXPECT_EQ(read(host::open_binary_input("REMOVED\\ACE.STG")), other);

  ASSERT_EQ(host::rename_file("RENAMED\\ACE.STG", "renamed\\bat.stg").number,
            0);
  EXPECT_EQ(read(host::open_binary_input("RENAMED\\BAT.STG")), "ace");
  EXPECT_EQ(read(host::open_binary_input("RENAMED\\ACE.STG")), "(cannot open)");

  ASSERT_EQ(host::rename_file("FROM\\MOVER.STG", "to\\mover.stg").number, 0);
  EXPECT_EQ(read(host::open_binary_input("TO\\MOVER.STG")), "moved");
  EXPECT_EQ(read(host::open_binary_input("FROM\\MOVER.STG")), "(cannot open)");
}

// More directories than the layer keeps: those it let go are read again.
TEST_F(PosixHost, RememberedEntriesOfManyDirectories) {
  const int kFolders = 40;
  for (int i = 0; i < kFolders; ++i) {
    write("many/d" + std::to_string(i) + "/f" + std::to_string(i) + ".stg",
          std::to_string(i));
  }
  let_directories_settle();
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kFolders; ++i) {
      int at = round == 1 ? kFolders - 1 - i : i;
      const std::string n = std::to_string(at);
      std::string path = "MANY\\D";
      path += n;
      path += "\\F";
      path += n;
      path += ".STG";
      EXPECT_EQ(read(host::open_binary_input(path)), n) << "round " << round;
    }
  }
}

TEST_F(PosixHost, EnumerationInReaddirOrder) {
  write("tracks/b", "");
  write("tracks/A", "");
  fs::create_directory("tracks/.hidden");
  std::vector<std::string> expected;
  DIR* d = opendir("tracks");
  ASSERT_NE(d, nullptr);
  while (dirent* entry = readdir(d)) expected.push_back(entry->d_name);
  closedir(d);

  std::vector<std::string> names;
  auto collect = [&names](const std::string& name) {
    names.push_back(name);
    return true;
  };
  EXPECT_TRUE(host::enumerate("TRACKS", collect));
  EXPECT_EQ(names, expected);

  names.clear();
  EXPECT_FALSE(host::enumerate("\\\\SRV\\SHARE", collect));
  EXPECT_FALSE(host::enumerate("D:\\", collect));
  EXPECT_TRUE(names.empty());
}

TEST_F(PosixHost, InputOpensOnlyFilesAndCharacterDevices) {
  write("setup.stg", "bytes");
  ASSERT_EQ(mkfifo("fifo.stg", 0644), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socket_path = (folder_ / "sock.stg").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address),
            0);

  alarm(20);  // an open that blocks on the FIFO ends the test program
  EXPECT_EQ(read(host::open_binary_input("C:\\dev\\null")), "");
  for (const char* path :
       {"fifo.stg", "sock.stg", "\\\\SRV\\SHARE\\setup.stg", "D:\\setup.stg"}) {
    EXPECT_EQ(host::open_binary_input(path), nullptr) << path;
    EXPECT_EQ(host::open_text_input(path), nullptr) << path;
  }
  EXPECT_EQ(host::open_text_input("C:\\dev\\null"), nullptr);
  alarm(0);
  close(sock);
}

// DOS has no umask: a file the layer creates is readable and writable by
// its owner, so it is not refused as read-only the moment it is made.
TEST_F(PosixHost, ANewFileIsWritableWhateverTheUmask) {
  mode_t old_mask = umask(0277);
  std::unique_ptr<std::ostream> out =
      host::open_binary_output("NEW.STG", false);
  umask(old_mask);
  ASSERT_NE(out, nullptr);
  *out << "new";
  out.reset();
  EXPECT_EQ(read_file("NEW.STG"), "new");
  EXPECT_EQ(mode_bits("NEW.STG") & 0600, 0600);
  EXPECT_EQ(host::status("NEW.STG")->mode, 0x8180);
}

TEST_F(PosixHost, OutputRefusesFifosAndUnreachablePaths) {
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  alarm(20);  // an open that blocks on the FIFO ends the test program
  for (const char* path : {"fifo", "\\\\SRV\\SHARE\\x.bin", "D:\\x.bin"}) {
    EXPECT_EQ(host::open_binary_output(path, false), nullptr) << path;
    EXPECT_EQ(host::open_binary_output(path, true), nullptr) << path;
  }
  alarm(0);
}

// Both calls that create a file: the plain one and the locked one.
TEST_F(PosixHost, CreateOutputNeverGoesThroughALink) {
  write("old.bin", "keep");
  ASSERT_EQ(symlink("old.bin", "link"), 0);
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  for (const char* path :
       {"link", "dangling", "fifo", "\\\\SRV\\SHARE\\x.bin", "D:\\x.bin"}) {
    EXPECT_EQ(host::create_binary_output(path), nullptr) << path;
    EXPECT_EQ(host::create_locked_output(path), nullptr) << path;
  }
  EXPECT_EQ(read_file("old.bin"), "keep");
  EXPECT_FALSE(fs::exists("nowhere"));
}

// A link is no regular file: never locked, and removed as abandoned as it
// is, since it holds no bytes, what it points to untouched; a FIFO is
// neither locked nor removed; a second name of a link names the link
// itself.
TEST_F(PosixHost, ALinkIsNeverLockedAndRemovedAsItIs) {
  write("file", "x");
  ASSERT_EQ(symlink("file", "link"), 0);
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  alarm(20);  // an open that blocks on the FIFO ends the test program
  for (const char* path : {"link", "dangling", "fifo"}) {
    EXPECT_EQ(host::lock_file(path), nullptr) << path;
  }
  EXPECT_EQ(host::remove_if_abandoned("fifo"), 0);
  EXPECT_TRUE(fs::exists(fs::symlink_status("fifo")));
  for (const char* path : {"link", "dangling"}) {
    EXPECT_EQ(host::remove_if_abandoned(path), 1) << path;
    EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
  }
  alarm(0);
  EXPECT_EQ(read_file("file"), "x");
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);

  ASSERT_EQ(host::link_file("DANGLING", "second").number, 0);
  EXPECT_TRUE(fs::is_symlink("second"));
  EXPECT_EQ(fs::read_symlink("second"), "nowhere");
}

TEST_F(PosixHost, CopyPermissionsGivesTheModelsModeBits) {
  write("model", "");
  ASSERT_EQ(symlink("model", "link"), 0);
  int n = 0;
  for (int mode : {0600, 0640, 0755, 0444, 0604}) {
    ASSERT_EQ(chmod("model", mode), 0);
    for (const char* model : {"MODEL", "link"}) {  // a link is followed
      const std::string copy = "copy" + std::to_string(n++);
      std::unique_ptr<std::ostream> out = host::create_locked_output(copy);
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(host::copy_permissions(*out, model).number, 0);
      *out << "bytes";
      EXPECT_EQ(host::close_output(std::move(out)), 0);
      EXPECT_EQ(mode_bits(copy), mode) << model << " " << mode;
      EXPECT_EQ(read_file(copy), "bytes");
    }
  }
}

// The superuser may write every folder, whatever its bits.
TEST_F(PosixHost, MayWriteFollowsTheFoldersPermissionBits) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser passes every check";
  fs::create_directory("locked");
  ASSERT_EQ(chmod("locked", 0555), 0);
  EXPECT_FALSE(host::may_write("LOCKED"));
  ASSERT_EQ(chmod("locked", 0755), 0);
  EXPECT_TRUE(host::may_write("LOCKED"));
}

// Names that differ only in case, made behind the layer's back, and the
// layer's own changes beside them, answered from the names it keeps of the
// folder (its clock is run ahead, so that it trusts them).
TEST_F(PosixHost, ACaseTwinIsFoundInTheNamesTheLayerKeeps) {
  write("tw.stg", "lower");
  write("TW.STG", "upper");
  write("other.stg", "");
  write("sub/a.stg", "");
  write("sub/A.Stg", "");
  host::run_clock_ahead(std::chrono::seconds(3));
  struct Case {
    const char* path;
    bool twin;
  };
  const Case cases[] = {
      {"tw.stg", true},       {"TW.STG", true},     {"Tw.Stg", true},
      {"SUB\\A.STG", true},   {"other.stg", false}, {"OTHER.STG", false},
      {"missing.stg", false}, {"sub", false},       {"SUB\\B.STG", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::has_case_twin(c.path), c.twin) << c.path;
  }

  ASSERT_EQ(host::remove_file("TW.STG"), 0);  // the exact spelling goes
  EXPECT_FALSE(host::has_case_twin("tw.stg"));
  EXPECT_EQ(read(host::open_binary_input("TW.STG")), "lower");

  write("Other.Stg", "");  // behind the layer's back
  EXPECT_TRUE(host::has_case_twin("other.stg"));
  ASSERT_EQ(host::rename_file("Other.Stg", "third.stg").number, 0);
  EXPECT_FALSE(host::has_case_twin("OTHER.STG"));
  EXPECT_FALSE(host::has_case_twin("THIRD.STG"));
  ASSERT_EQ(host::link_file("third.stg", "sub\\third.stg").number, 0);
  EXPECT_TRUE(host::has_case_twin("sub\\a.stg"));
  EXPECT_FALSE(host::has_case_twin("SUB\\THIRD.STG"));
  ASSERT_EQ(host::remove_if_abandoned("SUB\\A.STG"), 1);
  EXPECT_FALSE(host::has_case_twin("sub\\a.stg"));
}

// In a child process: with interrupts held, writes 100 bytes under a
// file-size limit of 16 and tells what became of them.
void write_past_a_size_limit() {
  host::hold_interrupts();
  struct rlimit limit;
  limit.rlim_cur = 16;
  limit.rlim_max = RLIM_INFINITY;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::unique_ptr<std::ostream> out = host::create_locked_output("big");
  *out << std::string(100, 'x');
  const int closed = host::close_output(std::move(out));
  const int error = host::error_number();
  // The limit holds for the file that catches standard error too.
  limit.rlim_cur = RLIM_INFINITY;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::fprintf(stderr, "closed %d, %s, %jd bytes\n", closed,
               error == EFBIG ? "EFBIG" : "other",
               static_cast<std::intmax_t>(fs::file_size("big")));
  std::exit(0);
}

// While interrupts are held, a file-size limit fails the write (EFBIG)
// instead of ending the process with SIGXFSZ.
TEST_F(PosixHost, AFileSizeLimitFailsTheWriteWhileInterruptsAreHeld) {
  EXPECT_EXIT(write_past_a_size_limit(), ::testing::ExitedWithCode(0),
              "closed -1, EFBIG, 16 bytes");
}

TEST_F(PosixHost, RenameOfANetworkPathFails) {
  EXPECT_TRUE(
      host::rename_file("\\\\SRV\\SHARE\\b", "\\\\SRV\\SHARE\\c").failed());
}

TEST_F(PosixHost, RemoveLeavesAFifo) {
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  EXPECT_EQ(host::remove_file("fifo"), -1);
  EXPECT_TRUE(fs::exists(fs::symlink_status("fifo")));
}

TEST_F(PosixHost, AttributeWordFromKindWriteBitsAndName) {
  write("file", "");
  write(".hidden", "");
  fs::create_directory("dir");
  fs::create_directory(".dotdir");
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  EXPECT_EQ(host::attributes(".HIDDEN"), 0x22);
  EXPECT_EQ(host::attributes("dir"), 0x10);
  EXPECT_EQ(host::attributes("dir\\"), 0x10);
  EXPECT_EQ(host::attributes(".dotdir"), 0x12);
  EXPECT_EQ(host::attributes("."), 0x10);
  EXPECT_EQ(host::attributes("dir\\.."), 0x10);
  EXPECT_EQ(host::attributes("fifo"), 0);
  EXPECT_EQ(host::attributes("C:\\"), 0x10);

  ASSERT_EQ(chmod("file", 0666), 0);
  EXPECT_EQ(host::set_attributes("file", 0x01 | 0x02 | 0x04), 0);
  EXPECT_EQ(mode_bits("file"), 0444);  // every write bit cleared, nothing else
  EXPECT_EQ(host::set_attributes("file", 0x20), 0);
  EXPECT_EQ(mode_bits("file"), 0644);  // the owner's write bit only
  EXPECT_EQ(host::set_attributes("dir", 0x11), 0);
  EXPECT_EQ(host::attributes("dir"), 0x11);
  EXPECT_EQ(host::set_attributes("fifo", 1), -1);
  EXPECT_EQ(mode_bits("fifo"), 0644);
}

TEST_F(PosixHost, OnlyMappedDrivesExistBesideC) {
  EXPECT_FALSE(host::select_drive(0));
  EXPECT_FALSE(host::select_drive(3));
  EXPECT_EQ(host::current_drive(), 2);
  EXPECT_TRUE(host::select_drive(2));

  fs::create_directories("d-root/Games");
  host::map_drive('d', "d-root");
  ASSERT_TRUE(host::select_drive(3));
  ASSERT_EQ(host::change_directory("\\GAMES"), 0);
  EXPECT_EQ(host::current_directory(), "D:\\Games");  // spelled as stored
  EXPECT_EQ(host::change_directory("..\\.."), -1);    // not above its root
  EXPECT_EQ(host::current_directory(), "D:\\Games");
  host::map_drive('D', "");
  EXPECT_EQ(host::current_drive(), 2);  // C: again, once D: is gone
}

// Puts `fd` in place of standard error for one scope.
class StandardErrorAs {
 public:
  explicit StandardErrorAs(int fd) : saved_(dup(STDERR_FILENO)) {
    dup2(fd, STDERR_FILENO);
  }
  ~StandardErrorAs() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorAs(const StandardErrorAs&) = delete;
  StandardErrorAs& operator=(const StandardErrorAs&) = delete;

 private:
  int saved_;
};

// Puts `fd` in place of standard output for one scope.
class StandardOutputAs {
 public:
  explicit StandardOutputAs(int fd) : saved_(dup(STDOUT_FILENO)) {
    std::cout.flush();
    dup2(fd, STDOUT_FILENO);
  }
  ~StandardOutputAs() {
    std::cout.clear();
    std::cout.flush();
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  StandardOutputAs(const StandardOutputAs&) = delete;
  StandardOutputAs& operator=(const StandardOutputAs&) = delete;

 private:
  int saved_;
};

// std::cout writes file descriptor 1 itself: what is flushed is there, in
// order with standard error, and a write that fails fails the flush.
TEST_F(PosixHost, StandardOutputIsWrittenAtEveryFlush) {
  host::setup_standard_streams();
  int file = open("out", O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  {
    StandardOutputAs in_file(file);
    StandardErrorAs also_in_file(file);
    std::cout << "first line\n" << std::flush;
    EXPECT_EQ(test_support::read_file("out"), "first line\n");
    std::cout << "second ";
    std::cerr << "(error)";  // standard output is flushed first
    std::cout << "line" << std::endl;
    EXPECT_EQ(test_support::read_file("out"),
              "first line\nsecond (error)line\n");
  }
  close(file);
  int read_only = open("out", O_RDONLY);
  ASSERT_GE(read_only, 0);
  {
    StandardOutputAs unwritable(read_only);
    std::cout << "lost" << std::flush;
    EXPECT_TRUE(std::cout.bad());
    EXPECT_EQ(errno, EBADF);
  }
  close(read_only);
  EXPECT_TRUE(std::cout.good());
}

TEST_F(PosixHost, TellsATerminalFromAFileAndKeepsTheErrorNumber) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  int file = open("plain", O_RDWR | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  {
    StandardErrorAs on_terminal(terminal);
    EXPECT_TRUE(host::is_terminal(host::StandardStream::kError));
  }
  {
    StandardErrorAs in_file(file);
    errno = 0;
    EXPECT_FALSE(host::is_terminal(host::StandardStream::kError));
    EXPECT_EQ(errno, 0);
  }
  close(file);
  close(terminal);
  close(master);
}

}  // namespace
