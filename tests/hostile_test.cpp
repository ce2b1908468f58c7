// Whole-program tests on hostile installation trees, the kind that decades
// of copying between systems leave behind: TRACKS as a plain file, a track
// with thousands of entries, names with blanks and with bytes 128 to 255,
// huge and binary description files, setups that cannot be opened (a FIFO,
// a directory, a link loop), a huge setup and an endless one; and standard
// output that cannot be written; names that differ only in case, and names
// with control bytes written to a terminal. Every run is bounded in time, so
// a hang fails its test instead of stopping the suite, and every run must
// leave the tree exactly as it found it. POSIX hosts only (FIFOs, links, the
// shell, pseudo-terminals).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"

namespace {

namespace fs = std::filesystem;
using expect::kBanner;

// What a run may change in a tree, per entry: kind, permissions, size,
// inode, modification and status-change times, a link's target and a file's
// bytes (access times are left out: reading is allowed).
void add_snapshot(const fs::path& root, const fs::path& dir,
                  std::map<std::string, std::string>& entries) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat st;
    if (lstat(entry.path().c_str(), &st) != 0) continue;
    std::ostringstream state;
    state << std::oct << st.st_mode << std::dec << ' ' << st.st_size << ' '
          << st.st_ino << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec
          << ' ' << st.st_ctim.tv_sec << '.' << st.st_ctim.tv_nsec;
    if (S_ISLNK(st.st_mode)) state << " -> " << fs::read_symlink(entry.path());
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      state << " #" << std::hash<std::string>()(bytes.str());
    }
    entries[entry.path().lexically_relative(root).string()] = state.str();
    // Links are not followed: they may loop.
    if (S_ISDIR(st.st_mode)) add_snapshot(root, entry.path(), entries);
  }
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  add_snapshot(root, root, entries);
  return entries;
}

// The first line in which two texts differ, for texts too long to print.
std::string first_difference(const std::string& got, const std::string& want) {
  std::istringstream a(got);
  std::istringstream b(want);
  std::string line_a;
  std::string line_b;
  for (int line = 1;; ++line) {
    bool more_a = static_cast<bool>(std::getline(a, line_a));
    bool more_b = static_cast<bool>(std::getline(b, line_b));
    if (!more_a && !more_b) return "lines equal, ends differ";
    if (line_a != line_b || more_a != more_b) {
      return "line " + std::to_string(line) + ": got [" +
             line_a.substr(0, 200) + "] want [" + line_b.substr(0, 200) + "]";
    }
  }
}

void expect_text(const std::string& got, const std::string& want) {
  EXPECT_TRUE(got == want) << first_difference(got, want) << " (" << got.size()
                           << " bytes, want " << want.size() << ")";
}

void expect_result(const testing_process::ProcessResult& result,
                   const std::string& out, const std::string& err, int status) {
  expect_text(result.out, out);
  expect_text(result.err, err);
  EXPECT_EQ(result.status, status);
}

// Sets the disposition of SIGPIPE that the program inherits, for the length
// of one scope.
class SigpipeDisposition {
 public:
  explicit SigpipeDisposition(void (*handler)(int))
      : saved_(std::signal(SIGPIPE, handler)) {}
  ~SigpipeDisposition() { std::signal(SIGPIPE, saved_); }

 private:
  void (*saved_)(int);
};

class HostileTree : public RigprintInstallation {
 protected:
  // Runs rigprint through the shell line `line`, in which "$0" is the
  // program and "$@" the arguments; TIMED stands for the program under a
  // time limit, past which it is killed (status 137): a hang fails the test.
  Result run_shell(std::string line, const std::vector<std::string>& args) {
    const std::string timed = "timeout -s KILL 120 \"$0\" \"$@\"";
    line.replace(line.find("TIMED"), 5, timed);
    std::vector<std::string> shell_args = {"-c", line, RIGPRINT_BINARY};
    shell_args.insert(shell_args.end(), args.begin(), args.end());
    return testing_process::run_process("/bin/sh", shell_args,
                                        folder_.string());
  }

  // Runs rigprint with `args` under the time limit and expects the tree to
  // be unchanged afterwards.
  Result run_bounded(const std::vector<std::string>& args) {
    auto before = snapshot(folder_);
    Result result = run_shell("exec TIMED", args);
    expect_unchanged(before);
    return result;
  }

