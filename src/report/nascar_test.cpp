/*
 * Checks the NASCAR report as exact text, and on their own the two helpers behind its weight
 * block: the share of the car's weight and the signed cell. The report tests share one set of
 * expected lines, which the all-zero test borrows from and the table of cases changes one line at
 * a time. The helper tests reach values that are awkward to set up through a record, such as sums
 * beyond 32 bits and cells narrower than their text.
 */
#include "report/nascar.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/cells.h"
#include "report/nascar_record.h"
#include "report/report_testing.h"

namespace report {
namespace {

using testing::LineCase;

const std::vector<std::string> kExampleLines = {
    " GENERAL                    TIRE   PSI   CAMBER  SHOCKS     GEARS",
    " ----------------------     ---------------------------     ----------",
    " Fuel:           22 gal     RF     45    -2.75     60%      1st:  2.95",
    " Stagger:       +0.750      RR     43    +0.50     55%      2nd:  1.95",
    " Steering Lock:  16         LR     30    +0.25     45%      3rd:  1.40",
    "                            LF     28    +2.25     40%      4th:  1.00",
    "",
    " SPOILERS                   WEIGHT BIAS    POUNDS   PCT ",
    " ----------------------     ----------------------------",
    " Air Dam:           3.5     Left Bias:      1930   55.1%",
    " Rear Spoiler:       45     Rear Bias:      1682   48.0%",
    "                            Cross Weight:  +35     51.0%",
};

TEST(NascarReport, PrintsTheExampleByteForByte) {
  EXPECT_EQ(
      testing::capture(print_nascar_report, testing::nascar_example_record())
          .text,
      testing::joined(kExampleLines));
}

// Covers the empty line too, which must be flushed like the others and counts toward the 12.
TEST(NascarReport, FlushesAfterEveryLine) {
  testing::Output output =
      testing::capture(print_nascar_report, testing::nascar_example_record());
  EXPECT_EQ(output.flushes, testing::line_ends(output.text));
  EXPECT_EQ(output.flushes.size(), 12u);
}

// The fuel line is one column shorter here than in the example, and so is the spoiler line, as
// neither number is padded. A cross weight of 0 stands for an even split and so shows 50.0%, while
// the two biases show 0.0%.
TEST(NascarReport, PrintsAnAllZeroRecord) {
  const std::vector<std::string> expected = {
      kExampleLines[0],
      kExampleLines[1],
      " Fuel:           0 gal     RF     0     +0.00      0%      1st:  0.00",
      " Stagger:       +0.000      RR     0     +0.00      0%      2nd:  0.00",
      " Steering Lock:  0          LR     0     +0.00      0%      3rd:  0.00",
      "                            LF     0     +0.00      0%      4th:  0.00",
      "",
      kExampleLines[7],
      kExampleLines[8],
      " Air Dam:           0.0     Left Bias:      0       0.0%",
      " Rear Spoiler:       0     Rear Bias:      0       0.0%",
      "                            Cross Weight:   0      50.0%",
  };
  EXPECT_EQ(testing::capture(print_nascar_report, SetupBuffer()).text,
            testing::joined(expected));
}

// One field of the example changed: its own line shows the new value, a
// longer or shorter value shifts the rest of that line, no other line moves.
TEST(NascarReport, AValueChangesOnlyItsOwnLine) {
  // Each case gives byte offset, size and raw value, then the changed line and its text. The
  // weight cases change pounds and share together: -40 pounds is 1710 of 3500, and 3420 / 7 rounds
  // down to 488 tenths, 48.8%. A left bias of 35000 fills its five columns and 1000.0 its six, so
  // the two run together. The two extreme cross weights show that adding the even split does not
  // overflow 32 bits. The smallest is written as a subtraction because 2147483648 does not fit a
  // 32-bit int literal.
  const LineCase cases[] = {
      {"fuel truncated",
       {32, 4, 2250},
       2,
       " Fuel:           22 gal     RF     45    -2.75     60%      1st:  "
       "2.95"},
      {"fuel of one digit",
       {32, 4, 950},
       2,
       " Fuel:           9 gal     RF     45    -2.75     60%      1st:  2.95"},
      {"negative fuel",
       {32, 4, -150},
       2,
       " Fuel:           -1 gal     RF     45    -2.75     60%      1st:  "
       "2.95"},
      {"camber of six characters",
       {48, 4, 1000},
       2,
       " Fuel:           22 gal     RF     45    +10.00     60%      1st:  "
       "2.95"},
      {"negative stagger",
       {44, 4, -125},
       3,
       " Stagger:       -0.125      RR     43    +0.50     55%      2nd:  "
       "1.95"},
      {"pressure of seven digits",
       {12, 4, 1234567},
       3,
       " Stagger:       +0.750      RR     1234567+0.50     55%      2nd:  "
       "1.95"},
      {"steering lock of three digits",
       {106, 2, 123},
       4,
       " Steering Lock:  123         LR     30    +0.25     45%      3rd:  "
       "1.40"},
      {"negative steering lock",
       {106, 2, -5},
       4,
       " Steering Lock:  -5         LR     30    +0.25     45%      3rd:  "
       "1.40"},
      {"shocks of three digits",
       {76, 4, 100},
       5,
       "                            LF     28    +2.25    100%      4th:  "
       "1.00"},
      {"negative air dam",
       {36, 4, -5},
       9,
       " Air Dam:           -0.5     Left Bias:      1930   55.1%"},
      {"left bias of the whole car",
       {116, 4, 3500},
       9,
       " Air Dam:           3.5     Left Bias:      3500  100.0%"},
      {"left bias of five digits",
       {116, 4, 35000},
       9,
       " Air Dam:           3.5     Left Bias:      350001000.0%"},
      {"negative left bias",
       {116, 4, -7},
       9,
       " Air Dam:           3.5     Left Bias:      -7     -0.2%"},
      {"spoiler half up to even",
       {40, 4, 4550},
       10,
       " Rear Spoiler:       46     Rear Bias:      1682   48.0%"},
      {"spoiler half down to even",
       {40, 4, 4450},
       10,
       " Rear Spoiler:       44     Rear Bias:      1682   48.0%"},
      {"spoiler of three digits",
       {40, 4, 12000},
       10,
       " Rear Spoiler:       120     Rear Bias:      1682   48.0%"},
      {"cross weight zero",
       {120, 4, 0},
       11,
       "                            Cross Weight:   0      50.0%"},
      {"negative cross weight",
       {120, 4, -40},
       11,
       "                            Cross Weight:  -40     48.8%"},
      {"cross weight of all the car",
       {120, 4, -1750},
       11,
       "                            Cross Weight:  -1750    0.0%"},
      {"largest cross weight",
       {120, 4, 2147483647},
       11,
       "                            Cross Weight:  +214748364761356725.6%"},
      {"smallest cross weight",
       {120, 4, -2147483647 - 1},
       11,
       "                            Cross Weight:  -2147483648-61356625.7%"},
  };
  // Every case starts from a new example record and is compared with the shared lines, so the
  // order of the cases does not matter.
  for (const LineCase& line_case : cases) {
    testing::expect_line_change(print_nascar_report,
                                testing::nascar_example_record(), kExampleLines,
                                line_case);
  }
}

// weight_share_tenths printed as the report prints it.
std::string percent_text(std::int64_t pounds) {
  // One decimal turns tenths into percent, so 549 reads 54.9; false leaves out the plus sign.
  return std::string(fixed_text(weight_share_tenths(pounds), 1, false));
}

// 1925 and 1924 lie on either side of an exact tenth: 3850 / 7 is 550, while 3848 / 7 is cut to
// 549. The negative cases tell rounding down from cutting toward zero: -1 pound gives -2 / 7,
// which must become -1 tenth and not 0, while -7 divides evenly and stays at -2 tenths. 7007 and
// 14014 are exact results that a rounding error would push one tenth too low. The last one is the
// largest 32-bit weight plus the even split.
TEST(WeightShareTenths, RoundsDownToATenth) {
  const struct {
    std::int64_t pounds;
    const char* expected;
  } cases[] = {
      {1750, "50.0"},
      {1925, "55.0"},
      {1924, "54.9"},
      {3500, "100.0"},
      {0, "0.0"},
      {-1, "-0.1"},
      {-7, "-0.2"},
      {-8, "-0.3"},
      {7007, "200.2"},
      {14014, "400.4"},
      {2147483647LL + 1750, "61356725.6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent_text(c.pounds), c.expected) << c.pounds;
  }
}

// Zero is a bare digit here; the blank in front of it in the report is put by the report itself.
// The last case is wider than its cell and must come out uncut.
TEST(SignedCell, ForcesTheSignLeftAdjusted) {
  const struct {
    std::int32_t value;
    int width;
    const char* expected;
  } cases[] = {
      {35, 6, "+35   "}, {-40, 6, "-40   "},     {-1750, 6, "-1750 "},
      {0, 3, "0  "},     {123456, 4, "+123456"},
  };
  for (const auto& c : cases) {
    // A new Line for each case, so the text holds just the one cell.
    Line line;
    print_signed_cell(line, c.value, c.width);
    // Marks where the cell ends, so that missing or surplus padding shows up in the comparison.
    line.put('7');
    EXPECT_EQ(line.text(), std::string(c.expected) + "7") << c.value;
  }
}

}  // namespace
}  // namespace report
