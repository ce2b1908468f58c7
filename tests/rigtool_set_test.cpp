// rigtool set on a real tree. What it writes is checked with the test
// support's own reader of setup files (testing/setup_values.h), which shares
// no code with rigtool's decoders or its encoder: the value set reads back,
// only its field's bytes change, the old file is the backup, and restore
// brings it back. Each refusal leaves the whole tree as it was.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "installation.h"
#include "testing/example_setups.h"
#include "testing/setup_values.h"

namespace {

namespace fs = std::filesystem;
using test_support::changed;
using test_support::Tree;

using test_support::bytes_outside_keys;
using test_support::value_in;

const std::string kIndyCar = test_support::indycar_example_file();
const std::string kNascar = test_support::nascar_example_file();

// The keys whose values differ between `a` and `b`, as the test's reader
// reads both.
std::vector<std::string> changed_keys(const std::string& a,
                                      const std::string& b) {
  const test_support::StoredSetup before = test_support::read_stored_setup(a);
  const test_support::StoredSetup after = test_support::read_stored_setup(b);
  std::vector<std::string> keys;
  if (before.sim != after.sim) keys.push_back("(sim)");
  for (const auto& [key, value] : before.values) {
    const auto now = after.find(key);
    if (!now ||
        test_support::stored_text(*now) != test_support::stored_text(value)) {
      keys.push_back(key);
    }
  }
  return keys;
}

// The tree every test starts from:
//   TRACKS/T/   I.STG (the IndyCar example), N.STG (the NASCAR example)
//   TRACKS/S/   SHORT.STG, the NASCAR example cut to 126 bytes
//   TRACKS/R/   RO.STG (read-only), OLD.STG with its older backup OLD.BAK,
//               KEEP.STG with a read-only KEEP.BAK
//   TRACKS/M/   I1.STG (IndyCar), N1.STG and N2.STG (NASCAR), X.STG/ (a
//               folder)
//   own.stg     an IndyCar setup outside the tree
class RigtoolSet : public RigtoolInstallation {
 protected:
  // When TRACKS/R/OLD.BAK was last changed: 2026-12-01T10:00:00Z.
  static constexpr long long kOlderBackupTime = 1796119200;

  void SetUp() override {
    RigtoolInstallation::SetUp();
    write_file("TRACKS/T/I.STG", kIndyCar);
    write_file("TRACKS/T/N.STG", kNascar);
    write_file("TRACKS/S/SHORT.STG", kNascar.substr(0, 126));
    write_file("TRACKS/R/RO.STG", kIndyCar);
    make_read_only("TRACKS/R/RO.STG");
    write_file("TRACKS/R/OLD.STG", kIndyCar);
    write_file("TRACKS/R/OLD.BAK", "old, older");
    set_modified("TRACKS/R/OLD.BAK", kOlderBackupTime);
    write_file("TRACKS/R/KEEP.STG", kIndyCar);
    write_file("TRACKS/R/KEEP.BAK", "keep, read-only backup");
    make_read_only("TRACKS/R/KEEP.BAK");
    write_file("TRACKS/M/I1.STG", kIndyCar);
    write_file("TRACKS/M/N1.STG", kNascar);
    write_file("TRACKS/M/N2.STG",
               test_support::nascar_example_file({{32, 4, 1000}}));  // fuel 10
    fs::create_directories(folder_ / "TRACKS/M/X.STG");
    write_file("own.stg", kIndyCar);
  }

  void TearDown() override {
    // A read-only file is writable again, so that the folder can go.
    std::error_code ignored;
    for (const char* name : {"TRACKS/R/RO.STG", "TRACKS/R/KEEP.BAK"}) {
      fs::permissions(folder_ / name, fs::perms::owner_write,
                      fs::perm_options::add, ignored);
    }
    RigtoolInstallation::TearDown();
  }