  // Runs each row by run_bounded and expects its output and status.
  void run_rows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(command_line(row.args));
      expect_result(run_bounded(row.args), row.out, row.err, row.status);
    }
  }

  void expect_unchanged(const std::map<std::string, std::string>& before) {
    auto after = snapshot(folder_);
    for (const auto& [path, state] : before) {
      auto found = after.find(path);
      if (found == after.end()) {
        ADD_FAILURE() << path << " is gone";
      } else if (found->second != state) {
        ADD_FAILURE() << path << " changed: " << state << " became "
                      << found->second;
      }
    }
    for (const auto& [path, state] : after) {
      if (before.count(path) == 0) ADD_FAILURE() << path << " appeared";
    }
  }

  void make_fifo(const std::string& relative) {
    ASSERT_EQ(mkfifo((folder_ / relative).c_str(), 0644), 0) << relative;
  }

  void make_link(const std::string& target, const std::string& relative) {
    fs::create_symlink(target, folder_ / relative);
  }

  // The upper-cased names of the entries of `relative` that hold ".STG",
  // in the host's order: the names the listings and the ALL form take.
  std::vector<std::string> setup_names(const std::string& relative) {
    std::vector<std::string> names;
    for (std::string name : entries(relative)) {
      for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      if (name.find(".STG") != std::string::npos) names.push_back(name);
    }
    return names;
  }
};

// The report of the IndyCar example file saved as `setup` of a track.
std::string indycar_report(const std::string& setup, const std::string& title) {
  return expect::with_header(expect::kIndyCarExample,
                             "IndyCar " + setup + " Setup for " + title);
}

TEST_F(HostileTree, TracksIsAPlainFile) {
  write_file("TRACKS", "FNAME Not a directory\n");
  const std::vector<Row> rows = {
      {{}, "", kBanner + expect::kHint + expect::track_listing({}), 0},
      {{"MI"}, "", kBanner + expect::setup_listing("MI", {}), 0},
      {{"MI", "ACE"},
       "",
       kBanner + expect::error_message("MI", "ACE") +
           expect::setup_listing("MI", {}),
       1},
      {{"MI", "ALL"}, "", kBanner, 1},
  };
  run_rows(rows);
}

TEST_F(HostileTree, TrackWithFiveThousandEntries) {
  // Lower-case names, as a tree copied to a case-sensitive host has them:
  // every setup is found through the case-ignoring lookup.
  write_file("TRACKS/big/big.txt", "FNAME Big Speedway\n");
  for (int i = 1; i < 5000; ++i) {
    write_file("TRACKS/big/s" + std::to_string(i) + ".stg",
               expect::indycar_example_file());
  }
  const std::vector<std::string> names = setup_names("TRACKS/big");
  ASSERT_EQ(names.size(), 4999u);
  std::string all;
  for (const std::string& name : names) {
    all += indycar_report(name.substr(0, name.size() - 4), "Big Speedway");
  }
  const std::vector<Row> rows = {
      {{"bi"}, "", kBanner + expect::setup_listing("Big Speedway", names), 0},
      {{"BI", "all"}, all, kBanner, 0},
      {{"BI", "s4999"}, indycar_report("S4999", "Big Speedway"), kBanner, 0},
  };
  run_rows(rows);
}

TEST_F(HostileTree, NamesWithBlanksAndBytes128To255) {
  std::string high;
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  // Only a to z are upper-cased: the bytes 128 to 255 stay as they are
  // (a Latin-1 upper-casing would turn 0xE0 to 0xFE into 0xC0 to 0xDE).
  const std::string track = "my track " + high;
  const std::string track_upper = "MY TRACK " + high;
  const std::string title = "Caf\xe9 \x80\xff Speedway";
  write_file("TRACKS/" + track + "/" + track + ".txt", "FNAME " + title + "\n");
  write_file("TRACKS/" + track + "/a b" + high + ".stg",
             expect::indycar_example_file());
  write_file("TRACKS/" + track + "/with blank.stg",
             expect::indycar_example_file());
  // Named directly: within 8 characters, as the single argument's name is
  // cut to 8.3.
  write_file("a b.STG", expect::indycar_example_file());

  const std::vector<std::string> names = setup_names("TRACKS/" + track);
  ASSERT_EQ(names.size(), 2u);
  std::string all;
  for (const std::string& name : names) {
    all += indycar_report(name.substr(0, name.size() - 4), title);
  }
  const std::vector<Row> rows = {
      {{},
       "",
       kBanner + expect::kHint + expect::track_listing({track_upper + title}),
       0},
      {{"my track"}, "", kBanner + expect::setup_listing(title, names), 0},
      {{"my", "all"}, all, kBanner, 0},
      {{"my", "a b" + high}, indycar_report("A B" + high, title), kBanner, 0},
      {{"MY TRACK " + high, "with blank"},
       indycar_report("WITH BLANK", title),
       kBanner,
       0},
      {{"a b"},
       expect::with_header(expect::kIndyCarExample, "IndyCar A B Setup"),
       kBanner,
       0},
  };
  run_rows(rows);
}

