// rigtool copy, set, import and restore killed at every system call that can
// change a file, a folder or a lock. strace runs the program and sends it
// SIGKILL on entering the call, so the call never happens; after each kill the
// destination track must hold every setup whole, each NAME.STG with its
// old or its new bytes and NAME.BAK as the write path promises, and
// nothing else but temporary files of the write path. The next run that
// writes into the track must clear those away and leave every setup as the
// killed run left it. export and sheet, killed alike, must leave the file
// of -o with its old bytes or all of its new ones. Linux only (strace);
// skipped where strace is missing or may not trace.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "installation.h"

namespace {

namespace fs = std::filesystem;

using test_support::Tree;

// The snapshot of the folder `tracks` but for what its track `track`
// holds.
Tree other_tracks(const fs::path& tracks, const std::string& track) {
  Tree tree = test_support::tree_of(tracks);
  for (auto it = tree.begin(); it != tree.end();) {
    if (it->first.compare(0, track.size() + 1, track + "/") == 0) {
      it = tree.erase(it);
    } else {
      ++it;
    }
  }
  return tree;
}

// .rigtool-<12 hexadecimal digits>.tmp: a temporary file of the write path.
bool is_temporary(const std::string& name) {
  const std::string prefix = ".rigtool-";
  const std::string suffix = ".tmp";
  if (name.size() != prefix.size() + 12 + suffix.size() ||
      name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<long>(prefix.size()),
                     name.end() - static_cast<long>(suffix.size()), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
}

// The calls that may change a file, a folder or a lock, as strace's
// trace= and inject= take them. strace passes over a name marked '?' that
// the host's architecture lacks (open, creat, rename and others on arm64).
const char kChangingCalls[] =
    // creating and writing files
    "?open,?openat,?openat2,?creat,?write,?writev,?pwrite64,?pwritev,"
    "?pwritev2,?sendfile,?copy_file_range,?fallocate,?ftruncate,?truncate,"
    // putting them on the disk
    "?fsync,?fdatasync,?sync_file_range,"
    // names
    "?link,?linkat,?symlink,?symlinkat,?rename,?renameat,?renameat2,"
    "?unlink,?unlinkat,?rmdir,?mkdir,?mkdirat,"
    // attributes and locks
    "?fchmod,?fchmodat,?chmod,?fchown,?fchownat,?utimensat,?flock";

// A call to kill at: the `number`th call of its name, as strace counts
// them for `when=`.
struct Call {
  std::string name;
  int number;
};

// How many calls of each name an strace log names: each line is a call
// ("openat(AT_FDCWD, ..."), after the process id where strace follows
// children; signals and the exit are passed over.
std::map<std::string, int> calls_in(const fs::path& log) {
  std::map<std::string, int> counts;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of("0123456789 ");
    if (start == std::string::npos) continue;
    const std::size_t end = line.find('(', start);
    if (end == std::string::npos || end == start) continue;
    const std::string name = line.substr(start, end - start);
    if (std::all_of(name.begin(), name.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        })) {
      ++counts[name];
    }
  }
  return counts;
}

// A setup of the destination track and the states its two files, NAME.STG
// and NAME.BAK, may be in while the run goes on (nullopt: no such file), in
// the order the run passes through them; it ends in the last one.
using Pair = std::pair<std::optional<std::string>, std::optional<std::string>>;

struct SetupStates {
  std::string name;
  std::vector<Pair> states;
};

std::string describe(const Pair& pair) {
  const auto one = [](const std::optional<std::string>& bytes) {
    return bytes ? "\"" + *bytes + "\"" : std::string("none");
  };
  return "STG " + one(pair.first) + ", BAK " + one(pair.second);
}

struct KillCase {
  std::string name;
  std::vector<std::string> args;
  std::string track;                // the destination track, under TRACKS
  std::vector<SetupStates> setups;  // every setup that track holds
  std::vector<std::string> before;  // a run that makes what args read, in
                                    // each fresh tree; none when empty
};

// GoogleTest names a case by its name.
void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

const std::string kExtra = "extra, written after the kill";

