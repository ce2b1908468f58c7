/*
 * Checks the exact text that write_comparison_text produces, and the decision made by
 * colour_wanted. Each text case builds the bytes of two example setups, passes them through
 * text_of, which decodes, compares and prints them, and compares the result with a literal, so a
 * changed space, sign or decimal fails a test. The literals depend on the field values in the
 * example setups and on the field lists of both simulations; a change to either means that the
 * tables and the counts here must follow.
 */
#include "rigtool/comparison_text.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/example_setups.h"

namespace rigtool {
namespace {

using test_support::indycar_example_file;
using test_support::nascar_example_file;

// These headings are only labels handed to the writer, not read from the setup bytes. That is why
// the NASCAR tables below also stand under MI/ACE and MI/QUALIFY.
const SetupHeading kAce{"MI/ACE", "Michigan International Speedway"};
const SetupHeading kQualify{"MI/QUALIFY", "Michigan International Speedway"};

// Runs the whole path from setup bytes to text. The order matters: `a` is the base and `b` the
// setup compared with it, so swapping them swaps the columns and turns the sign of each change.
// The two flags are adjacent bools, `all` first and then `colour`, and a call that mixes them up
// still compiles.
std::string text_of(const std::string& a, const std::string& b,
                    bool all = false, bool colour = false,
                    const SetupHeading& a_heading = kAce,
                    const SetupHeading& b_heading = kQualify) {
  std::ostringstream out;
  write_comparison_text(
      out, compare_setups(report::decode_setup(a), report::decode_setup(b)),
      a_heading, b_heading, all, colour);
  return out.str();
}

TEST(ComparisonText, DifferingRows) {
  // The two ends of the 32-bit range give the widest Fuel values there can be. Their difference,
  // 2147483647 - (-2147483648) = 4294967295, does not fit in 32 bits, so the change has to be
  // worked out in a wider type to print as +42949672.95.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The head is the same for each case, as the headings and the simulation are. It ends with the
  // empty line, so for equal setups the count line follows it directly, with no table and no
  // second empty line.
  const std::string head =
      "A  IndyCar  MI/ACE      Michigan International Speedway\n"
      "B  IndyCar  MI/QUALIFY  Michigan International Speedway\n"
      "\n";
  // `table` is what follows the head. A raw value is an integer that is scaled by its field's
  // decimals: 3600 prints as 36.00 for Fuel (two), 499 as 0.499 for Stagger (three) and 30 as 30
  // for RF pressure (none). The third case gives its changes out of table order, to show that the
  // rows follow the field order. In the compound case, 70 has no compound name and prints as a
  // number, yet the row still has no change.
  const struct {
    const char* name;
    std::string a;
    std::string b;
    std::string table;
  } cases[] = {
      {"equal: no table", indycar_example_file(), indycar_example_file(),
       "0 of 31 fields differ\n"},
      {"one row, its sign and decimals", indycar_example_file(),
       indycar_example_file({{32, 4, 3600}}),
       "FIELD      A      B  CHANGE\n"
       "Fuel   35.75  36.00   +0.25\n"
       "\n"
       "1 of 31 fields differs\n"},
      {"each row at its field's decimals, in key order", indycar_example_file(),
       indycar_example_file({{44, 4, 499}, {4, 4, 30}, {36, 4, 1300}}),
       "FIELD            A      B  CHANGE\n"
       "Stagger      0.500  0.499  -0.001\n"
       "RF pressure     32     30      -2\n"
       "Front wing   12.50  13.00   +0.50\n"
       "\n"
       "3 of 31 fields differ\n"},
      {"a compound has no number", indycar_example_file(),
       indycar_example_file({{0, 2, 0}, {8, 2, 70}}),
       "FIELD           A     B  CHANGE\n"
       "RF compound  Hard  Soft\n"
       "RR compound  Hard    70\n"
       "\n"
       "2 of 31 fields differ\n"},
      {"values of any length line up", indycar_example_file({{32, 4, kMin}}),
       indycar_example_file({{32, 4, kMax}, {48, 4, 0}}),
       "FIELD                 A            B        CHANGE\n"
       "Fuel       -21474836.48  21474836.47  +42949672.95\n"
       "RF camber         -2.50         0.00         +2.50\n"
       "\n"
       "2 of 31 fields differ\n"},
  };
  for (const auto& c : cases) {
    // The trace puts the case's name into a failure message. EXPECT_EQ lets the loop go on, so one
    // run shows each case that fails.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_of(c.a, c.b), head + c.table);
  }
}

// With `all` set the table has 27 rows, but the count still covers only fields that differ: RR
// pressure goes from 43 to 41, giving "1 of 27". The verb follows the first number, hence
// "differs". Equal rows end right after their B value, without padding under CHANGE.
TEST(ComparisonText, AllListsEqualRowsWithoutChange) {
  const std::string text =
      text_of(nascar_example_file(), nascar_example_file({{12, 4, 41}}), true);
  EXPECT_EQ(text,
            "A  NASCAR  MI/ACE      Michigan International Speedway\n"
            "B  NASCAR  MI/QUALIFY  Michigan International Speedway\n"
            "\n"
            "FIELD               A      B  CHANGE\n"
            "Fuel            22.00  22.00\n"
            "Stagger         0.750  0.750\n"
            "Steering lock      16     16\n"
            "RF pressure        45     45\n"
            "RF camber       -2.75  -2.75\n"
            "RF shocks          60     60\n"
            "RR pressure        43     41      -2\n"
            "RR camber        0.50   0.50\n"
            "RR shocks          55     55\n"
            "LR pressure        30     30\n"
            "LR camber        0.25   0.25\n"
            "LR shocks          45     45\n"
            "LF pressure        28     28\n"
            "LF camber        2.25   2.25\n"
            "LF shocks          40     40\n"
            "Gear 1           2.95   2.95\n"
            "Gear 2           1.95   1.95\n"
            "Gear 3           1.40   1.40\n"
            "Gear 4           1.00   1.00\n"
            "Air dam           3.5    3.5\n"
            "Rear spoiler    45.00  45.00\n"
            "Left bias        1930   1930\n"
            "Rear bias        1682   1682\n"
            "Cross weight       35     35\n"
            "Left bias %      55.1   55.1\n"
            "Rear bias %      48.0   48.0\n"
            "Cross weight %   51.0   51.0\n"
            "\n"
            "1 of 27 fields differs\n");
}

// The total is the union of both field lists: 31 IndyCar fields plus the 8 that only NASCAR has
// make 39. Of these, 12 are only IndyCar's, 8 only NASCAR's and 16 are shared but unequal, which
// gives 36. The second heading has an empty long name, so its line must end at the path, with no
// trailing spaces.
TEST(ComparisonText, TwoSimulations) {
  // Every field either has is in the table and in the count; the shared
  // ones that are equal (LR pressure, LR shocks, LF pressure) are left out.
  EXPECT_EQ(text_of(indycar_example_file(), nascar_example_file(), false, false,
                    kAce, SetupHeading{"downloads/fast.stg", ""}),
            "A  IndyCar  MI/ACE              Michigan International Speedway\n"
            "B  NASCAR   downloads/fast.stg\n"
            "The simulations differ: a field only one of them has is shown "
            "with - on the other side.\n"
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
            "36 of 39 fields differ\n");
}

// Fuel goes up (green), RF pressure goes down (red) and RF compound differs without a number
// (yellow), while the equal rows between them stay plain. Each sequence wraps a whole row and
// closes before the newline, so no colour runs into the next line.
TEST(ComparisonText, ColoursByTheKindOfChange) {
  const std::string a = indycar_example_file();
  const std::string b =
      indycar_example_file({{32, 4, 3600}, {4, 4, 30}, {0, 2, 0}});
  const std::string expected =
      "FIELD                A      B  CHANGE\n"
      "\x1b[32mFuel             35.75  36.00   +0.25\x1b[0m\n"
      "Stagger          0.500  0.500\n"
      "Steering lock       18     18\n"
      "\x1b[33mRF compound       Hard   Soft\x1b[0m\n"
      "\x1b[31mRF pressure         32     30      -2\x1b[0m\n"
      "RF camber        -2.50  -2.50\n";
  const std::string text = text_of(a, b, true, true);
  // Only the top of the table is matched, as a substring; the text is streamed so that a failure
  // shows it whole.
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  // The head and the count line stay plain; nothing is coloured without
  // colour.
  EXPECT_GT(text.find('\x1b'), text.find("FIELD"));
  // The last escape must be the four-byte "\x1b[0m" that closes the RF pressure row, so it starts
  // four bytes before the newline in front of RF camber. A later escape, in an equal row or the
  // count line, would move rfind past that point.
  EXPECT_EQ(text.rfind('\x1b'), text.find("\nRF camber") - 4);
  EXPECT_EQ(text_of(a, b, true, false).find('\x1b'), std::string::npos);
  // A field one side lacks differs without a number.
  EXPECT_NE(text_of(indycar_example_file(), nascar_example_file(), false, true)
                .find("\n\x1b[33mGear 5            1.36      -\x1b[0m\n"),
            std::string::npos);
}

// Padding must count characters, not bytes: "É/X" is four bytes in UTF-8 but three columns wide,
// and needs 26 spaces to reach the 29 columns of the longer name. Padding by bytes would put
// "Ünder" one column too far left.
TEST(ComparisonText, HeadLinesUpNamesOfAnyLength) {
  const std::string text =
      text_of(indycar_example_file(), indycar_example_file(), false, false,
              SetupHeading{"TRACKS-WITH-A-LONG-NAME/SETUP", "Café"},
              SetupHeading{"É/X", "Ünder"});
  EXPECT_EQ(text,
            "A  IndyCar  TRACKS-WITH-A-LONG-NAME/SETUP  Café\n"
            "B  IndyCar  É/X                            Ünder\n"
            "\n"
            "0 of 31 fields differ\n");
}

// Always and Never override both other inputs. For Auto, an empty NO_COLOR counts as unset, while
// "1" turns colour off even on a terminal.
TEST(ComparisonText, WhenToColour) {
  const struct {
    ColorChoice choice;
    bool terminal;
    const char* no_color;
    bool wanted;
  } cases[] = {
      {ColorChoice::Always, false, "1", true},
      {ColorChoice::Never, true, nullptr, false},
      {ColorChoice::Auto, true, nullptr, true},
      {ColorChoice::Auto, true, "", true},
      {ColorChoice::Auto, true, "1", false},
      {ColorChoice::Auto, false, nullptr, false},
  };
  for (const auto& c : cases) {
    // The message prints "unset" for a null `no_color`, because streaming a null char pointer is
    // undefined.
    EXPECT_EQ(colour_wanted(c.choice, c.terminal, c.no_color), c.wanted)
        << static_cast<int>(c.choice) << " " << c.terminal << " "
        << (c.no_color ? c.no_color : "unset");
  }
}

}  // namespace
}  // namespace rigtool