TEST_F(HostileTree, HugeAndBinaryDescriptionFiles) {
  const std::string mebibyte(1 << 20, 'L');
  const std::string nul(1, '\0');
  // The long name is a line of 1 MiB.
  write_file("TRACKS/LONG/LONG.TXT", "FNAME " + mebibyte + "\r\n");
  write_file("TRACKS/LONG/ACE.STG", expect::indycar_example_file());
  // A line of 1 MiB before the FNAME line.
  write_file("TRACKS/JUNK/JUNK.TXT", mebibyte + "\nFNAME Junk Raceway\n");
  // A line of 1 MiB and no line end at all, no FNAME: no long name.
  write_file("TRACKS/ENDLESS/ENDLESS.TXT", mebibyte);
  // NUL bytes are bytes like any other: in the long name they are kept, at
  // the start of a line they keep FNAME from being its key.
  write_file(
      "TRACKS/NULS/NULS.TXT",
      nul + nul + "\n" + nul + "FNAME Hidden\nFNAME Nul" + nul + " Speedway\n");
  write_file("TRACKS/NULS/ACE.STG", expect::indycar_example_file());
  const std::map<std::string, std::string> titles = {
      {"LONG", mebibyte},
      {"JUNK", "Junk Raceway"},
      {"NULS", "Nul" + nul + " Speedway"}};

  std::vector<std::string> lines;
  for (const std::string& name : entries("TRACKS")) {
    auto title = titles.find(name);
    if (title == titles.end()) continue;
    lines.push_back(name + std::string(16 - name.size(), ' ') + title->second);
  }
  const std::vector<Row> rows = {
      {{}, "", kBanner + expect::kHint + expect::track_listing(lines), 0},
      {{"LONG", "ACE"}, indycar_report("ACE", mebibyte), kBanner, 0},
      {{"NULS", "ACE"}, indycar_report("ACE", titles.at("NULS")), kBanner, 0},
      {{"ENDLESS"}, "", kBanner + expect::setup_listing("ENDLESS", {}), 0},
  };
  run_rows(rows);
}

TEST_F(HostileTree, SetupsThatCannotBeOpened) {
  write_file("TRACKS/MI/MI.TXT", "FNAME Michigan Speedway\n");
  write_file("TRACKS/MI/ACE.STG", expect::indycar_example_file());
  // A FIFO with no writer would block a reader that opened it.
  make_fifo("TRACKS/MI/PIPE.STG");
  make_directory("TRACKS/MI/DIR.STG");
  make_link("LOOP.STG", "TRACKS/MI/LOOP.STG");
  // A description file that is a FIFO gives no long name, and no hang.
  make_directory("TRACKS/FIFO");
  make_fifo("TRACKS/FIFO/FIFO.TXT");
  // Named directly in the current folder.
  make_fifo("PIPE.STG");
  make_directory("DIR.STG");

  const std::string listing =
      expect::setup_listing("Michigan Speedway", setup_names("TRACKS/MI"));
  const auto cannot_open = [&](const std::string& setup) {
    return kBanner + expect::error_message("MI", setup) + listing;
  };
  const std::vector<Row> rows = {
      {{"MI", "PIPE"}, "", cannot_open("PIPE"), 1},
      {{"MI", "DIR"}, "", cannot_open("DIR"), 1},
      {{"MI", "LOOP"}, "", cannot_open("LOOP"), 1},
      // ALL passes over all three without a word.
      {{"MI", "ALL"}, indycar_report("ACE", "Michigan Speedway"), kBanner, 0},
      {{},
       "",
       kBanner + expect::kHint +
           expect::track_listing({"MI              Michigan Speedway"}),
       0},
      {{"FIFO", "ALL"}, "", kBanner, 1},
      // A FIFO has a status that passes the test for a writable setup, so
      // the setup is tried, cannot be opened, and the error path follows.
      {{"PIPE"},
       "",
       kBanner + expect::error_message("", "PIPE") +
           expect::setup_listing("PIPE", {}),
       1},
      // A directory is no writable setup: the setup listing instead.
      {{"DIR"}, "", kBanner + expect::setup_listing("DIR", {}), 0},
  };
  run_rows(rows);
}