// The tree every run starts from:
//   TRACKS/SRC/   ACE.STG
//   TRACKS/T/     A.STG, B.STG, C.STG
//   TRACKS/X/     EXTRA.STG, what the run after the kill copies
//   TRACKS/DEST/  ACE.STG with its older backup ACE.BAK
//   TRACKS/U/     A.STG with its older backup A.BAK, B.STG, KEEP.STG
// A run of rigtool under strace: a fixture for the cases below.
class TracedRigtool : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    strace_ = find_strace();
    if (strace_.empty()) GTEST_SKIP() << "strace is not installed";
    const Result probe = testing_process::run_process(
        strace_, {"-o", "/dev/null", "true"}, folder_.string());
    if (probe.status != 0) {
      GTEST_SKIP() << "strace cannot trace here: " << probe.err;
    }
  }

  static std::string find_strace() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      const std::string candidate = dir + "/strace";
      if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    return std::string();
  }

  // Runs rigtool with `program_args` under strace, which traces the
  // changing calls, writes them to `log` when that is given and kills the
  // program at `kill` when that is given.
  Result run_traced(const std::vector<std::string>& program_args,
                    const std::string& log, const Call* kill) {
    std::vector<std::string> args = {"-f", "-o",
                                     log.empty() ? "/dev/null" : log, "-e",
                                     std::string("trace=") + kChangingCalls};
    // LeakSanitizer, in a build that has it, cannot check a traced process.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    args.push_back("-E");
    args.push_back(std::string("ASAN_OPTIONS=") +
                   (sanitizer != nullptr && *sanitizer != '\0'
                        ? std::string(sanitizer) + ":"
                        : std::string()) +
                   "detect_leaks=0");
    if (kill != nullptr) {
      args.push_back("-e");
      args.push_back("inject=?" + kill->name +
                     ":signal=KILL:when=" + std::to_string(kill->number));
    }
    args.push_back(RIGTOOL_BINARY);
    args.insert(args.end(), program_args.begin(), program_args.end());
    return testing_process::run_process(strace_, args, folder_.string());
  }

  // Runs rigtool with `args` in a tree `build` makes afresh each time,
  // killed at each call `logged` names (calls_in): at its first, its second
  // and so on until a run gets to the end, since strace counts the calls of
  // each name apart and how many a run makes may vary a little (the
  // directory cache looks again at a folder changed a moment ago). Calls
  // `killed` after each run that was killed and `finished` after the one
  // that got to the end; stops at the first failure. The kill points are
  // recorded as the test's properties.
  void kill_at_every_call(const std::vector<std::string>& args,
                          const std::map<std::string, int>& logged,
                          const std::function<void()>& build,
                          const std::function<void()>& killed,
                          const std::function<void()>& finished) {
    int kill_points = 0;
    std::string per_call;
    for (const auto& [name, count] : logged) {
      int number = 1;
      for (; number <= 2 * count + 10; ++number) {
        SCOPED_TRACE("killed at " + name + " #" + std::to_string(number));
        build();
        const Call call{name, number};
        const Result result = run_traced(args, std::string(), &call);
        if (result.status == 0) {
          finished();
          break;
        }
        // strace ends itself by the signal that ended the program.
        ASSERT_EQ(result.status, -1) << result.err;
        ++kill_points;
        killed();
        if (HasFailure()) return;
      }
      EXPECT_LE(number, 2 * count + 10) << "every run at " << name << " killed";
      per_call += (per_call.empty() ? "" : " ") + name + "=" +
                  std::to_string(number - 1);
    }
    RecordProperty("kill_points", kill_points);
    RecordProperty("kill_points_by_call", per_call);
  }

  std::string strace_;
};

