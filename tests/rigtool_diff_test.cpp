// rigtool diff: two setups compared in a tree of setups, as text and as
// JSON, its exit statuses, and when it colours.
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "installation.h"
#include "testing/example_setups.h"
#include "testing/setup_values.h"

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

using test_support::Field;
using test_support::indycar_example_file;
using test_support::nascar_example_file;

// The ends of the 32-bit range, put into stored fields as raw units. Differences taken from them
// do not fit 32 bits, so they show whether the change is worked out in a wider type.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Every stored field of the IndyCar example changed: each number by one
// unit up, each compound to the next name.
std::string indycar_all_changed() {
  std::vector<Field> fields = test_support::indycar_example_fields();
  // The compounds lie at offsets 0, 8, 16 and 24 and are stored as 0 to 3, in the order Soft, Med,
  // Hard, Rain. The remainder by 4 keeps the result a name: Hard, 2, becomes Rain, 3, and Rain
  // would become Soft. The other fields go up by one in their smallest unit, so a fuel of 3575
  // becomes 3576, shown as 35.76.
  for (Field& field : fields) {
    field.value = field.offset < 32 && field.offset % 8 == 0
                      ? (field.value + 1) % 4
                      : field.value + 1;
  }
  return test_support::setup_file(fields, 124);
}