TEST_F(HostileTree, SymbolicLinkLoopsUnderTracks) {
  write_file("TRACKS/MI/MI.TXT", "FNAME Michigan Speedway\n");
  write_file("TRACKS/MI/ACE.STG", expect::indycar_example_file());
  make_link("LOOP", "TRACKS/LOOP");
  make_link("BACK", "TRACKS/FORTH");
  make_link("FORTH", "TRACKS/BACK");
  const std::vector<Row> rows = {
      {{},
       "",
       kBanner + expect::kHint +
           expect::track_listing({"MI              Michigan Speedway"}),
       0},
      {{"LO"}, "", kBanner + expect::setup_listing("LOOP", {}), 0},
      {{"LO", "ALL"}, "", kBanner, 1},
      {{"FO", "ACE"},
       "",
       kBanner + expect::error_message("FORTH", "ACE") +
           expect::setup_listing("FORTH", {}),
       1},
      {{"MI", "ACE"}, indycar_report("ACE", "Michigan Speedway"), kBanner, 0},
  };
  run_rows(rows);
}

TEST_F(HostileTree, OnlyTheFirst128BytesOfASetupAreRead) {
  write_file("TRACKS/MI/MI.TXT", "FNAME Michigan Speedway\n");
  // 10 MiB: the NASCAR example, then bytes no report shows.
  write_file("TRACKS/MI/BIG.STG", expect::nascar_example_file() +
                                      std::string((10 << 20) - 128, '\xff'));
  // An endless file: a reader that went on to its end would never stop.
  make_link("/dev/zero", "TRACKS/MI/ZERO.STG");
  const std::vector<Row> rows = {
      {{"MI", "BIG"},
       expect::with_header(expect::kNascarExample,
                           "NASCAR BIG Setup for Michigan Speedway"),
       kBanner,
       0},
      {{"MI", "ZERO"},
       expect::with_header(expect::kNascarOfZeros,
                           "NASCAR ZERO Setup for Michigan Speedway"),
       kBanner,
       0},
  };
  run_rows(rows);
}

// Entries named NUL, which a POSIX folder may hold and DOS could not: an
// entry of that name, in any case, is itself, not the null device. The
// setup nul.stg holds the NASCAR example, which a report of the device (no
// bytes) would not show, and the track nul has its description file.
TEST_F(HostileTree, EntriesNamedNulAreThemselves) {
  write_file("TRACKS/MI/MI.TXT", "FNAME Michigan Speedway\n");
  write_file("TRACKS/MI/nul.stg", expect::nascar_example_file());
  write_file("TRACKS/nul/nul.txt", "FNAME Null Island Raceway\n");
  write_file("TRACKS/nul/ACE.STG", expect::indycar_example_file());
  std::vector<std::string> listed;
  for (const std::string& track : entries("TRACKS")) {
    listed.push_back(track == "MI" ? "MI              Michigan Speedway"
                                   : "NUL             Null Island Raceway");
  }
  const std::string nul_report = expect::with_header(
      expect::kNascarExample, "NASCAR NUL Setup for Michigan Speedway");
  const std::vector<Row> rows = {
      {{}, "", kBanner + expect::kHint + expect::track_listing(listed), 0},
      {{"MI"},
       "",
       kBanner + expect::setup_listing("Michigan Speedway", {"NUL.STG"}),
       0},
      {{"MI", "NUL"}, nul_report, kBanner, 0},
      {{"MI", "ALL"}, nul_report, kBanner, 0},
      {{"NU"},
       "",
       kBanner + expect::setup_listing("Null Island Raceway", {"ACE.STG"}),
       0},
      {{"NU", "ACE"}, indycar_report("ACE", "Null Island Raceway"), kBanner, 0},
  };
  run_rows(rows);
}