class RigtoolKill : public TracedRigtool,
                    public ::testing::WithParamInterface<KillCase> {
 protected:
  void build_tree() {
    fs::remove_all(folder_ / "TRACKS");
    write_file("TRACKS/SRC/ACE.STG", "src ace");
    write_file("TRACKS/T/A.STG", "t a");
    write_file("TRACKS/T/B.STG", "t b");
    write_file("TRACKS/T/C.STG", "t c");
    write_file("TRACKS/X/EXTRA.STG", kExtra);
    write_file("TRACKS/DEST/ACE.STG", "dest ace");
    write_file("TRACKS/DEST/ACE.BAK", "dest ace, older");
    write_file("TRACKS/U/A.STG", "u a");
    write_file("TRACKS/U/A.BAK", "u a, older");
    write_file("TRACKS/U/B.STG", "u b");
    write_file("TRACKS/U/KEEP.STG", "u keep");
    if (!GetParam().before.empty()) {
      const Result made = run(GetParam().before);
      ASSERT_EQ(made.status, 0) << made.err;
    }
  }

  // Checks the destination track: every setup in one of its states (its
  // last one when `finished`), and nothing else but temporary files of the
  // write path, which only a killed run may leave.
  void expect_whole(const KillCase& c, const Tree& files, bool finished) {
    Tree rest = files;
    const auto take = [&rest](const std::string& name) {
      std::optional<std::string> bytes;
      auto it = rest.find(name);
      if (it != rest.end()) {
        bytes = it->second;
        rest.erase(it);
      }
      return bytes;
    };
    for (const SetupStates& setup : c.setups) {
      const Pair now{take(setup.name + ".STG"), take(setup.name + ".BAK")};
      if (finished) {
        EXPECT_EQ(now, setup.states.back())
            << setup.name << ": " << describe(now);
      } else {
        EXPECT_TRUE(std::find(setup.states.begin(), setup.states.end(), now) !=
                    setup.states.end())
            << setup.name
            << " is in no state the write path allows: " << describe(now);
      }
    }
    for (const auto& [name, bytes] : rest) {
      EXPECT_TRUE(!finished && is_temporary(name))
          << name << " is left in TRACKS/" << c.track;
    }
  }
};

TEST_P(RigtoolKill, EverySetupIsWholeWhereverTheRunIsKilled) {
  const KillCase& c = GetParam();
  const fs::path track = folder_ / "TRACKS" / c.track;
  const fs::path log = folder_ / "calls.log";

  // A run to the end, which names the calls to kill at.
  build_tree();
  const Tree others = other_tracks(folder_ / "TRACKS", c.track);
  const Result whole = run_traced(c.args, log.string(), nullptr);
  ASSERT_EQ(whole.status, 0) << whole.err;
  expect_whole(c, test_support::tree_of(track), true);
  const std::map<std::string, int> logged = calls_in(log);
  ASSERT_FALSE(logged.empty()) << "strace logged no call";

  kill_at_every_call(
      c.args, logged, [this] { build_tree(); },
      [&] {
        const Tree left = test_support::tree_of(track);
        expect_whole(c, left, false);
        EXPECT_EQ(other_tracks(folder_ / "TRACKS", c.track), others);

        // The next run into the track clears the dead run's files away.
        const Result next = run({"copy", "X/EXTRA", c.track});
        EXPECT_EQ(next.status, 0) << next.err;
        Tree expected;
        for (const auto& [entry, bytes] : left) {
          if (!is_temporary(entry)) expected[entry] = bytes;
        }
        expected["EXTRA.STG"] = kExtra;
        EXPECT_EQ(test_support::tree_of(track), expected);
      },
      [&] { expect_whole(c, test_support::tree_of(track), true); });
}

// `bytes`, a setup that reads as IndyCar, with its fuel set to one gallon:
// zeros up to the fuel's four bytes at offset 32, which hold 100
// hundredths, little-endian.
std::string with_fuel_one(std::string bytes) {
  bytes.resize(32, '\0');
  return bytes + std::string("\x64\0\0\0", 4);
}

// The setups of U as T/ALL is forced into it: each old setup kept as its
// backup, over an older one, before the new bytes come; a new one written
// once; KEEP, which T lacks, left alone.
const std::vector<SetupStates> kTForcedIntoU = {
    {"A", {{"u a", "u a, older"}, {"u a", "u a"}, {"t a", "u a"}}},
    {"B", {{"u b", std::nullopt}, {"u b", "u b"}, {"t b", "u b"}}},
    {"C", {{std::nullopt, std::nullopt}, {"t c", std::nullopt}}},
    {"KEEP", {{"u keep", std::nullopt}}}};