#ifndef _WIN32
// Runs `program` with `args` in `dir`, its standard output on a pseudo
// terminal in raw mode (so that the bytes arrive as written) and standard
// error into a pipe, with NO_COLOR set to `no_color` or unset when it is
// null. What it wrote to the terminal is `out`.
testing_process::ProcessResult run_on_terminal(
    const std::string& program, const std::vector<std::string>& args,
    const std::string& dir, const char* no_color) {
  testing_process::ProcessResult result;
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process itself.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  // The program's side cannot be opened until grantpt and unlockpt have succeeded, so this has to
  // come before the fork.
  if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
    result.err = "no pseudo-terminal";
    return result;
  }
  // Copied into a string at once, since ptsname returns a pointer to storage that a later call may
  // overwrite.
  const std::string side = ptsname(terminal);
  // Standard error gets its own pipe. On the terminal it would be mixed into the output, and the
  // rows check the two apart.
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    // Starts a new session, which cuts the child off from the terminal the tests may be running
    // on.
    setsid();
    const int out = open(side.c_str(), O_RDWR);
    termios mode;
    // _exit and not exit, here and below: the child is a copy of the test process, and exit would
    // run its exit handlers and write out its buffered output a second time.
    if (out < 0 || tcgetattr(out, &mode) != 0) _exit(127);
    // By default a terminal turns each line feed into a carriage return and a line feed, and the
    // output would not match the expected text. Set before the program starts, so that its first
    // line is covered too.
    cfmakeraw(&mode);
    tcsetattr(out, TCSANOW, &mode);
    const int in = open("/dev/null", O_RDONLY);
    // Only standard output is a terminal for the program; its input is empty and its errors go
    // into the pipe. The change of folder comes last, and a failure of any of these ends the child
    // with 127.
    if (in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
        dup2(err_pipe[1], 2) < 0 || chdir(dir.c_str()) != 0) {
      _exit(127);
    }
    close(terminal);
    close(err_pipe[0]);
    // Null and the empty string are two cases here: the variable is missing, or it is there
    // without a value. The colour tests use both.
    if (no_color) {
      setenv("NO_COLOR", no_color, 1);
    } else {
      unsetenv("NO_COLOR");
    }
    // The pointers refer to the strings' own buffers, which stay alive until execv. The casts are
    // needed because it takes pointers to non-const characters, which it does not change, and the
    // list has to end with a null pointer.
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv has failed, since on success it does not return.
    _exit(127);
  }
  // As long as the parent holds this end open, the read of standard error below would not come to
  // an end, even after the program has finished.
  close(err_pipe[1]);
  // The terminal's side reads until the program has closed its end (EIO).
  char chunk[4096];
  // Bytes may arrive in pieces of any size and are appended as they come. An interrupted read is
  // tried again; end of file and any other error, EIO among them, end the loop.
  for (;;) {
    const ssize_t got = read(terminal, chunk, sizeof chunk);
    if (got > 0) {
      result.out.append(chunk, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  // Read only after the terminal is finished with, so what the program writes to standard error
  // has to fit into the pipe's buffer; a message of a few lines does.
  for (;;) {
    const ssize_t got = read(err_pipe[0], chunk, sizeof chunk);
    if (got <= 0) break;
    result.err.append(chunk, static_cast<std::size_t>(got));
  }
  close(err_pipe[0]);
  close(terminal);
  int status = 0;
  // Collects the child so that no finished process is left behind, and tries again when a signal
  // interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Set only for a normal exit. After an end by a signal the result keeps the status it was
  // created with.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}
#endif

// The heading for ACE against QUALIFY, with the names padded to the longer of the two. It fits
// only tests that compare this very pair.
const std::string kHead =
    "A  IndyCar  MICHIGAN/ACE      Michigan Speedway\n"
    "B  IndyCar  MICHIGAN/QUALIFY  Michigan Speedway\n"
    "\n";

// Every test starts with one described track and the IndyCar example as its setup ACE, and adds
// the second setup itself.
class RigtoolDiff : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    write_file("TRACKS/MICHIGAN/ACE.STG", indycar_example_file());
  }

  // Compares the setup ACE of MICHIGAN with `other`, stored as QUALIFY.
  Result diff_with(const std::string& other,
                   std::vector<std::string> options = {}) {
    // Written anew by each call, so the cases of a loop do not affect each other.
    write_file("TRACKS/MICHIGAN/QUALIFY.STG", other);
    // Options go between the command word and the two references.
    std::vector<std::string> args = {"diff"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("mi/ace");
    args.push_back("mi/qualify");
    return run(args);
  }
};

// Each case replaces QUALIFY and compares the whole output. The status is 0 for equal setups and 1
// as soon as one field differs.
TEST_F(RigtoolDiff, PairsOfSetups) {
  // An override is written as offset, size in bytes and raw value: {32, 4, 3600} sets the fuel to
  // 36.00, against 3575 in the example, hence a change of +0.25. At the 32-bit limits the change
  // goes beyond the range of the values: -2147483648 less 3575 is -2147487223, shown as
  // -21474872.23. Stagger has three decimals, so 2147483647 less 500 is shown as +2147483.147.
  const struct {
    const char* name;
    std::string other;
    std::string table;
    int status;
  } cases[] = {
      {"equal setups", indycar_example_file(), "0 of 31 fields differ\n", 0},
      {"one field changed", indycar_example_file({{32, 4, 3600}}),
       "FIELD      A      B  CHANGE\n"
       "Fuel   35.75  36.00   +0.25\n"
       "\n"
       "1 of 31 fields differs\n",
       1},
      // Pit sheets show whole gallons: 35.10 and 35.40 print alike there.
      {"a difference the pit sheet hides",
       indycar_example_file({{32, 4, 3510}}),
       "FIELD      A      B  CHANGE\n"
       "Fuel   35.75  35.10   -0.65\n"
       "\n"
       "1 of 31 fields differs\n",
       1},
      {"every field changed", indycar_all_changed(),
       "FIELD                A      B  CHANGE\n"
       "Fuel             35.75  35.76   +0.01\n"
       "Stagger          0.500  0.501  +0.001\n"
       "Steering lock       18     19      +1\n"
       "RF compound       Hard   Rain\n"
       "RF pressure         32     33      +1\n"
       "RF camber        -2.50  -2.49   +0.01\n"
       "RF shocks           55     56      +1\n"
       "RR compound       Hard   Rain\n"
       "RR pressure         34     35      +1\n"
       "RR camber        -1.25  -1.24   +0.01\n"
       "RR shocks           60     61      +1\n"
       "LR compound        Med   Hard\n"
       "LR pressure         30     31      +1\n"
       "LR camber         0.75   0.76   +0.01\n"
       "LR shocks           45     46      +1\n"
       "LF compound        Med   Hard\n"
       "LF pressure         28     29      +1\n"
       "LF camber         1.50   1.51   +0.01\n"
       "LF shocks           50     51      +1\n"
       "Gear 1            3.50   3.51   +0.01\n"
       "Gear 2            2.45   2.46   +0.01\n"
       "Gear 3            1.90   1.91   +0.01\n"
       "Gear 4            1.58   1.59   +0.01\n"
       "Gear 5            1.36   1.37   +0.01\n"
       "Gear 6            1.22   1.23   +0.01\n"
       "Front wing       12.50  12.51   +0.01\n"
       "Rear wing         8.75   8.76   +0.01\n"
       "Boost level          4      5      +1\n"
       "Front anti-roll      6      7      +1\n"
       "Rear anti-roll       4      5      +1\n"
       "Brake bias          58     59      +1\n"
       "\n"
       "31 of 31 fields differ\n",
       1},
      {"32-bit limits", indycar_example_file({{32, 4, kMin}, {44, 4, kMax}}),
       "FIELD        A             B        CHANGE\n"
       "Fuel     35.75  -21474836.48  -21474872.23\n"
       "Stagger  0.500   2147483.647  +2147483.147\n"
       "\n"
       "2 of 31 fields differ\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's arguments stay empty because diff_with puts the command line together itself.
    expect_row({{}, kHead + c.table, "", c.status}, diff_with(c.other));
  }
}

// The widest change each size of field can give. For fuel it is 2147483647 + 2147483648 =
// 4294967295 hundredths, shown as +42949672.95; for the two bytes of the steering lock it is 32767
// + 32768 = 65535. Columns must widen to fit.
TEST_F(RigtoolDiff, ExtremesBothWays) {
  write_file("TRACKS/MICHIGAN/LOW.STG",
             indycar_example_file({{32, 4, kMin}, {106, 2, -32768}}));
  write_file("TRACKS/MICHIGAN/HIGH.STG",
             indycar_example_file({{32, 4, kMax}, {106, 2, 32767}}));
  expect_row({{"diff", "mi/low", "mi/high"},
              "A  IndyCar  MICHIGAN/LOW   Michigan Speedway\n"
              "B  IndyCar  MICHIGAN/HIGH  Michigan Speedway\n"
              "\n"
              "FIELD                     A            B        CHANGE\n"
              "Fuel           -21474836.48  21474836.47  +42949672.95\n"
              "Steering lock        -32768        32767        +65535\n"
              "\n"
              "2 of 31 fields differ\n",
              "",
              1},
             run({"diff", "mi/low", "mi/high"}));
}

// Equality is a matter of the stored values and not of where the file lies. A setup outside the
// tree is headed by its path, in the spelling it has on disk, and without a track name.
TEST_F(RigtoolDiff, ASetupAgainstItselfAndItsCopy) {
  write_file("elsewhere/ace-copy.stg", indycar_example_file());
  const std::string equal_to_copy =
      "A  IndyCar  MICHIGAN/ACE            Michigan Speedway\n"
      "B  IndyCar  elsewhere/ace-copy.stg\n"
      "\n"
      "0 of 31 fields differ\n";
  // The first row names one file in two ways, shortened and in full, and both come out as
  // MICHIGAN/ACE. In the second row .stg is added to find the copy.
  const Row rows[] = {
      {{"diff", "mi/ace", "MICHIGAN/ACE.STG"},
       "A  IndyCar  MICHIGAN/ACE  Michigan Speedway\n"
       "B  IndyCar  MICHIGAN/ACE  Michigan Speedway\n"
       "\n"
       "0 of 31 fields differ\n",
       "",
       0},
      {{"diff", "mi/ace", "elsewhere/ace-copy"}, equal_to_copy, "", 0},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

// The counts, worked out: the IndyCar has 31 fields and the NASCAR adds 8 that the IndyCar lacks,
// which makes 39. Three of the shared ones are equal, which leaves 36.
TEST_F(RigtoolDiff, IndyCarAgainstNascar) {
  write_file("TRACKS/MICHIGAN/RACE.STG", nascar_example_file());
  // The fields both have are compared (LR pressure, LR shocks and LF
  // pressure are equal); each field only one has differs.
  expect_row({{"diff", "mi/ace", "mi/race"},
              "A  IndyCar  MICHIGAN/ACE   Michigan Speedway\n"
              "B  NASCAR   MICHIGAN/RACE  Michigan Speedway\n"
              "The simulations differ: a field only one of them has is "
              "shown with - on the other side.\n"
              "\n"
              "FIELD                A      B  CHANGE\n"
              "Fuel             35.75  22.00  -13.75\n"
              "Stagger          0.500  0.750  +0.250\n"
              "Steering lock       18     16      -2\n"
              "RF compound       Hard      -\n"
              "RF pressure         32     45     +13\n"
              "RF camber        -2.50  -2.75   -0.25\n"
              "RF shocks           55     60      +5\n"
              "RR compound       Hard      -\n"
              "RR pressure         34     43      +9\n"
              "RR camber        -1.25   0.50   +1.75\n"
              "RR shocks           60     55      -5\n"
              "LR compound        Med      -\n"
              "LR camber         0.75   0.25   -0.50\n"
              "LF compound        Med      -\n"
              "LF camber         1.50   2.25   +0.75\n"
              "LF shocks           50     40     -10\n"
              "Gear 1            3.50   2.95   -0.55\n"
              "Gear 2            2.45   1.95   -0.50\n"
              "Gear 3            1.90   1.40   -0.50\n"
              "Gear 4            1.58   1.00   -0.58\n"
              "Gear 5            1.36      -\n"
              "Gear 6            1.22      -\n"
              "Front wing       12.50      -\n"
              "Rear wing         8.75      -\n"
              "Boost level          4      -\n"
              "Front anti-roll      6      -\n"
              "Rear anti-roll       4      -\n"
              "Brake bias          58      -\n"
              "Air dam              -    3.5\n"
              "Rear spoiler         -  45.00\n"
              "Left bias            -   1930\n"
              "Rear bias            -   1682\n"
              "Cross weight         -     35\n"
              "Left bias %          -   55.1\n"
              "Rear bias %          -   48.0\n"
              "Cross weight %       -   51.0\n"
              "\n"
              "36 of 39 fields differ\n",
              "",
              1},
             run({"diff", "mi/ace", "mi/race"}));
}

// With --all equal fields are listed too, with an empty CHANGE column, but the last line still
// counts only those that differ. The override {4, 4, 30} lowers the RF pressure from 32 to 30.
TEST_F(RigtoolDiff, AllListsEveryField) {
  expect_row({{"--all"},
              "A  IndyCar  MICHIGAN/ACE      Michigan Speedway\n"
              "B  IndyCar  MICHIGAN/QUALIFY  Michigan Speedway\n"
              "\n"
              "FIELD                A      B  CHANGE\n"
              "Fuel             35.75  35.75\n"
              "Stagger          0.500  0.500\n"
              "Steering lock       18     18\n"
              "RF compound       Hard   Hard\n"
              "RF pressure         32     30      -2\n"
              "RF camber        -2.50  -2.50\n"
              "RF shocks           55     55\n"
              "RR compound       Hard   Hard\n"
              "RR pressure         34     34\n"
              "RR camber        -1.25  -1.25\n"
              "RR shocks           60     60\n"
              "LR compound        Med    Med\n"
              "LR pressure         30     30\n"
              "LR camber         0.75   0.75\n"
              "LR shocks           45     45\n"
              "LF compound        Med    Med\n"
              "LF pressure         28     28\n"
              "LF camber         1.50   1.50\n"
              "LF shocks           50     50\n"
              "Gear 1            3.50   3.50\n"
              "Gear 2            2.45   2.45\n"
              "Gear 3            1.90   1.90\n"
              "Gear 4            1.58   1.58\n"
              "Gear 5            1.36   1.36\n"
              "Gear 6            1.22   1.22\n"
              "Front wing       12.50  12.50\n"
              "Rear wing         8.75   8.75\n"
              "Boost level          4      4\n"
              "Front anti-roll      6      6\n"
              "Rear anti-roll       4      4\n"
              "Brake bias          58     58\n"
              "\n"
              "1 of 31 fields differs\n",
              "",
              1},
             diff_with(indycar_example_file({{4, 4, 30}}), {"--all"}));
  // Equal setups are equal with --all too.
  EXPECT_EQ(diff_with(indycar_example_file(), {"--all"}).status, 0);
}

// Trouble has status 2, so that a script can tell it from 1, setups that differ. Standard output
// stays empty in all these rows.
TEST_F(RigtoolDiff, Trouble) {
  std::filesystem::create_directories(folder_ / "TRACKS/MICHIGAN/X.STG");
  // Ends the messages about a wrong command line. A reference that is well formed but leads to no
  // usable setup is reported without it.
  const std::string try_help =
      "Try 'rigtool diff --help' for more information.\n";
  // A plain name is looked for as it stands and then with .STG, and the message names both. ALL is
  // recognised in any case and on either side, and is a usage error because it stands for several
  // setups.
  const Row rows[] = {
      {{"diff", "mi/ace", "mi/nothing"},
       "",
       "rigtool: mi/nothing: no setup TRACKS/MICHIGAN/nothing.STG\n",
       2},
      {{"diff", "zz/ace", "mi/ace"},
       "",
       "rigtool: zz/ace: no track under TRACKS begins with ZZ\n",
       2},
      {{"diff", "mi/x", "mi/ace"},
       "",
       "rigtool: mi/x: TRACKS/MICHIGAN/X.STG is a directory\n",
       2},
      // Both references are looked at, and each fault reported.
      {{"diff", "nothing", "mi/none"},
       "",
       "rigtool: nothing: no file nothing or nothing.STG\n"
       "rigtool: mi/none: no setup TRACKS/MICHIGAN/none.STG\n",
       2},
      {{"diff", "mi/all", "mi/ace"},
       "",
       "rigtool: mi/all names every setup of a track: diff compares one "
       "setup with one\n" +
           try_help,
       2},
      {{"diff", "mi/ace", "MICHIGAN/All"},
       "",
       "rigtool: MICHIGAN/All names every setup of a track: diff compares "
       "one setup with one\n" +
           try_help,
       2},
      {{"diff", "mi/ace"}, "", "rigtool: missing REF_B\n" + try_help, 2},
      {{"diff"}, "", "rigtool: missing REF_A\n" + try_help, 2},
      {{"diff", "mi/ace", "mi/ace", "mi/ace"},
       "",
       "rigtool: unexpected argument mi/ace\n" + try_help,
       2},
      {{"diff", "--format", "csv", "mi/ace", "mi/ace"},
       "",
       "rigtool: --format: no format csv (text|json)\n" + try_help,
       2},
      {{"diff", "--color=sometimes", "mi/ace", "mi/ace"},
       "",
       "rigtool: --color: no colour choice sometimes (auto|always|never)\n" +
           try_help,
       2},
      {{"diff", "--unified", "mi/ace", "mi/ace"},
       "",
       "rigtool: unknown option --unified\n" + try_help,
       2},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

// The JSON of a comparison against the two files' values, read from their
// bytes by the test's own reader: the fields listed, in key order, are
// exactly those that differ (every field either has, with --all), with
// both values and their change.
void expect_json_of(const std::string& out, const std::string& a_file,
                    const std::string& b_file, bool all) {
  // The expected values come from the bytes through the test's own reader and not from rigtool, so
  // that an error in its reading cannot cancel out.
  const test_support::StoredSetup a = test_support::read_stored_setup(a_file);
  const test_support::StoredSetup b = test_support::read_stored_setup(b_file);
  const nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ(json["a"]["sim"], a.sim);
  EXPECT_EQ(json["b"]["sim"], b.sim);

  // A value as the JSON holds it; numbers in the text JSON writes them.
  const auto shown = [](const std::optional<test_support::StoredValue>& v) {
    // A field the setup lacks becomes null, a named compound a string. Numbers are parsed from
    // decimal text and not computed, so that no rounding gets in.
    if (!v) return nlohmann::json();
    if (v->is_name) return nlohmann::json(v->name);
    return nlohmann::json::parse(test_support::stored_text(*v));
  };
  nlohmann::json expected = nlohmann::json::array();
  // The walk over the keys fixes the expected order, since the fields are compared by position
  // below.
  for (const test_support::StoredKey& key : test_support::stored_keys()) {
    const std::optional<test_support::StoredValue> in_a = a.find(key.key);
    const std::optional<test_support::StoredValue> in_b = b.find(key.key);
    // A field that neither setup has is not listed, not even with --all.
    if (!in_a && !in_b) continue;
    // "_compound" has nine characters. The length is checked first because the subtraction is
    // unsigned and would wrap around for a shorter key.
    const bool compound =
        key.key.size() > 9 &&
        key.key.compare(key.key.size() - 9, 9, "_compound") == 0;
    // True for two numbers only. A compound whose stored value has no name is held as a number
    // too, which is why the compound test is still needed before a change is worked out.
    const bool numbers = in_a && in_b && !in_a->is_name && !in_b->is_name;
    // A field on one side only differs, and so does a name against a bare number. Otherwise names
    // are compared as text and numbers by their raw units, which is exact.
    bool differs = !in_a || !in_b || in_a->is_name != in_b->is_name;
    if (!differs) {
      differs =
          in_a->is_name ? in_a->name != in_b->name : in_a->units != in_b->units;
    }
    if (!differs && !all) continue;
    // Stays null, and is written as null, unless both sides are numbers of a field that is not a
    // compound.
    nlohmann::json change;
    if (numbers && !compound) {
      // The difference is taken in whole units and given its decimals afterwards: 2200 less 3575
      // is -1375, which with two decimals is -13.75. Both sides hold the same key, so the decimals
      // of one serve for both.
      change = nlohmann::json::parse(
          test_support::exact_text(in_b->units - in_a->units, in_a->decimals));
    }
    expected.push_back({{"key", key.key},
                        {"a", shown(in_a)},
                        {"b", shown(in_b)},
                        {"change", change}});
  }
  // Compared as JSON text, so that a number must have the very digits.
  ASSERT_EQ(json["fields"].size(), expected.size());
  // The sizes have been asserted equal just before, so the index stays within both lists.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(json["fields"][i].dump(), expected[i].dump());
  }
}

// A setup named by a path into the tree is headed by its track and setup,
// however the path is spelled, as TRACK/SETUP is.
TEST_F(RigtoolDiff, APathIntoTheTreeIsHeadedByItsTrack) {
  // A POSIX system looks up X before it goes back through "..", so the folder has to exist for the
  // second path to work.
  make_directory("TRACKS/X");
  const std::string head =
      "A  IndyCar  MICHIGAN/ACE  Michigan Speedway\n"
      "B  IndyCar  MICHIGAN/ACE  Michigan Speedway\n"
      "\n"
      "0 of 31 fields differ\n";
  const std::string absolute = (folder_ / "TRACKS/MICHIGAN/ACE.STG").string();
  // A path with a leading dot, one that goes through another folder and back, and an absolute one.
  // All three have to give the heading of mi/ace.
  for (const std::string& reference :
       {std::string("./TRACKS/MICHIGAN/ACE.STG"),
        std::string("TRACKS/X/../MICHIGAN/ACE.STG"), absolute}) {
    const std::vector<std::string> args = {"diff", reference, "mi/ace"};
    expect_row({args, head, "", 0}, run(args));
  }
}

TEST_F(RigtoolDiff, JsonNamesBothSetupsAsExportDoes) {
  // The name on disk has mixed case, so that the two forms in the JSON can be told apart: the path
  // keeps Race.stg, while the setup is given as RACE.
  write_file("kept/Race.stg", nascar_example_file());
  const Result result =
      run({"diff", "--format", "json", "mi/ace", "kept/race"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "");
  // ordered_json keeps the members in the order they were written, so that the dumps below check
  // the order too. Plain json would sort them by name.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(result.out);
  EXPECT_EQ(json["a"].dump(),
            R"({"path":"TRACKS/MICHIGAN/ACE.STG","track":"MICHIGAN",)"
            R"("track_name":"Michigan Speedway","setup":"ACE",)"
            R"("sim":"indycar"})");
  EXPECT_EQ(json["b"].dump(),
            R"({"path":"kept/Race.stg","track":"","track_name":"",)"
            R"("setup":"RACE","sim":"nascar"})");
  // The fields follow, in key order; a side that lacks a field is null, and
  // so is the change.
  ASSERT_EQ(json["fields"].size(), 36u);
  EXPECT_EQ(json["fields"][0].dump(),
            R"({"key":"fuel","a":35.75,"b":22,"change":-13.75})");
  EXPECT_EQ(json["fields"][3].dump(),
            R"({"key":"rf_compound","a":"Hard","b":null,"change":null})");
  // The first field that only the NASCAR has. Of the 31 IndyCar fields 3 are equal and left out,
  // so 28 take the places 0 to 27 and air_dam follows at 28.
  EXPECT_EQ(json["fields"][28].dump(),
            R"({"key":"air_dam","a":null,"b":3.5,"change":null})");
  // Equal setups have no fields.
  EXPECT_EQ(run({"diff", "--format=json", "mi/ace", "mi/ace"}).out,
            "{\n"
            "  \"a\": {\n"
            "    \"path\": \"TRACKS/MICHIGAN/ACE.STG\",\n"
            "    \"track\": \"MICHIGAN\",\n"
            "    \"track_name\": \"Michigan Speedway\",\n"
            "    \"setup\": \"ACE\",\n"
            "    \"sim\": \"indycar\"\n"
            "  },\n"
            "  \"b\": {\n"
            "    \"path\": \"TRACKS/MICHIGAN/ACE.STG\",\n"
            "    \"track\": \"MICHIGAN\",\n"
            "    \"track_name\": \"Michigan Speedway\",\n"
            "    \"setup\": \"ACE\",\n"
            "    \"sim\": \"indycar\"\n"
            "  },\n"
            "  \"fields\": []\n"
            "}\n");
}

// Compares rigtool with the test's own reader on files that are mostly no proper setups, among
// them empty ones and ones that break off within a field.
TEST_F(RigtoolDiff, JsonOfRandomPairsOfEveryLength) {
  // A fixed seed, so that a failing pair comes up again on the next run.
  std::mt19937 random(14);
  std::uniform_int_distribution<int> byte(0, 255);
  // Setups of every length 0 to 200. Every other one keeps the IndyCar
  // fill in bytes 124 to 127 and small compounds, so that both
  // simulations and the compound names come up often.
  std::vector<std::string> files;
  for (std::size_t size = 0; size <= 200; ++size) {
    std::string file(size, '\0');
    for (char& c : file) c = static_cast<char>(byte(random));
    if (size % 2 == 0) {
      // The bound on size matters for files that end before or within the fill: one of 126 bytes
      // gets only the bytes 124 and 125.
      for (std::size_t i = 124; i < 128 && i < size; ++i) file[i] = '\xAA';
      // Steps through the four compounds at 0, 8, 16 and 24. The first byte becomes 0 to 4 and the
      // second 0, so most get a name, and 4 stands for a value without one.
      for (std::size_t i = 0; i + 1 < 32 && i + 1 < size; i += 8) {
        file[i] = static_cast<char>(byte(random) % 5);
        file[i + 1] = '\0';
      }
    }
    files.push_back(file);
    write_file("TRACKS/RANDOM/L" + std::to_string(size) + ".STG", file);
  }
  std::uniform_int_distribution<std::size_t> any_file(0, files.size() - 1);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // B is another file of any length, or A with a few bytes changed, so
    // that some fields differ and the rest are equal.
    std::string other = files[any_file(random)];
    // For even numbers B is A with up to three bytes overwritten. With none overwritten the setups
    // are equal, so status 0 gets tested as well; two random files would hardly ever be equal. The
    // empty file is left alone, as there is no byte to pick.
    if (i % 2 == 0) {
      other = files[i];
      for (int n = byte(random) % 4; n > 0 && !other.empty(); --n) {
        // The remainder keeps the position within the file. A random byte goes up to 255 and the
        // longest file has 200 bytes, so every position can come up.
        other[static_cast<std::size_t>(byte(random)) % other.size()] =
            static_cast<char>(byte(random));
      }
    }
    write_file("TRACKS/RANDOM/OTHER.STG", other);
    // Every tenth pair. These numbers are even too, so B is a slightly changed A and the listing
    // holds plenty of equal fields.
    const bool all = i % 10 == 0;
    std::vector<std::string> args = {"diff", "--format", "json",
                                     "ra/L" + std::to_string(i), "ra/other"};
    if (all) args.insert(args.begin() + 1, "--all");
    SCOPED_TRACE(command_line(args));
    const Result result = run(args);
    EXPECT_EQ(result.err, "");
    const test_support::StoredSetup a =
        test_support::read_stored_setup(files[i]);
    const test_support::StoredSetup b = test_support::read_stored_setup(other);
    // Works out the expected status apart from the JSON. The values are paired by position, which
    // makes sense only for setups of the same simulation, so the loop does not start when the
    // simulations differ.
    bool equal = a.sim == b.sim;
    for (std::size_t k = 0; equal && k < a.values.size(); ++k) {
      const test_support::StoredValue& x = a.values[k].second;
      const test_support::StoredValue& y = b.values[k].second;
      equal = x.is_name == y.is_name && x.name == y.name && x.units == y.units;
    }
    EXPECT_EQ(result.status, equal ? 0 : 1);
    expect_json_of(result.out, files[i], other, all);
  }
}

// The rows of a comparison that differ up (fuel), down (a pressure) and
// without a number (a compound), with and without their colours.
const std::string kPlainRows =
    "FIELD            A      B  CHANGE\n"
    "Fuel         35.75  36.00   +0.25\n"
    "RF compound   Hard   Soft\n"
    "RF pressure     32     30      -2\n";
// The same rows between escape codes: green (32) for a rise, red (31) for a fall, yellow (33)
// where there is no number. Each row is reset before its line feed, the heading has no colour, and
// the codes do not count towards the column widths.
const std::string kColouredRows =
    "FIELD            A      B  CHANGE\n"
    "\x1b[32mFuel         35.75  36.00   +0.25\x1b[0m\n"
    "\x1b[33mRF compound   Hard   Soft\x1b[0m\n"
    "\x1b[31mRF pressure     32     30      -2\x1b[0m\n";

// run() does not give the program a terminal, so auto means no colour here, just as the default
// does.
TEST_F(RigtoolDiff, ColourInAPipeOnlyWhenAlways) {
  // Raises the fuel to 36.00, lowers the RF pressure to 30 and sets the RF compound to 0, Soft:
  // one row for each of the three colours.
  write_file("TRACKS/MICHIGAN/QUALIFY.STG",
             indycar_example_file({{32, 4, 3600}, {4, 4, 30}, {0, 2, 0}}));
  const struct {
    std::vector<std::string> options;
    bool coloured;
  } cases[] = {
      {{}, false},
      {{"--color", "auto"}, false},
      {{"--color=never"}, false},
      {{"--color", "always"}, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"diff"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("mi/ace");
    args.push_back("mi/qualify");
    expect_row({args,
                kHead + (c.coloured ? kColouredRows : kPlainRows) +
                    "\n3 of 31 fields differ\n",
                "", 1},
               run(args));
  }
  // JSON has no colours.
  const Result json =
      run({"diff", "--color=always", "--format=json", "mi/ace", "mi/qualify"});
  // Looks for the escape byte that starts every colour code. Even --color=always must not put one
  // into the JSON, which could then not be parsed.
  EXPECT_EQ(json.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(json.status, 1);
}

#ifndef _WIN32
// On a terminal auto does colour. The same rows are expected as in a pipe, so the two tests
// together pin down what decides.
TEST_F(RigtoolDiff, ColourOnATerminalUnlessNoColor) {
  write_file("TRACKS/MICHIGAN/QUALIFY.STG",
             indycar_example_file({{32, 4, 3600}, {4, 4, 30}, {0, 2, 0}}));
  // NO_COLOR counts only when it has a value: the empty string leaves the colours on, as if it
  // were unset, and any text turns them off. An explicit --color=always goes before it.
  const struct {
    std::vector<std::string> options;
    const char* no_color;
    bool coloured;
  } cases[] = {
      {{}, nullptr, true},
      {{}, "", true},
      {{}, "1", false},
      {{"--color=auto"}, "yes", false},
      {{"--color=never"}, nullptr, false},
      {{"--color=always"}, "1", true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"diff"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("mi/ace");
    args.push_back("mi/qualify");
    // Puts quotes around a value, so that an empty one and a missing one look different in a
    // failure message.
    SCOPED_TRACE(
        std::string("NO_COLOR ") +
        (c.no_color ? "\"" + std::string(c.no_color) + "\"" : "unset"));
    expect_row(
        {args,
         kHead + (c.coloured ? kColouredRows : kPlainRows) +
             "\n3 of 31 fields differ\n",
         "", 1},
        run_on_terminal(RIGTOOL_BINARY, args, folder_.string(), c.no_color));
  }
}

// A name from the tree holding a control byte shows it as '?' on a
// terminal, and as it is in a pipe.
TEST_F(RigtoolDiff, ControlBytesOfNamesOnATerminal) {
  // The escape byte followed by [2J is the sequence that clears a terminal's screen, so a file
  // name shown as it is could act on the user's display.
  write_file("kept/a\x1b[2Jb.stg", indycar_example_file());
  const std::vector<std::string> args = {"diff", "kept/a\x1b[2Jb", "mi/ace"};
  // The percent sign holds the place of the control byte and is replaced in two copies of the
  // text. Both replacements are one byte wide, so the padding of the other line is the same in
  // either.
  const std::string head =
      "A  IndyCar  kept/a%[2Jb.stg\n"
      "B  IndyCar  MICHIGAN/ACE     Michigan Speedway\n"
      "\n"
      "0 of 31 fields differ\n";
  std::string masked = head;
  masked[masked.find('%')] = '?';
  std::string raw = head;
  raw[raw.find('%')] = '\x1b';
  expect_row({args, masked, "", 0},
             run_on_terminal(RIGTOOL_BINARY, args, folder_.string(), nullptr));
  // Here the output does not go to a terminal, and whatever reads it needs the real name to find
  // the file.
  expect_row({args, raw, "", 0}, run(args));
}
#endif

#ifndef _WIN32
// A track folder named in code page 437 and a setup named in UTF-8: the
// heading shows both names read right, each on its own.
TEST_F(RigtoolDiff, NamesOfBothCodesReadRightInTheHeading) {
  // In code page 437 the byte 8E is Ä and 81 is ü. Neither starts a valid UTF-8 sequence, which is
  // how such a name can be told from one in UTF-8.
  write_file("TRACKS/N\x8eRBURG/N\x8eRBURG.TXT", "FNAME N\x81rburgring\n");
  // The literal is split after \x9c because b and e are hexadecimal digits too, and the escape
  // would otherwise take them in.
  write_file(
      "TRACKS/N\x8eRBURG/\xc3\x9c"
      "ber.STG",
      indycar_example_file());
  // Both names come out in UTF-8, whatever they are stored in. The two lines align by characters
  // and not by bytes: NÄRBURG/ÜBER has 12 characters, as MICHIGAN/ACE has, but takes 14 bytes.
  expect_row({{"diff",
               "n/\xc3\x9c"
               "ber",
               "mi/ace"},
              "A  IndyCar  N\xc3\x84RBURG/\xc3\x9c"
              "BER  N\xc3\xbcrburgring\n"
              "B  IndyCar  MICHIGAN/ACE  Michigan Speedway\n"
              "\n"
              "0 of 31 fields differ\n",
              "",
              0},
             run({"diff",
                  "n/\xc3\x9c"
                  "ber",
                  "mi/ace"}));
}
#endif

#ifndef _WIN32
// Needs a FIFO and /dev/full, which Windows does not have.
TEST_F(RigtoolDiff, TroubleOnlyAPosixHostCanMake) {
  // Opening it would wait for a writer, so the program has to see what the file is before it opens
  // it.
  ASSERT_EQ(mkfifo((folder_ / "TRACKS/MICHIGAN/PIPE.STG").c_str(), 0644), 0);
  expect_row({{"diff", "mi/ace", "mi/pipe"},
              "",
              "rigtool: mi/pipe: TRACKS/MICHIGAN/PIPE.STG is not a "
              "regular file (a FIFO or a device)\n",
              2},
             run({"diff", "mi/ace", "mi/pipe"}));
  // A write error on standard output is trouble too, whether the setups
  // differ or not.
  write_file("TRACKS/MICHIGAN/QUALIFY.STG", indycar_example_file({{32, 4, 1}}));
  // ACE against itself would end with 0 and against QUALIFY with 1. Both have to become 2, or a
  // script would take lost output for a result.
  for (const char* other : {"mi/ace", "mi/qualify"}) {
    for (const char* format : {"text", "json"}) {
      const std::vector<std::string> args = {"diff", "--format", format,
                                             "mi/ace", other};
      // Writes to /dev/full fail as on a full disk. The message goes to standard error, which
      // still works.
      expect_row({args, "", "rigtool: cannot write standard output\n", 2},
                 run(args, "/dev/full"));
    }
  }
}
#endif

}  // namespace