// Names that differ only in case, which a POSIX folder may hold side by side
// and DOS never did: setups ACE.STG and ace.stg in one track, and tracks T
// and t. Every name taken from a folder opens the entry it came from, so
// each report is printed once and of its own file; the output shows the
// names upper-cased. The two setups of a track hold different simulations,
// and the two tracks hold them the other way round, so that a report of
// the wrong file or of the wrong track shows.
class CaseTwins : public HostileTree {
 protected:
  void SetUp() override {
    HostileTree::SetUp();
    write_file("TRACKS/T/T.TXT", "FNAME Upper Tee\n");
    write_file("TRACKS/T/ACE.STG", expect::indycar_example_file());
    write_file("TRACKS/T/ace.stg", expect::nascar_example_file());
    write_file("TRACKS/t/t.txt", "FNAME Lower Tee\n");
    write_file("TRACKS/t/ACE.STG", expect::nascar_example_file());
    write_file("TRACKS/t/ace.stg", expect::indycar_example_file());
    // Named on its own: the writable one and a read-only one.
    write_file("ro.stg", expect::indycar_example_file());
    write_file("RO.STG", expect::nascar_example_file());
    make_read_only("RO.STG");
  }

  static bool is_indycar(const std::string& folder, const std::string& entry) {
    return (folder == "T") == (entry == "ACE.STG");
  }

  static std::string title_of(const std::string& folder) {
    return folder == "T" ? "Upper Tee" : "Lower Tee";
  }

  // The report of the setup `entry` of the track folder `folder` under the
  // header `header`, which names the simulation first.
  static std::string report_of(const std::string& folder,
                               const std::string& entry,
                               const std::string& header) {
    bool indycar = is_indycar(folder, entry);
    return expect::with_header(
        indycar ? expect::kIndyCarExample : expect::kNascarExample,
        (indycar ? "IndyCar " : "NASCAR ") + header);
  }
};

TEST_F(CaseTwins, EachEntryOpensItsOwnFile) {
  const std::vector<std::string> tracks = entries("TRACKS");
  ASSERT_EQ(tracks.size(), 2u);
  // Every typed track resolves to the first of the two the host delivers.
  const std::string first = tracks[0];
  std::vector<std::string> listed;
  for (const std::string& track : tracks) {
    listed.push_back("T               " + title_of(track));
  }
  std::string all;
  std::vector<std::string> setups;
  for (const std::string& entry : entries("TRACKS/" + first)) {
    if (entry == "T.TXT" || entry == "t.txt") continue;
    all += report_of(first, entry, "ACE Setup for " + title_of(first));
    setups.push_back("ACE.STG");
  }
  ASSERT_EQ(setups.size(), 2u);
  const auto typed = [&](const std::string& folder, const std::string& entry) {
    return report_of(folder, entry, "TRACKS\\T\\ACE.STG Setup");
  };
  const std::vector<Row> rows = {
      {{}, "", kBanner + expect::kHint + expect::track_listing(listed), 0},
      {{"T", "ALL"}, all, kBanner, 0},
      {{"t", "all"}, all, kBanner, 0},
      {{"t"}, "", kBanner + expect::setup_listing(title_of(first), setups), 0},
      // A setup named within a track is an upper-cased name, as on DOS.
      {{"T", "ace"},
       report_of(first, "ACE.STG", "ACE Setup for " + title_of(first)),
       kBanner,
       0},
      // A path typed on its own opens the file spelled exactly so.
      {{"tracks/t/ace.stg"}, typed("t", "ace.stg"), kBanner, 0},
      {{"tracks/t/ACE.STG"}, typed("t", "ACE.STG"), kBanner, 0},
      {{"TRACKS/T/ace.stg"}, typed("T", "ace.stg"), kBanner, 0},
      {{"TRACKS/T/ACE.STG"}, typed("T", "ACE.STG"), kBanner, 0},
      // The writable one is tested and printed; the read-only one is
      // listed instead.
      {{"ro.stg"},
       expect::with_header(expect::kIndyCarExample, "IndyCar RO.STG Setup"),
       kBanner,
       0},
      {{"RO.STG"}, "", kBanner + expect::setup_listing("RO.STG", {}), 0},
  };
  run_rows(rows);
}

