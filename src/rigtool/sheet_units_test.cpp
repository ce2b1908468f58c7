/*
 * Checks shown_value against fixed expected digits. A table covers metric conversions, rounding of
 * both signs, the 32-bit limits, fields without a metric unit and US units; a second test covers
 * compound names, which are strings rather than decimals. Fields are looked up by simulation and
 * key, so the unit in the field's own record, not the test, picks the conversion.
 */
#include "rigtool/sheet_units.h"

#include <cstdint>
#include <limits>
#include <string>

#include "gtest/gtest.h"

namespace rigtool {
namespace {

using report::Decimal;
using report::SimKind;

// The magnitude of the minimum is one larger than that of the maximum, which can show after
// rounding: as fuel they give 81291099.0 and -81291099.1 L.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Ties need both signs: 23658823.65 must give 23658823.7, where rounding half to even would give
// .6, and its negative must give -23658823.7, where rounding half up would give -23658823.6. The
// pressure near a tie checks that the product is exact, since a double of that size has steps of
// about 0.000002 and would lose the part above one half.
TEST(ShownValue, ShowsEachFieldInTheUnitsAsked) {
  // Ties at the stored scale, found by search over every 32-bit stored
  // integer: 6250000.00 gal is 23658823.65 L, and 50000000 lb is
  // 22679618.5 kg. No pressure is a tie; the nearest, 1885323463 psi, is
  // 12998847696.500000000784 kPa.
  const struct {
    SimKind sim;
    const char* key;
    // The stored integer and its count of decimals: {2200, 2} is 22.00 gal, which times
    // 3.785411784 is 83.279 and shows as 83.3 L.
    Decimal value;
    Units units;
    const char* number;
    const char* unit;
  } cases[] = {
      {SimKind::Nascar, "fuel", {2200, 2}, Units::kMetric, "83.3", "L"},
      {SimKind::IndyCar, "fuel", {-500, 2}, Units::kMetric, "-18.9", "L"},
      {SimKind::Nascar,
       "fuel",
       {625000000, 2},
       Units::kMetric,
       "23658823.7",
       "L"},
      {SimKind::Nascar,
       "fuel",
       {-625000000, 2},
       Units::kMetric,
       "-23658823.7",
       "L"},
      {SimKind::Nascar,
       "fuel",
       {kInt32Max, 2},
       Units::kMetric,
       "81291099.0",
       "L"},
      {SimKind::Nascar,
       "fuel",
       {kInt32Min, 2},
       Units::kMetric,
       "-81291099.1",
       "L"},
      {SimKind::Nascar, "rf_pressure", {35, 0}, Units::kMetric, "241", "kPa"},
      {SimKind::IndyCar,
       "lf_pressure",
       {-35, 0},
       Units::kMetric,
       "-241",
       "kPa"},
      {SimKind::Nascar,
       "rr_pressure",
       {1885323463, 0},
       Units::kMetric,
       "12998847697",
       "kPa"},
      {SimKind::Nascar,
       "rr_pressure",
       {-1885323463, 0},
       Units::kMetric,
       "-12998847697",
       "kPa"},
      {SimKind::Nascar,
       "lr_pressure",
       {kInt32Max, 0},
       Units::kMetric,
       "14806378537",
       "kPa"},
      {SimKind::Nascar,
       "lr_pressure",
       {kInt32Min, 0},
       Units::kMetric,
       "-14806378544",
       "kPa"},
      {SimKind::Nascar, "left_bias", {1750, 0}, Units::kMetric, "794", "kg"},
      {SimKind::Nascar, "cross_weight", {-25, 0}, Units::kMetric, "-11", "kg"},
      {SimKind::Nascar,
       "rear_bias",
       {50000000, 0},
       Units::kMetric,
       "22679619",
       "kg"},
      {SimKind::Nascar,
       "rear_bias",
       {-50000000, 0},
       Units::kMetric,
       "-22679619",
       "kg"},
      {SimKind::Nascar,
       "rear_bias",
       {kInt32Max, 0},
       Units::kMetric,
       "974082197",
       "kg"},
      {SimKind::Nascar,
       "rear_bias",
       {kInt32Min, 0},
       Units::kMetric,
       "-974082197",
       "kg"},
      // Shares, percentages and unitless values are shown as stored.
      {SimKind::Nascar, "left_bias_pct", {500, 1}, Units::kMetric, "50.0", "%"},
      {SimKind::Nascar,
       "cross_weight_pct",
       {-5, 1},
       Units::kMetric,
       "-0.5",
       "%"},
      {SimKind::Nascar, "rf_shocks", {50, 0}, Units::kMetric, "50", "%"},
      {SimKind::Nascar, "stagger", {1250, 3}, Units::kMetric, "1.250", ""},
      {SimKind::IndyCar, "rf_camber", {-150, 2}, Units::kMetric, "-1.50", ""},
      // A compound without a name is its number.
      {SimKind::IndyCar, "rf_compound", {4, 0}, Units::kMetric, "4", ""},
      // US units: as stored, at the field's decimals.
      {SimKind::Nascar, "fuel", {2200, 2}, Units::kUs, "22.00", "gal"},
      {SimKind::Nascar,
       "fuel",
       {kInt32Min, 2},
       Units::kUs,
       "-21474836.48",
       "gal"},
      {SimKind::Nascar, "rf_pressure", {35, 0}, Units::kUs, "35", "psi"},
      {SimKind::Nascar, "left_bias", {1750, 0}, Units::kUs, "1750", "lb"},
      {SimKind::Nascar, "left_bias_pct", {500, 1}, Units::kUs, "50.0", "%"},
      {SimKind::Nascar, "stagger", {1250, 3}, Units::kUs, "1.250", ""},
  };
  for (const auto& c : cases) {
    const report::SetupField* field = report::find_setup_field(c.sim, c.key);
    // Stops the test at an unknown key, since the field is dereferenced next.
    ASSERT_NE(field, nullptr) << c.key;
    const ShownValue shown = shown_value(*field, c.value, c.units);
    // The stored integer is printed with the key because several cases share one key.
    EXPECT_EQ(shown.number, c.number) << c.key << " " << c.value.units;
    EXPECT_EQ(shown.unit, c.unit) << c.key << " " << c.value.units;
  }
}

TEST(ShownValue, ShowsACompoundNameAsItIs) {
  const report::SetupField* field =
      report::find_setup_field(SimKind::IndyCar, "rf_compound");
  ASSERT_NE(field, nullptr);
  // Both units must agree, because shown_value returns a string before it looks at the units.
  for (Units units : {Units::kUs, Units::kMetric}) {
    const ShownValue shown = shown_value(*field, std::string("Soft"), units);
    EXPECT_EQ(shown.number, "Soft");
    EXPECT_EQ(shown.unit, "");
  }
}

}  // namespace
}  // namespace rigtool