const KillCase kKillCases[] = {
    {"CopyForce",
     {"copy", "--force", "SRC/ACE", "DEST"},
     "DEST",
     // Old bytes, their second name over the older backup, new bytes.
     {{"ACE",
       {{"dest ace", "dest ace, older"},
        {"dest ace", "dest ace"},
        {"src ace", "dest ace"}}}},
     {}},
    {"CopyForceAll", {"copy", "--force", "T/ALL", "U"}, "U", kTForcedIntoU, {}},
    {"SetAll",
     {"set", "U/ALL", "fuel=1"},
     "U",
     // As a forced copy: the old bytes kept as the backup, then the new.
     {{"A",
       {{"u a", "u a, older"}, {"u a", "u a"}, {with_fuel_one("u a"), "u a"}}},
      {"B",
       {{"u b", std::nullopt}, {"u b", "u b"}, {with_fuel_one("u b"), "u b"}}},
      {"KEEP",
       {{"u keep", std::nullopt},
        {"u keep", "u keep"},
        {with_fuel_one("u keep"), "u keep"}}}},
     {}},
    {"ImportForceAll",
     {"import", "--force", "setups.json", "U"},
     "U",
     // As a forced copy of T/ALL, whose records it imports.
     kTForcedIntoU,
     {"export", "-o", "setups.json", "T/ALL"}},
    {"Restore",
     {"restore", "DEST/ACE"},
     "DEST",
     // One exchange: never a moment with one of them twice.
     {{"ACE",
       {{"dest ace", "dest ace, older"}, {"dest ace, older", "dest ace"}}}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, RigtoolKill, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                           return info.param.name;
                         });

// A command that writes one file by -o, killed at every changing call:
// the file holds its old bytes or all of the new ones, never a part, and
// nothing is left beside it but a temporary file of the write path, which
// the next run clears away. The setups it reads are never touched.
struct OutputKillCase {
  std::string name;
  std::vector<std::string> args;
  std::string file;  // what -o names, in the folder out/
};

void PrintTo(const OutputKillCase& c, std::ostream* out) { *out << c.name; }

const std::string kOldOutput = "the output of an earlier run";

class RigtoolKillOutput : public TracedRigtool,
                          public ::testing::WithParamInterface<OutputKillCase> {
 protected:
  // TRACKS/T/ with three setups, each with the same time in every tree (a
  // sheet shows it), and out/ with the file of an earlier run.
  void build_tree() {
    fs::remove_all(folder_ / "TRACKS");
    fs::remove_all(folder_ / "out");
    for (const char* name : {"A", "B", "C"}) {
      const std::string setup = std::string("TRACKS/T/") + name + ".STG";
      write_file(setup, std::string("t ") + name);
      set_modified(setup, 1714552200);
    }
    write_file("out/" + GetParam().file, kOldOutput);
  }
};

TEST_P(RigtoolKillOutput, TheOutputIsOldOrWholeWhereverTheRunIsKilled) {
  const OutputKillCase& c = GetParam();
  const fs::path log = folder_ / "calls.log";
  build_tree();
  const Tree tracks = test_support::tree_of(folder_ / "TRACKS");
  const Result whole = run_traced(c.args, log.string(), nullptr);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const Tree written = test_support::tree_of(folder_ / "out");
  ASSERT_EQ(written.size(), 1u);
  const std::string new_bytes = written.begin()->second;
  ASSERT_NE(new_bytes, kOldOutput);
  const std::map<std::string, int> logged = calls_in(log);
  ASSERT_FALSE(logged.empty()) << "strace logged no call";

  kill_at_every_call(
      c.args, logged, [this] { build_tree(); },
      [&] {
        const Tree left = test_support::tree_of(folder_ / "out");
        ASSERT_EQ(left.count(c.file), 1u) << "the output is gone";
        const std::string& bytes = left.at(c.file);
        EXPECT_TRUE(bytes == kOldOutput || bytes == new_bytes)
            << "the output holds a part: " << bytes.size() << " bytes";
        for (const auto& [entry, ignored] : left) {
          EXPECT_TRUE(entry == c.file || is_temporary(entry))
              << entry << " is left beside the output";
        }
        EXPECT_EQ(test_support::tree_of(folder_ / "TRACKS"), tracks);

        // The next run clears the dead run's temporary file away.
        const Result next = run(c.args);
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(test_support::tree_of(folder_ / "out"), written);
      },
      [&] { EXPECT_EQ(read_file("out/" + c.file), new_bytes); });
}

const OutputKillCase kOutputKillCases[] = {
    {"Export", {"export", "-o", "out/setups.json", "T/ALL"}, "setups.json"},
    {"Sheet", {"sheet", "-o", "out/pit.html", "T/ALL"}, "pit.html"},
};

INSTANTIATE_TEST_SUITE_P(
    Commands, RigtoolKillOutput, ::testing::ValuesIn(kOutputKillCases),
    [](const ::testing::TestParamInfo<OutputKillCase>& info) {
      return info.param.name;
    });

}  // namespace