// Runs rigprint with `args` in `dir` with standard output and standard error
// on one pseudo-terminal, in raw mode so that every byte reaches it as
// written, and standard input from /dev/null. `out` holds what the terminal
// received; a run that takes longer than two minutes is killed (status -1).
testing_process::ProcessResult run_on_terminal(
    const std::string& dir, const std::vector<std::string>& args) {
  testing_process::ProcessResult result;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return result;
  const char* slave_name = nullptr;
  if (grantpt(master) != 0 || unlockpt(master) != 0 ||
      (slave_name = ptsname(master)) == nullptr) {
    close(master);
    return result;
  }
  // Opened here, before the child starts, so that the master reads the
  // child's output until the last copy of the terminal closes.
  int slave = open(slave_name, O_RDWR | O_NOCTTY);
  struct termios raw;
  if (slave < 0 || tcgetattr(slave, &raw) != 0) {
    close(master);
    return result;
  }
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(slave, 1) < 0 || dup2(slave, 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(127);
    }
    close(master);
    std::vector<char*> argv = {const_cast<char*>(RIGPRINT_BINARY)};
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(RIGPRINT_BINARY, argv.data());
    _exit(127);
  }
  close(slave);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::minutes(2);
  bool killed = false;
  for (;;) {
    pollfd fd = {master, POLLIN, 0};
    if (poll(&fd, 1, 1000) < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    char chunk[4096];
    ssize_t got = read(master, chunk, sizeof chunk);
    if (got > 0) {
      result.out.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      break;  // EIO: the child has closed the terminal
    }
  }
  close(master);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (!killed && WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  }
  return result;
}

// Names and long names with control bytes: an escape sequence in a long
// name, a byte 0x01 in a setup's file name, a bell in a track's folder. On
// a terminal each control byte shows as '?', so no file can recolour or
// garble it; into a pipe every byte goes as it stands.
class ControlBytesInNames : public HostileTree {
 protected:
  void SetUp() override {
    HostileTree::SetUp();
    write_file("TRACKS/ESC/ESC.TXT", "FNAME Esc\x1b[31mRed\n");
    write_file(std::string("TRACKS/ESC/a") + '\x01' + "b.stg",
               expect::indycar_example_file());
    write_file("TRACKS/B\aL/B\aL.TXT", "FNAME Bell\n");
  }
};