  // What `line_of` gives for each entry of `relative`, in directory order.
  template <class Line>
  std::string in_order(const std::string& relative, Line line_of) {
    std::string text;
    for (const std::string& entry : entries(relative)) text += line_of(entry);
    return text;
  }
};

// Every stored key of each simulation, set to a random value its field
// holds (16 or 32 bits, signed; a compound 0 to 65535, by name where it has
// one). The keys, places and scales are the test reader's.
TEST_F(RigtoolSet, EveryStoredKeyTakesAValueItsFieldHoldsAndRestoreUndoesIt) {
  std::mt19937 random(2212);
  const struct {
    const char* file;  // under TRACKS/T
    std::string bytes;
    bool indycar;
  } sims[] = {{"I", kIndyCar, true}, {"N", kNascar, false}};
  for (const auto& s : sims) {
    const std::string path = std::string("TRACKS/T/") + s.file + ".STG";
    const std::string backup = std::string("TRACKS/T/") + s.file + ".BAK";
    const std::string reference = std::string("t/") + s.file;
    for (const test_support::StoredKey& key : test_support::stored_keys()) {
      const auto place = test_support::stored_place(key.key);
      if ((s.indycar ? !key.indycar : !key.nascar) || !place) continue;
      SCOPED_TRACE(path + " " + key.key);
      const bool compound = key.key.find("_compound") != std::string::npos;
      const int bits = static_cast<int>(8 * place->bytes);
      const std::int64_t min = compound ? 0 : -(std::int64_t{1} << (bits - 1));
      const std::int64_t max = compound ? 65535 : -min - 1;
      const int decimals =
          test_support::read_stored_setup(s.bytes).find(key.key)->decimals;
      const std::string before = value_in(s.bytes, key.key);
      std::string typed;
      std::string expected;
      do {
        std::int64_t integer =
            std::uniform_int_distribution<std::int64_t>(min, max)(random);
        // Half the compounds by name, in upper case.
        if (compound && random() % 2 == 0) integer = random() % 4;
        typed = expected = test_support::exact_text(integer, decimals);
        if (compound && integer < 4) {
          const char* names[] = {"Soft", "Med", "Hard", "Rain"};
          expected = names[integer];
          typed = expected;
          std::transform(typed.begin(), typed.end(), typed.begin(),
                         [](unsigned char c) {
                           return static_cast<char>(std::toupper(c));
                         });
        }
        // Four bytes 0xAA at the rear bias would tell IndyCar (refused).
      } while (expected == before ||
               (key.key == "rear_bias" && expected == "-1431655766"));

      fs::remove(folder_ / backup);
      const Result result = run({"set", reference, key.key + "=" + typed});
      expect_run(result,
                 path + ": " + key.key + " " + before + " -> " + expected +
                     " (old one kept as " + s.file + ".BAK)\n",
                 "", 0);
      const std::string after = read_file(path);
      EXPECT_EQ(after.size(), s.bytes.size());
      EXPECT_EQ(bytes_outside_keys(s.bytes, after, {key.key}),
                std::vector<std::size_t>())
          << typed;
      EXPECT_EQ(value_in(after, key.key), expected);
      EXPECT_EQ(read_file(backup), s.bytes);

      expect_run(run({"restore", reference}),
                 "swapped " + path + " with " + s.file + ".BAK\n", "", 0);
      EXPECT_EQ(read_file(path), s.bytes);
      EXPECT_EQ(read_file(backup), after);
    }
  }
}

// Several changes of one setup, sets and deltas, each on what the ones
// before it left; one line for the setup, the values read back by the
// test's reader and every other value as it was.
TEST_F(RigtoolSet, SetsAndDeltasInOrder) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string path;  // the file changed
    std::string backup;
    std::string out;
    std::vector<std::pair<std::string, std::string>> values;  // after
    std::vector<std::string> others_changed;  // worked out from them
  } cases[] = {
      {"deltas of a NASCAR setup",
       {"set", "T/N", "fuel+=2", "fuel+=0.25", "rf_camber-=0.25",
        "steering_lock-=-3", "cross_weight-=100"},
       "TRACKS/T/N.STG",
       "TRACKS/T/N.BAK",
       "TRACKS/T/N.STG: fuel 22 -> 24, fuel 24 -> 24.25, rf_camber -2.75 -> "
       "-3, steering_lock 16 -> 19, cross_weight 35 -> -65 (old one kept as "
       "N.BAK)\n",
       {{"fuel", "24.25"},
        {"rf_camber", "-3"},
        {"steering_lock", "19"},
        {"cross_weight", "-65"}},
       {"cross_weight_pct"}},
      {"an IndyCar setup: a compound by number, a value with an exponent, "
       "one as it is",
       {"set", "T/I", "rr_compound=3", "fuel=3.5e1", "rf_pressure=32",
        "front_wing-=0.5"},
       "TRACKS/T/I.STG",
       "TRACKS/T/I.BAK",
       "TRACKS/T/I.STG: rr_compound Hard -> Rain, fuel 35.75 -> 35, "
       "front_wing 12.5 -> 12 (old one kept as I.BAK)\n",
       {{"rr_compound", "Rain"}, {"fuel", "35"}, {"front_wing", "12"}},
       {}},
      {"a setup named by its path, outside the tree: a new backup in upper "
       "case",
       {"set", "own", "stagger+=0.125"},
       "own.stg",
       "OWN.BAK",
       "own.stg: stagger 0.5 -> 0.625 (old one kept as OWN.BAK)\n",
       {{"stagger", "0.625"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string old = read_file(c.path);
    const Tree before = tree();
    expect_row({c.args, c.out, "", 0}, run(c.args));
    const std::string now = read_file(c.path);
    std::vector<std::string> keys = c.others_changed;
    for (const auto& [key, value] : c.values) {
      EXPECT_EQ(value_in(now, key), value) << key;
      keys.push_back(key);
    }
    std::vector<std::string> found = changed_keys(old, now);
    std::sort(found.begin(), found.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(found, keys);
    EXPECT_EQ(tree(), changed(before, {{c.path, now}, {c.backup, old}}));
  }
}

// A short file keeps its length and every other value where the fields set
// lie within it, and grows only as far as a field beyond its end needs.
TEST_F(RigtoolSet, AShortNascarFileKeepsItsOtherValues) {
  const std::string short_file = kNascar.substr(0, 126);
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::size_t size;
    std::vector<std::string> keys;  // the keys that change
  } cases[] = {
      {{"set", "S/SHORT", "fuel=40", "cross_weight=-20"},
       "TRACKS/S/SHORT.STG: fuel 22 -> 40, cross_weight 35 -> -20 (old one "
       "kept as SHORT.BAK)\n",
       126,
       {"fuel", "cross_weight", "cross_weight_pct"}},
      {{"set", "S/SHORT", "rear_bias=1700"},
       "TRACKS/S/SHORT.STG: rear_bias " + value_in(short_file, "rear_bias") +
           " -> 1700 (old one kept as SHORT.BAK)\n",
       128,
       {"rear_bias", "rear_bias_pct"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    write_file("TRACKS/S/SHORT.STG", short_file);
    fs::remove(folder_ / "TRACKS/S/SHORT.BAK");
    expect_row({c.args, c.out, "", 0}, run(c.args));
    const std::string now = read_file("TRACKS/S/SHORT.STG");
    EXPECT_EQ(now.size(), c.size);
    // Beyond the file's end, the bytes the reader assumes there: 0xAA.
    std::string assumed = short_file;
    assumed.resize(now.size(), '\xAA');
    EXPECT_EQ(bytes_outside_keys(assumed, now, c.keys),
              std::vector<std::size_t>());
    EXPECT_EQ(changed_keys(short_file, now), c.keys);
    EXPECT_EQ(read_file("TRACKS/S/SHORT.BAK"), short_file);
  }
}

const char kIndyCarKeys[] =
    "fuel, stagger, steering_lock, rf_compound, rf_pressure, rf_camber, "
    "rf_shocks, rr_compound, rr_pressure, rr_camber, rr_shocks, lr_compound, "
    "lr_pressure, lr_camber, lr_shocks, lf_compound, lf_pressure, lf_camber, "
    "lf_shocks, gear1, gear2, gear3, gear4, gear5, gear6, front_wing, "
    "rear_wing, boost_level, anti_roll_front, anti_roll_rear, brake_bias";

// Each refusal with its message and status, and the whole tree as it was;
// the same with --dry-run.
TEST_F(RigtoolSet, WhatCannotBeSetIsRefusedAndNothingIsWritten) {
  const std::string usage = "Try 'rigtool set --help' for more information.\n";
  const Row rows[] = {
      {{"set", "T/I", "fuel=35.555"},
       "",
       "rigtool: TRACKS/T/I.STG: fuel is kept in hundredths: not set\n",
       1},
      {{"set", "T/N", "left_bias_pct=50"},
       "",
       "rigtool: TRACKS/T/N.STG: left_bias_pct is worked out from left_bias: "
       "set left_bias instead: not set\n",
       1},
      {{"set", "T/I", "wing=3"},
       "",
       std::string("rigtool: TRACKS/T/I.STG: unknown key \"wing\"; the keys "
                   "of IndyCar setups are ") +
           kIndyCarKeys + ": not set\n",
       1},
      {{"set", "T/I", "air_dam=3"},
       "",
       "rigtool: TRACKS/T/I.STG: air_dam is a key of NASCAR setups, not of "
       "IndyCar ones: not set\n",
       1},
      {{"set", "T/N", "rear_bias=-1431655766"},
       "",
       "rigtool: TRACKS/T/N.STG: rear_bias -1431655766 would make the file "
       "read as IndyCar: not set\n",
       1},
      {{"set", "T/I", "steering_lock=32768"},
       "",
       "rigtool: TRACKS/T/I.STG: steering_lock holds -32768 to 32767, not "
       "32768: not set\n",
       1},
      {{"set", "T/I", "fuel+=21474836"},
       "",
       "rigtool: TRACKS/T/I.STG: fuel holds -21474836.48 to 21474836.47, not "
       "21474871.75: not set\n",
       1},
      {{"set", "T/I", "rf_compound=slick"},
       "",
       "rigtool: TRACKS/T/I.STG: rf_compound: \"slick\" is no compound: Soft, "
       "Med, Hard, Rain, or a number from 0 to 65535: not set\n",
       1},
      {{"set", "T/I", "rf_compound+=1"},
       "",
       "rigtool: TRACKS/T/I.STG: rf_compound is a compound, no quantity: set "
       "it by name or number: not set\n",
       1},
      {{"set", "T/I", "fuel=lots"},
       "",
       "rigtool: TRACKS/T/I.STG: fuel: \"lots\" is not a number: not set\n",
       1},
      // Every change is checked before any is written: the good one is not.
      {{"set", "T/I", "fuel=40", "rf_pressure=1.5", "gear1=x"},
       "",
       "rigtool: TRACKS/T/I.STG: rf_pressure is kept in whole numbers: not "
       "set\nrigtool: TRACKS/T/I.STG: gear1: \"x\" is not a number: not set\n",
       1},
      {{"set", "R/RO", "fuel=40"},
       "",
       "rigtool: TRACKS/R/RO.STG is read-only: not set\n",
       1},
      {{"set", "R/KEEP", "fuel=40"},
       "",
       "rigtool: TRACKS/R/KEEP.STG: its backup KEEP.BAK is read-only or not a "
       "regular file: not set\n",
       1},
      {{"set", "TRACKS/R/OLD.BAK", "fuel=40"},
       "",
       "rigtool: TRACKS/R/OLD.BAK is a backup itself: not set\n",
       1},
      {{"set", "T/NONE", "fuel=40"},
       "",
       "rigtool: T/NONE: no setup TRACKS/T/NONE.STG\n",
       1},
      {{"set", "ZZ/ACE", "fuel=40"},
       "",
       "rigtool: ZZ/ACE: no track under TRACKS begins with ZZ\n",
       1},
      {{"set", "M/X", "fuel=40"},
       "",
       "rigtool: M/X: TRACKS/M/X.STG is a directory\n",
       1},
      // Usage errors: refused before any setup is read.
      {{"set", "T/I", "fuel=40", "fuel"},
       "",
       "rigtool: fuel: a change is KEY=VALUE, KEY+=DELTA or KEY-=DELTA\n" +
           usage,
       2},
      {{"set", "T/I", "=40"},
       "",
       "rigtool: =40: a change is KEY=VALUE, KEY+=DELTA or KEY-=DELTA\n" +
           usage,
       2},
      {{"set", "ZZ/ACE", "fuel="},
       "",
       "rigtool: fuel=: a change is KEY=VALUE, KEY+=DELTA or KEY-=DELTA\n" +
           usage,
       2},
      {{"set", "T/I"}, "", "rigtool: missing KEY=VALUE\n" + usage, 2},
      {{"set"}, "", "rigtool: no setup reference given (REF)\n" + usage, 2},
      {{"set", "--force", "T/I", "fuel=40"},
       "",
       "rigtool: unknown option --force\n" + usage,
       2},
  };
  const Tree before = tree();
  for (const Row& row : rows) {
    for (const bool dry_run : {false, true}) {
      Row this_run = row;
      if (dry_run && row.args.size() > 1) {
        this_run.args.insert(this_run.args.begin() + 1, "--dry-run");
      }
      expect_row(this_run, run(this_run.args));
      EXPECT_EQ(tree(), before);
    }
  }
}

TEST_F(RigtoolSet, AValueAsItIsStoredWritesNothing) {
  set_modified("TRACKS/T/I.STG", kOlderBackupTime);
  const Tree before = tree();
  const Row rows[] = {
      {{"set", "T/I", "fuel=35.750", "rr_compound=hard", "stagger+=0"},
       "TRACKS/T/I.STG: unchanged\n",
       "",
       0},
      {{"set", "T/I", "fuel=40", "fuel-=4.25"},
       "TRACKS/T/I.STG: unchanged\n",
       "",
       0},
      {{"set", "--dry-run", "T/I", "fuel=35.75"},
       "TRACKS/T/I.STG: unchanged\n",
       "",
       0},
      // Nothing to write, so nothing to refuse.
      {{"set", "R/RO", "fuel=35.75"}, "TRACKS/R/RO.STG: unchanged\n", "", 0},
  };
  for (const Row& row : rows) {
    expect_row(row, run(row.args));
    EXPECT_EQ(tree(), before);
  }
  EXPECT_EQ(test_support::modified_time(folder_ / "TRACKS/T/I.STG").value_or(0),
            kOlderBackupTime);
}

TEST_F(RigtoolSet, ADryRunNamesTheOlderBackupAndTouchesNothing) {
  const Tree before = tree();
  const std::string line =
      "TRACKS/R/OLD.STG: fuel 35.75 -> 40 (old one kept as OLD.BAK; replaces "
      "the older backup OLD.BAK, modified 2026-12-01T10:00:00Z)\n";
  expect_row(
      {{"set", "--dry-run", "R/OLD", "fuel=40"}, "would set " + line, "", 0},
      run({"set", "--dry-run", "R/OLD", "fuel=40"}));
  EXPECT_EQ(tree(), before);
  expect_row({{"set", "R/OLD", "fuel=40"}, line, "", 0},
             run({"set", "R/OLD", "fuel=40"}));
  const std::string now = read_file("TRACKS/R/OLD.STG");
  EXPECT_EQ(value_in(now, "fuel"), "40");
  EXPECT_EQ(tree(), changed(before, {{"TRACKS/R/OLD.STG", now},
                                     {"TRACKS/R/OLD.BAK", kIndyCar}}));
}

// TRACK/ALL over a track of both simulations: a key one of them lacks is
// refused for its setups, the others are set; a folder among the setups is
// named as what it is. Lines come in the folder's order.
TEST_F(RigtoolSet, AllSetsEverySetupItCanAndReportsTheRest) {
  const Tree before = tree();
  const struct {
    std::vector<std::string> args;
    std::string key;
    std::vector<std::pair<std::string, std::string>> set;  // entry, change
    std::string refused;  // the entry refused beside X.STG, and why
    std::string why;
  } cases[] = {
      {{"set", "M/ALL", "air_dam=4"},
       "air_dam",
       {{"N1.STG", "3.5 -> 4"}, {"N2.STG", "3.5 -> 4"}},
       "I1.STG",
       "air_dam is a key of NASCAR setups, not of IndyCar ones"},
      {{"set", "m/all", "fuel+=2"},
       "fuel",
       {{"I1.STG", "35.75 -> 37.75"},
        {"N1.STG", "22 -> 24"},
        {"N2.STG", "10 -> 12"}},
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    Row row{c.args, "", "", 1};
    Tree expected = before;
    for (const std::string& entry : entries("TRACKS/M")) {
      const std::string path = "TRACKS/M/" + entry;
      const std::string backup = entry.substr(0, entry.size() - 3) + "BAK";
      for (const auto& [name, change] : c.set) {
        if (name != entry) continue;
        row.out += path + ": " + c.key + " " + change + " (old one kept as " +
                   backup + ")\n";
        expected["TRACKS/M/" + backup] = before.at(path);
      }
      if (entry == c.refused) {
        row.err += "rigtool: " + path + ": " + c.why + ": not set\n";
      }
      if (entry == "X.STG") {
        row.err += "rigtool: " + path + " is a directory: not set\n";
      }
    }
    expect_row(row, run(row.args));
    for (const auto& [name, change] : c.set) {
      const std::string path = "TRACKS/M/" + name;
      const std::string now = read_file(path);
      EXPECT_EQ(changed_keys(before.at(path), now),
                std::vector<std::string>{c.key});
      expected[path] = now;
    }
    EXPECT_EQ(tree(), expected);
    // The next case starts from the same tree.
    for (const auto& [name, change] : c.set) {
      const std::string path = "TRACKS/M/" + name;
      write_file(path, before.at(path));
      fs::remove(folder_ / (path.substr(0, path.size() - 3) + "BAK"));
    }
  }
}

}  // namespace
