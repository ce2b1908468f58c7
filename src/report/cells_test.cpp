#include "report/cells.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "report/record_layout.h"
#include "report/setup_buffer.h"

namespace report {
namespace {

struct CellCase {
  const char* name;
  std::function<void(std::ostream&)> write;
  const char* expected;
};

TEST(Cells, WidthFillAdjustmentSignAndRounding) {
  const CellCase cases[] = {
      {"left text padded", [](std::ostream& o) { o << left_field(6) << "RF"; },
       "RF    "},
      {"left text never cut",
       [](std::ostream& o) { o << left_field(6) << "ABCDEFGHI"; }, "ABCDEFGHI"},
      {"right integer", [](std::ostream& o) { o << right_field(6) << 45; },
       "    45"},
      {"right negative", [](std::ostream& o) { o << right_field(6) << -5; },
       "    -5"},
      {"left integer", [](std::ostream& o) { o << left_field(2) << 7; }, "7 "},
      {"left integer never cut",
       [](std::ostream& o) { o << left_field(2) << 123; }, "123"},
      {"left single character fills",
       [](std::ostream& o) { o << left_field(3) << ' ' << 'x'; }, "   x"},
      {"width consumed by text",
       [](std::ostream& o) {
         o << left_field(4) << "a"
           << "b";
       },
       "a   b"},
      {"width consumed by integer",
       [](std::ostream& o) { o << right_field(4) << 1 << 2; }, "   12"},
      {"forced sign negative",
       [](std::ostream& o) { o << fixed_value(-2.5, 2, 1); }, "-2.50"},
      {"forced sign on zero",
       [](std::ostream& o) { o << fixed_value(0, 2, 1); }, "+0.00"},
      {"forced sign positive",
       [](std::ostream& o) { o << fixed_value(0.75, 2, 1); }, "+0.75"},
      {"forced sign three decimals",
       [](std::ostream& o) { o << fixed_value(0.5, 3, 1); }, "+0.500"},
      {"no sign without force",
       [](std::ostream& o) { o << fixed_value(0.5, 2, 0); }, "0.50"},
      {"fixed right-adjusted",
       [](std::ostream& o) { o << right_field(5) << fixed_value(8.75, 2, 0); },
       " 8.75"},
      {"fixed never cut",
       [](std::ostream& o) {
         o << right_field(5) << fixed_value(123.45, 2, 0);
       },
       "123.45"},
      {"fixed fills left after left_field",
       [](std::ostream& o) { o << left_field(7) << fixed_value(1.5, 2, 0); },
       "   1.50"},
      {"fixed natural after reset_format",
       [](std::ostream& o) {
         o << left_field(7) << reset_format << fixed_value(1.5, 2, 0);
       },
       "1.50"},
      {"width does not outlive fixed",
       [](std::ostream& o) {
         o << right_field(5) << fixed_value(8.75, 2, 0) << "ab";
       },
       " 8.75ab"},
      {"adjustment kept after fixed",
       [](std::ostream& o) {
         o << left_field(3) << fixed_value(1, 0, 0);
         o.width(3);
         o << 2;
       },
       "  12  "},
      {"half to even down",
       [](std::ostream& o) { o << fixed_value(2.5, 0, 0); }, "2"},
      {"half to even up", [](std::ostream& o) { o << fixed_value(3.5, 0, 0); },
       "4"},
      {"exact binary tie",
       [](std::ostream& o) { o << fixed_value(0.125, 2, 0); }, "0.12"},
      {"scaled integer digits",
       [](std::ostream& o) {
         o << fixed_value(3575 / 100.0, 2, 0) << ' '
           << fixed_value(-125 / 100.0, 2, 0) << ' '
           << fixed_value(5 / 100.0, 2, 0);
       },
       "35.75 -1.25 0.05"},
      {"zero decimals no point",
       [](std::ostream& o) { o << fixed_value(45, 0, 0); }, "45"},
      {"sign not kept after fixed",
       [](std::ostream& o) { o << fixed_value(1, 0, 1) << 5; }, "+15"},
      {"reset_format restores base and fill",
       [](std::ostream& o) {
         o << std::hex << std::setfill('*');
         o.width(4);
         o << reset_format << 255;
       },
       "255"},
      {"left_field blank fill and decimal",
       [](std::ostream& o) {
         o << std::hex << std::setfill('*') << left_field(4) << 10;
       },
       "10  "},
  };
  for (const CellCase& c : cases) {
    std::ostringstream out;
    c.write(out);
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
}

TEST(Cells, FixedValueRestoresFlagsAndPrecision) {
  std::ostringstream out;
  out.setf(std::ios::hex | std::ios::showpoint | std::ios::right);
  out.precision(9);
  const std::ios::fmtflags flags = out.flags();
  out << fixed_value(-1.25, 1, 1);
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.precision(), 9);
  EXPECT_EQ(out.width(), 0);
}

TEST(Cells, ResetFormatKeepsPrecision) {
  std::ostringstream out;
  out.precision(3);
  out << reset_format << left_field(2) << right_field(2);
  EXPECT_EQ(out.precision(), 3);
}

TEST(GearCell, LabelThenRatioInFiveColumns) {
  const struct {
    int gear;
    std::int32_t ratio;
    const char* expected;
  } cases[] = {
      {1, 350, "1st:  3.50"},
      {6, 1225, "6th: 12.25"},
      {1, 12345, "1st: 123.45"},
      {1, -100, "1st: -1.00"},
      {3, 0, "3rd:  0.00"},
      {0, 350, ""},
      {7, 350, ""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    print_gear_cell(out, c.gear, c.ratio);
    EXPECT_EQ(out.str(), c.expected) << c.gear << " " << c.ratio;
  }
}

// Each gear of a decoded record reaches its own cell.
TEST(GearCell, ShowsEachGearOfTheDecodedRecord) {
  SetupBuffer record;
  for (std::size_t gear = 1; gear <= 6; ++gear) {
    record.write_int32(80 + 4 * (gear - 1),
                       static_cast<std::int32_t>(100 * gear + gear));
  }
  const IndyCarSetup setup = decode_indycar_setup(record);
  std::ostringstream out;
  for (int gear = 1; gear <= 6; ++gear) {
    print_gear_cell(out, gear, setup.gear_ratio[gear - 1]);
  }
  EXPECT_EQ(out.str(),
            "1st:  1.012nd:  2.023rd:  3.034th:  4.045th:  5.056th:  6.06");
}

}  // namespace
}  // namespace report