TEST_F(ControlBytesInNames, ShowAsQuestionMarksOnATerminalOnly) {
  struct Case {
    std::vector<std::string> args;
    bool report;  // the answer is on standard output
    std::string raw;
    std::string masked;
    int status;
  };
  std::vector<std::string> raw_tracks;
  std::vector<std::string> masked_tracks;
  for (const std::string& name : entries("TRACKS")) {
    if (name == "ESC") {
      raw_tracks.push_back("ESC             Esc\x1b[31mRed");
      masked_tracks.push_back("ESC             Esc?[31mRed");
    } else {
      raw_tracks.push_back("B\aL             Bell");
      masked_tracks.push_back("B?L             Bell");
    }
  }
  // "A", the byte 0x01, "B": the setup's name upper-cased, raw.
  const std::string setup = std::string("A") + '\x01' + "B";
  const Case cases[] = {
      {{},
       false,
       expect::kHint + expect::track_listing(raw_tracks),
       expect::kHint + expect::track_listing(masked_tracks),
       0},
      {{"ESC"},
       false,
       expect::setup_listing("Esc\x1b[31mRed", {setup + ".STG"}),
       expect::setup_listing("Esc?[31mRed", {"A?B.STG"}),
       0},
      {{"ESC", "ALL"},
       true,
       indycar_report(setup, "Esc\x1b[31mRed"),
       indycar_report("A?B", "Esc?[31mRed"),
       0},
      {{"B\a", "NONE"},
       false,
       expect::error_message("B\aL", "NONE") +
           expect::setup_listing("Bell", {}),
       expect::error_message("B?L", "NONE") + expect::setup_listing("Bell", {}),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(command_line(c.args));
    const auto before = snapshot(folder_);
    Result on_terminal = run_on_terminal(folder_.string(), c.args);
    expect_unchanged(before);
    // Both streams reach the terminal in the order they were written.
    expect_text(on_terminal.out, kBanner + c.masked);
    EXPECT_EQ(on_terminal.status, c.status);
    Result piped = run_bounded(c.args);
    expect_text(piped.out, c.report ? c.raw : "");
    expect_text(piped.err, kBanner + (c.report ? "" : c.raw));
    EXPECT_EQ(piped.status, c.status);
  }
}

// Standard output that cannot be written, with enough reports (about 1 MB)
// that a reader who stops early leaves most of them unwritten.
class UnwritableOutput : public HostileTree {
 protected:
  void SetUp() override {
    HostileTree::SetUp();
    write_file("TRACKS/MI/MI.TXT", "FNAME Michigan Speedway\n");
    for (int i = 1; i <= 1000; ++i) {
      write_file("TRACKS/MI/S" + std::to_string(i) + ".STG",
                 expect::indycar_example_file());
    }
  }

  const std::string cannot_write =
      kBanner + "rigprint: cannot write standard output\n";
};

TEST_F(UnwritableOutput, FullOrClosedGivesStatus1AndOneLine) {
  for (const char* line : {"exec TIMED >/dev/full", "exec TIMED >&-"}) {
    SCOPED_TRACE(line);
    expect_result(run_shell(line, {"MI", "ALL"}), "", cannot_write, 1);
  }
}

TEST_F(UnwritableOutput, ReaderThatStopsEarlyEndsTheProgramQuietly) {
  // The program's status goes to standard error after its own output.
  const char line[] = "{ TIMED; echo \"status $?\" >&2; } | head -n 1";
  const std::string first_line = " " + std::string(75, '=') + "\n";
  {
    // As a shell starts it: SIGPIPE ends the program (128 + 13).
    SigpipeDisposition deflt(SIG_DFL);
    expect_result(run_shell(line, {"MI", "ALL"}), first_line,
                  kBanner + "status 141\n", 0);
  }
  {
    // With SIGPIPE ignored the writes fail instead: the program ends with
    // status 1 and says nothing, since nobody is reading any more.
    SigpipeDisposition ignore(SIG_IGN);
    expect_result(run_shell(line, {"MI", "ALL"}), first_line,
                  kBanner + "status 1\n", 0);
  }
}

// A listing or usage text that cannot be written: the whole answer of
// those forms goes to standard error, so a failure there is no success. The
// long name of the one track is 1 MiB, more than any pipe holds, so that a
// reader who stops early leaves most of both listings unwritten.
class UnwritableListing : public HostileTree {
 protected:
  void SetUp() override {
    HostileTree::SetUp();
    write_file("TRACKS/LONG/LONG.TXT", "FNAME " + long_name_ + "\n");
    write_file("TRACKS/LONG/ACE.STG", expect::indycar_example_file());
  }

  const std::string long_name_ = std::string(1 << 20, 'L');
};

TEST_F(UnwritableListing, GivesStatus1AndNoMessage) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
    std::string out;
    int status;
  };
  const std::string report = indycar_report("ACE", long_name_);
  const Case cases[] = {
      {"exec TIMED 2>/dev/full", {}, "", 1},
      {"exec TIMED 2>/dev/full", {"LO"}, "", 1},
      {"exec TIMED 2>/dev/full", {"/?"}, "", 1},
      {"exec TIMED 2>&-", {}, "", 1},
      {"exec TIMED 2>&-", {"LO"}, "", 1},
      // A report's answer is on standard output: the banner lost on
      // standard error changes nothing.
      {"exec TIMED 2>/dev/full", {"LO", "ACE"}, report, 0},
      {"exec TIMED 2>/dev/full", {"LO", "ALL"}, report, 0},
      // The error path and the usage error keep their own statuses.
      {"exec TIMED 2>/dev/full", {"LO", "NONE"}, "", 1},
      {"exec TIMED 2>/dev/full", {"A", "B", "C"}, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + command_line(c.args));
    expect_result(run_shell(c.line, c.args), c.out, "", c.status);
  }
}

TEST_F(UnwritableListing, ReaderThatStopsEarlyEndsTheProgramQuietly) {
  // The program's status goes to the test's standard error after the
  // listing went into the pipe.
  const char line[] = "{ TIMED 2>&1; echo \"status $?\" >&2; } | head -n 1";
  const std::string first_line = kBanner.substr(0, kBanner.find('\n') + 1);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"LO"}}) {
    SCOPED_TRACE(command_line(args));
    {
      SigpipeDisposition deflt(SIG_DFL);
      expect_result(run_shell(line, args), first_line, "status 141\n", 0);
    }
    {
      SigpipeDisposition ignore(SIG_IGN);
      expect_result(run_shell(line, args), first_line, "status 1\n", 0);
    }
  }
}

}  // namespace
