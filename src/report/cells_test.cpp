/*
 * Compares the text of report cells, number texts and padded listing columns with exact expected
 * strings. Tables hold the cases, and a loop runs a table's rows one by one, giving each row a
 * fresh Line or stream wherever it writes to one, so no width or format state passes between rows.
 * Number texts are also swept over a range of integers and compared with what snprintf prints for
 * the same value as a double. One test writes several lines through a recording stream buffer to
 * see both the bytes and the moments of flushing.
 */
#include "report/cells.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/report_testing.h"

namespace report {
namespace {

// `put` receives an empty Line and may chain several cells, so a row can show where the next cell
// lands after a padded or overlong one.
struct CellCase {
  const char* name;
  std::function<void(Line&)> put;
  const char* expected;
};

// A number text passed here is a temporary whose view stays valid until the whole call chain ends.
// In the overlong case 12345 at 2 decimals is "123.45", six characters for 5 columns, so it
// appears whole with no blank before it.
TEST(Line, CellWidthsAreMinimums) {
  const CellCase cases[] = {
      {"left text padded", [](Line& l) { l.left(6, "RF"); }, "RF    "},
      {"left text never cut", [](Line& l) { l.left(6, "ABCDEFGHI"); },
       "ABCDEFGHI"},
      {"right integer", [](Line& l) { l.right(6, integer_text(45)); },
       "    45"},
      {"right negative", [](Line& l) { l.right(6, integer_text(-5)); },
       "    -5"},
      {"left integer", [](Line& l) { l.left(2, integer_text(7)); }, "7 "},
      {"left integer never cut", [](Line& l) { l.left(2, integer_text(123)); },
       "123"},
      {"left blank fills", [](Line& l) { l.left(3, " ").put('x'); }, "   x"},
      {"a width covers its own cell", [](Line& l) { l.left(4, "a").put("b"); },
       "a   b"},
      {"right integer then natural",
       [](Line& l) { l.right(4, integer_text(1)).put(integer_text(2)); },
       "   12"},
      {"fixed right-adjusted",
       [](Line& l) { l.right(5, fixed_text(875, 2, false)); }, " 8.75"},
      {"fixed never cut",
       [](Line& l) { l.right(5, fixed_text(12345, 2, false)); }, "123.45"},
      {"zero width", [](Line& l) { l.left(0, "ab").right(0, "cd"); }, "abcd"},
  };
  for (const CellCase& c : cases) {
    Line line;
    c.put(line);
    EXPECT_EQ(line.text(), c.expected) << c.name;
  }
}

// The expected flush marks are running totals: "first" and its newline make 6, the empty line adds
// 1 to give 7, and "x", two blanks and a newline add 4 to give 11. A flush missing, or made before
// the newline, would change these numbers.
TEST(Line, EndWritesTheLineInOneWriteAndFlushes) {
  testing::FlushRecorder recorder;
  // The stream only borrows the buffer, so the recorder has to be declared first and outlive it.
  std::ostream out(&recorder);
  out.width(9);  // a pending width does not pad the line
  Line line;
  line.put("first").end(out);
  // The Line is reused on purpose: if end() kept the old text, "first" would come out again here
  // instead of a bare newline.
  line.end(out);
  line.left(3, "x").end(out);
  EXPECT_EQ(recorder.str(), "first\n\nx  \n");
  EXPECT_EQ(recorder.flushes, (std::vector<std::size_t>{6, 7, 11}));
  EXPECT_EQ(line.text(), "");
}

// whole_text rounds a half to the even neighbour: 4450 at 2 decimals is 44.50 and gives 44, 4550
// gives 46, while 4549 and 4551 are no ties and go to the nearer number. -50 is -0.50, which
// rounds to zero but keeps its sign. INT64_MIN has no positive counterpart in 64 bits, so its rows
// catch a plain negation.
TEST(NumberText, IntegersSignsAndScaledValues) {
  const struct {
    // A std::string copies the characters out of the temporary NumberText; a string_view stored
    // here would dangle once its row was initialized.
    std::string text;
    const char* expected;
  } cases[] = {
      {std::string(integer_text(0)), "0"},
      {std::string(integer_text(-5)), "-5"},
      {std::string(integer_text(INT64_MAX)), "9223372036854775807"},
      {std::string(integer_text(INT64_MIN)), "-9223372036854775808"},
      {std::string(signed_text(35)), "+35"},
      {std::string(signed_text(-40)), "-40"},
      {std::string(signed_text(0)), "0"},
      {std::string(fixed_text(-250, 2, true)), "-2.50"},
      {std::string(fixed_text(0, 2, true)), "+0.00"},
      {std::string(fixed_text(75, 2, true)), "+0.75"},
      {std::string(fixed_text(500, 3, true)), "+0.500"},
      {std::string(fixed_text(50, 2, false)), "0.50"},
      {std::string(fixed_text(3575, 2, false)), "35.75"},
      {std::string(fixed_text(-125, 2, false)), "-1.25"},
      {std::string(fixed_text(5, 2, false)), "0.05"},
      {std::string(fixed_text(-5, 2, false)), "-0.05"},
      {std::string(fixed_text(45, 0, false)), "45"},
      {std::string(fixed_text(45, 0, true)), "+45"},
      {std::string(fixed_text(INT64_MIN, 2, false)), "-92233720368547758.08"},
      {std::string(fixed_text(1, 18, false)), "0.000000000000000001"},
      {std::string(whole_text(250, 2)), "2"},
      {std::string(whole_text(350, 2)), "4"},
      {std::string(whole_text(4550, 2)), "46"},
      {std::string(whole_text(4450, 2)), "44"},
      {std::string(whole_text(4551, 2)), "46"},
      {std::string(whole_text(4549, 2)), "45"},
      {std::string(whole_text(0, 2)), "0"},
      {std::string(whole_text(-30, 2)), "-0"},
      {std::string(whole_text(-50, 2)), "-0"},
      {std::string(whole_text(-150, 2)), "-2"},
      {std::string(whole_text(45, 0)), "45"},
      {std::string(whole_text(INT64_MIN, 2)), "-92233720368547758"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The reports printed their numbers as doubles (a stored value divided by
// its scale) in fixed notation; the texts made from the integers are the
// same, digit for digit, rounding included.
TEST(NumberText, SameAsTheStoredValueDividedAndPrintedFixed) {
  std::vector<std::int64_t> values;
  for (std::int64_t v = -20000; v <= 20000; ++v) values.push_back(v);
  // The last two edges are twice the 32-bit limits, 4294967294 and -4294967296, so they show that
  // nothing is narrowed to 32 bits.
  const std::int64_t edges[] = {INT32_MIN,        INT32_MIN + 1,
                                INT32_MAX,        INT32_MAX - 1,
                                2147483647LL * 2, -2147483648LL * 2};
  values.insert(values.end(), std::begin(edges), std::end(edges));
  // Indexed by the number of decimals, so the loop below may not go past 3 without another entry.
  const double scales[] = {1, 10, 100, 1000};
  // The longest text in the sweep, "-4294967.296", takes 12 characters and a terminator. snprintf
  // cuts silently at the buffer size, so wider values or more decimals must still fit.
  char expected[64];
  for (std::int64_t v : values) {
    for (int decimals = 0; decimals <= 3; ++decimals) {
      // Each value is far below 2^53 and converts exactly, leaving the division as the only
      // rounding, too small to alter a digit at these decimals.
      double x = static_cast<double>(v) / scales[decimals];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, x);
      ASSERT_EQ(std::string(fixed_text(v, decimals, false)), expected)
          << v << " " << decimals;
      std::snprintf(expected, sizeof expected, "%+.*f", decimals, x);
      ASSERT_EQ(std::string(fixed_text(v, decimals, true)), expected)
          << v << " " << decimals;
      // Halves such as 2.5 are exact in a double, so "%.0f" sees a true tie and rounds it to even,
      // and it prints "-0" for -0.3; whole_text has to agree on both.
      std::snprintf(expected, sizeof expected, "%.0f", x);
      ASSERT_EQ(std::string(whole_text(v, decimals)), expected)
          << v << " " << decimals;
    }
  }
}

// The listings' columns.
TEST(LeftField, PadsTheNextItemWithBlanks) {
  const struct {
    const char* name;
    std::function<void(std::ostream&)> write;
    const char* expected;
  } cases[] = {
      {"text padded", [](std::ostream& o) { o << left_field(6) << "RF"; },
       "RF    "},
      {"text never cut",
       [](std::ostream& o) { o << left_field(6) << "ABCDEFGHI"; }, "ABCDEFGHI"},
      {"integer", [](std::ostream& o) { o << left_field(2) << 7; }, "7 "},
      {"width consumed by the first item",
       [](std::ostream& o) {
         // Inserting "a" uses up the width and sets it back to 0, so "b" follows the four columns
         // without padding.
         o << left_field(4) << "a"
           << "b";
       },
       "a   b"},
      {"reset_format restores base and fill",
       [](std::ostream& o) {
         // Base, fill, adjustment and width are all disturbed first. Without the reset, 255 would
         // print as "ff" padded with stars to 4 columns.
         o << std::hex << std::setfill('*') << std::right;
         o.width(4);
         o << reset_format << 255;
       },
       "255"},
      {"blank fill, decimal and left adjustment",
       [](std::ostream& o) {
         // Here left_field alone has to undo the earlier state; otherwise 10 would come out as
         // "***a".
         o << std::hex << std::setfill('*') << std::right << left_field(4)
           << 10;
       },
       "10  "},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    c.write(out);
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
}

TEST(LeftField, KeepsThePrecision) {
  std::ostringstream out;
  // 3 differs from the stream default of 6, so a manipulator that put the default back would be
  // noticed.
  out.precision(3);
  out << reset_format << left_field(2);
  EXPECT_EQ(out.precision(), 3);
}

// Gears 0 and 7 lie just outside the label table, which is indexed by gear - 1, and must leave the
// line empty. The label takes 5 columns including its blank, so "-1.00" exactly fills its own 5
// columns and "123.45" runs one over.
TEST(GearCell, LabelThenRatioInFiveColumns) {
  const struct {
    int gear;
    Decimal ratio;
    const char* expected;
  } cases[] = {
      {1, {350, 2}, "1st:  3.50"},
      {6, {1225, 2}, "6th: 12.25"},
      {1, {12345, 2}, "1st: 123.45"},
      {1, {-100, 2}, "1st: -1.00"},
      {3, {0, 2}, "3rd:  0.00"},
      // The ratio at its own decimals.
      {2, {35, 1}, "2nd:   3.5"},
      {0, {350, 2}, ""},
      {7, {350, 2}, ""},
  };
  for (const auto& c : cases) {
    Line line;
    print_gear_cell(line, c.gear, c.ratio);
    EXPECT_EQ(line.text(), c.expected) << c.gear << " " << c.ratio.units;
  }
}

}  // namespace
}  // namespace report
