/*
 * Checks the IndyCar report as exact text, spaces included, against an example record with a known
 * result. The expected lines are shared: one test compares them whole, the all-zero test borrows
 * those that hold no values, and the table of cases replaces one line at a time. A change to a
 * column width or a heading therefore has to be made in the shared lines and also in the lines
 * written out in the tests. Flushing is checked apart from the text.
 */
#include "report/indycar.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/report_testing.h"

namespace report {
namespace {

using testing::LineCase;

// The position in this list is the line number used by the cases below, counted from 0: 2 to 5 are
// the tire rows, 6 is gear 5 alone, 7 and 8 head the lower blocks and 9 to 11 are their rows.
const std::vector<std::string> kExampleLines = {
    " GENERAL                    TIRE  COMP   PSI   CAMBER  SHOCKS     GEARS",
    " ----------------------     ---------------------------------     "
    "----------",
    " Fuel:           35 gal     RF    Hard   32    -2.50     55%      1st:  "
    "3.50",
    " Stagger:       +0.500      RR    Hard   34    -1.25     60%      2nd:  "
    "2.45",
    " Steering Lock:  18         LR    Med    30    +0.75     45%      3rd:  "
    "1.90",
    "                            LF    Med    28    +1.50     50%      4th:  "
    "1.58",
    "                                                                  5th:  "
    "1.36",
    " WINGS                      IN-CAR SETTINGS                       6th:  "
    "1.22",
    " ----------------------     ----------------------",
    " Front:           12.50     Boost Level:       4",
    " Rear:             8.75     Anti-Roll (F/R):   6/4",
    "                            Brake Bias:        58",
};

// Catches shifts that the eye would miss, such as a lost blank between two cells.
TEST(IndyCarReport, PrintsTheExampleByteForByte) {
  EXPECT_EQ(
      testing::capture(print_indycar_report, testing::indycar_example_record())
          .text,
      testing::joined(kExampleLines));
}

// Comparing the flushes with the line ends fails both on a missing flush and on an extra one
// within a line. The count of 12 keeps the test from passing on an empty output, where both lists
// could be empty.
TEST(IndyCarReport, FlushesAfterEveryLine) {
  testing::Output output =
      testing::capture(print_indycar_report, testing::indycar_example_record());
  EXPECT_EQ(output.flushes, testing::line_ends(output.text));
  EXPECT_EQ(output.flushes.size(), 12u);
}

TEST(IndyCarReport, PrintsAnAllZeroRecord) {
  const std::vector<std::string> expected = {
      kExampleLines[0],
      kExampleLines[1],
      " Fuel:           0  gal     RF    Soft   0     +0.00      0%      1st:  "
      "0.00",
      " Stagger:       +0.000      RR    Soft   0     +0.00      0%      2nd:  "
      "0.00",
      " Steering Lock:  0          LR    Soft   0     +0.00      0%      3rd:  "
      "0.00",
      "                            LF    Soft   0     +0.00      0%      4th:  "
      "0.00",
      "                                                                  5th:  "
      "0.00",
      " WINGS                      IN-CAR SETTINGS                       6th:  "
      "0.00",
      kExampleLines[8],
      " Front:            0.00     Boost Level:       0",
      " Rear:             0.00     Anti-Roll (F/R):   0/0",
      "                            Brake Bias:        0 ",
  };
  EXPECT_EQ(testing::capture(print_indycar_report, SetupBuffer()).text,
            testing::joined(expected));
}

// One field of the example changed: its own line shows the new value, a
// longer or shorter value shifts the rest of that line, no other line moves.
TEST(IndyCarReport, AValueChangesOnlyItsOwnLine) {
  // Each case gives the field's byte offset, size and new raw value, then the line it changes and
  // that line's full text. The raw value is scaled as in the record table: 12345 at offset 44 is a
  // stagger of +12.345, at offset 96 a gear of 123.45. A compound of -1 comes out as 65535 because
  // the field is read unsigned. Left-adjusted cells push the rest along when they overflow, so the
  // seven-digit pressure touches the camber, while shocks of 100 or -5 use up the blanks on their
  // left and move nothing.
  const LineCase cases[] = {
      {"fuel truncated",
       {32, 4, 3599},
       2,
       " Fuel:           35 gal     RF    Hard   32    -2.50     55%      1st: "
       " 3.50"},
      {"fuel of three digits",
       {32, 4, 12000},
       2,
       " Fuel:           120 gal     RF    Hard   32    -2.50     55%      "
       "1st:  3.50"},
      {"fuel of one digit",
       {32, 4, 700},
       2,
       " Fuel:           7  gal     RF    Hard   32    -2.50     55%      1st: "
       " 3.50"},
      {"negative fuel",
       {32, 4, -150},
       2,
       " Fuel:           -1 gal     RF    Hard   32    -2.50     55%      1st: "
       " 3.50"},
      {"compound out of range",
       {0, 2, 4},
       2,
       " Fuel:           35 gal     RF    4      32    -2.50     55%      1st: "
       " 3.50"},
      {"largest compound index",
       {0, 2, -1},
       2,
       " Fuel:           35 gal     RF    65535  32    -2.50     55%      1st: "
       " 3.50"},
      {"camber of six characters",
       {48, 4, -1050},
       2,
       " Fuel:           35 gal     RF    Hard   32    -10.50     55%      "
       "1st:  3.50"},
      {"long stagger",
       {44, 4, 12345},
       3,
       " Stagger:       +12.345      RR    Hard   34    -1.25     60%      "
       "2nd:  2.45"},
      {"negative stagger",
       {44, 4, -250},
       3,
       " Stagger:       -0.250      RR    Hard   34    -1.25     60%      2nd: "
       " 2.45"},
      {"pressure of seven digits",
       {20, 4, 1234567},
       4,
       " Steering Lock:  18         LR    Med    1234567+0.75     45%      "
       "3rd:  1.90"},
      {"steering lock of one digit",
       {106, 2, 7},
       4,
       " Steering Lock:  7          LR    Med    30    +0.75     45%      3rd: "
       " 1.90"},
      {"shocks of three digits",
       {76, 4, 100},
       5,
       "                            LF    Med    28    +1.50    100%      4th: "
       " 1.58"},
      {"negative shocks",
       {76, 4, -5},
       5,
       "                            LF    Med    28    +1.50     -5%      4th: "
       " 1.58"},
      {"gear ratio over 99.99",
       {96, 4, 12345},
       6,
       "                                                                  5th: "
       "123.45"},
      {"front wing over 99.99",
       {36, 4, 12345},
       9,
       " Front:           123.45     Boost Level:       4"},
      {"negative anti-roll",
       {104, 2, -3},
       10,
       " Rear:             8.75     Anti-Roll (F/R):   -3/4"},
      {"brake bias of one digit",
       {112, 2, 5},
       11,
       "                            Brake Bias:        5 "},
  };
  // Every case gets a new example record, so no change carries over into the next case.
  for (const LineCase& line_case : cases) {
    testing::expect_line_change(print_indycar_report,
                                testing::indycar_example_record(),
                                kExampleLines, line_case);
  }
}

}  // namespace
}  // namespace report
