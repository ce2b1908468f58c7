/*
 * Checks exact decimal arithmetic, parsing and text on values chosen around rounding ties,
 * differing scales and the limits of 32 and 64 bits. Tables pair inputs with expected units,
 * faults or text, and the loops print the input or the expected text when a row fails. Results of
 * subtraction and multiplication are compared through fixed_text, so the number of decimals is
 * checked together with the value. Parsed values are compared by their raw fields instead.
 */
#include "report/decimal.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "gtest/gtest.h"

namespace report {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than that of kInt64Max, so code that negates it as a signed number
// overflows.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// The 32-bit limits are held as 64-bit integers, ready to serve as units without a conversion.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The digits are padded with zeros until one stands before the point: 1 at 3 decimals becomes
// "0001" and then "0.001". The shortest form strips zeros from the fraction only, so 100 at 1
// decimal gives "10" and not "1", and the point goes when no fraction is left.
TEST(Decimal, ShortestAndFixedText) {
  const struct {
    Decimal value;
    const char* shortest;
    const char* fixed;
  } cases[] = {
      {{3550, 2}, "35.5", "35.50"},
      {{3500, 2}, "35", "35.00"},
      {{3575, 2}, "35.75", "35.75"},
      {{-25, 2}, "-0.25", "-0.25"},
      {{-250, 2}, "-2.5", "-2.50"},
      {{1, 3}, "0.001", "0.001"},
      {{500, 3}, "0.5", "0.500"},
      {{1, 1}, "0.1", "0.1"},
      {{-1, 1}, "-0.1", "-0.1"},
      {{100, 1}, "10", "10.0"},
      {{0, 2}, "0", "0.00"},
      {{0, 0}, "0", "0"},
      {{45, 0}, "45", "45"},
      {{-7, 0}, "-7", "-7"},
      {{kInt32Max, 2}, "21474836.47", "21474836.47"},
      {{kInt32Min, 3}, "-2147483.648", "-2147483.648"},
      {{kInt32Min, 0}, "-2147483648", "-2147483648"},
      {{kInt64Max, 0}, "9223372036854775807", "9223372036854775807"},
      {{kInt64Min, 0}, "-9223372036854775808", "-9223372036854775808"},
      {{kInt64Min, 18}, "-9.223372036854775808", "-9.223372036854775808"},
      {{5, 18}, "0.000000000000000005", "0.000000000000000005"},
      {{1000000000000000000, 18}, "1", "1.000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortest_text(c.value), c.shortest)
        << c.value.units << " " << c.value.decimals;
    EXPECT_EQ(fixed_text(c.value), c.fixed)
        << c.value.units << " " << c.value.decimals;
  }
}

// The value with fewer decimals is scaled up: 1 at 1 decimal becomes 10 hundredths, less than 11.
// When scaling does not fit in 64 bits, the sign of that value decides, as for kInt64Max against
// the same units at 18 decimals.
TEST(Decimal, ComparesExactlyAcrossDecimals) {
  const struct {
    Decimal a;
    Decimal b;
    int expected;
  } cases[] = {
      {{35, 1}, {350, 2}, 0},
      {{0, 0}, {0, 3}, 0},
      {{1, 1}, {11, 2}, -1},
      {{-1, 1}, {-11, 2}, 1},
      {{-25, 2}, {25, 2}, -1},
      {{kInt32Min, 2}, {kInt32Max, 2}, -1},
      // Scaling the whole number up would overflow 64 bits.
      {{kInt64Max, 0}, {kInt64Max, 18}, 1},
      {{kInt64Min, 0}, {kInt64Min, 18}, -1},
      {{kInt64Min, 0}, {kInt64Max, 18}, -1},
      {{1, 18}, {kInt64Max, 0}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare(c.a, c.b), c.expected)
        << c.a.units << "/" << c.a.decimals << " " << c.b.units << "/"
        << c.b.decimals;
    // Swapping the operands sends the overflowing rows through the other branch of compare, where
    // the second value is the one that cannot be scaled.
    EXPECT_EQ(compare(c.b, c.a), -c.expected);
    EXPECT_EQ(c.a == c.b, c.expected == 0);
    EXPECT_EQ(c.a != c.b, c.expected != 0);
  }
}

// The result is b minus a, so the order of the operands sets the sign. The widest spread of two
// 32-bit values is 4294967295, which needs more than a signed 32-bit integer. With differing
// decimals the larger count wins: 3.5 and 3.50 give "0.00".
TEST(Decimal, DifferenceIsExactAtThe32BitExtremes) {
  const struct {
    Decimal a;
    Decimal b;
    const char* b_minus_a;
  } cases[] = {
      {{3550, 2}, {3575, 2}, "0.25"},
      {{3575, 2}, {3550, 2}, "-0.25"},
      {{500, 3}, {500, 3}, "0.000"},
      {{kInt32Min, 2}, {kInt32Max, 2}, "42949672.95"},
      {{kInt32Max, 2}, {kInt32Min, 2}, "-42949672.95"},
      {{kInt32Max, 0}, {kInt32Min, 0}, "-4294967295"},
      {{35, 1}, {350, 2}, "0.00"},
  };
  for (const auto& c : cases) {
    const Decimal d = difference(c.a, c.b);
    EXPECT_EQ(fixed_text(d), c.b_minus_a) << c.a.units << " " << c.b.units;
  }
}

// Trailing zeros move into the exponent before the precision check: "35.50" is first 3550 with
// exponent -2, then 355 with exponent -1. That is why 1 followed by a long run of zeros after the
// point is accepted as plain 1. A zero returns before its exponent is judged, so
// "0e999999999999999999999" is valid.
TEST(ParseDecimal, ReadsExactValues) {
  const struct {
    const char* text;
    std::int64_t units;
    int decimals;
  } cases[] = {
      {"35.75", 3575, 2},
      {"35.50", 355, 1},
      {"35.755", 35755, 3},
      {"-0.5", -5, 1},
      {"+3", 3, 0},
      {"0", 0, 0},
      {"-0", 0, 0},
      {"0.000", 0, 0},
      {"007", 7, 0},
      {"0.05", 5, 2},
      {"3.5e1", 35, 0},
      {"35E-1", 35, 1},
      {"1e3", 1000, 0},
      {"1.5e+2", 150, 0},
      {"0e999999999999999999999", 0, 0},
      {"0.1", 1, 1},
      {"0.000000000000000001", 1, 18},
      {"1.0000000000000000000000", 1, 0},
      {"9223372036854775807", kInt64Max, 0},
      {"-9223372036854775808", kInt64Min, 0},
      {"-922337203685.4775808", kInt64Min, 7},
  };
  for (const auto& c : cases) {
    const ParsedDecimal parsed = parse_decimal(c.text);
    // The value means something only when there is no fault, so the test stops here rather than
    // compare the fields of a refused text.
    ASSERT_EQ(parsed.fault, DecimalFault::kNone) << c.text;
    // Units and decimals are compared separately because operator== treats 3.5 and 3.50 as equal
    // and would miss a result that is not at its fewest decimals.
    EXPECT_EQ(parsed.value.units, c.units) << c.text;
    EXPECT_EQ(parsed.value.decimals, c.decimals) << c.text;
  }
}

// Syntax is judged before size: "0x10" reads its 0, stops at the x and is malformed because text
// remains. Huge exponents are capped while being read, yet remain far outside the range, so they
// end as too precise or too large without overflowing. "99999999999999999.99" is a modest value,
// but its units at two decimals exceed the 64-bit limit.
TEST(ParseDecimal, RefusesWhatIsNoDecimalOrDoesNotFit) {
  const struct {
    const char* text;
    DecimalFault fault;
  } cases[] = {
      {"", DecimalFault::kMalformed},
      {"-", DecimalFault::kMalformed},
      {"abc", DecimalFault::kMalformed},
      {"35.", DecimalFault::kMalformed},
      {".5", DecimalFault::kMalformed},
      {"3,5", DecimalFault::kMalformed},
      {" 35", DecimalFault::kMalformed},
      {"35 ", DecimalFault::kMalformed},
      {"1e", DecimalFault::kMalformed},
      {"1e+", DecimalFault::kMalformed},
      {"--1", DecimalFault::kMalformed},
      {"0x10", DecimalFault::kMalformed},
      {"inf", DecimalFault::kMalformed},
      {"NaN", DecimalFault::kMalformed},
      {"1.5.2", DecimalFault::kMalformed},
      {"0.0000000000000000001", DecimalFault::kTooPrecise},
      {"1e-19", DecimalFault::kTooPrecise},
      {"1e-99999999999999999999", DecimalFault::kTooPrecise},
      {"9223372036854775808", DecimalFault::kTooLarge},
      {"-9223372036854775809", DecimalFault::kTooLarge},
      {"1e19", DecimalFault::kTooLarge},
      {"1e99999999999999999999", DecimalFault::kTooLarge},
      {"123456789012345678901234567890", DecimalFault::kTooLarge},
      {"99999999999999999.99", DecimalFault::kTooLarge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_decimal(c.text).fault, c.fault) << c.text;
  }
}

TEST(Decimal, RoundedProductIsExact) {
  // The factors of litres, kilopascals and kilograms per gallon, psi and
  // pound.
  constexpr Decimal kLitres{3785411784, 9};
  // 6.894757293168 in units of 10^-12. Multiplied by a 32-bit extreme, the units reach about 1.48
  // × 10^22, past 64 bits, although the rounded result fits easily.
  constexpr Decimal kKilopascals{6894757293168, 12};
  // 0.45359237 in units of 10^-8; with a 32-bit extreme the unrounded units stay near 9.74 ×
  // 10^16, within 64 bits.
  constexpr Decimal kKilograms{45359237, 8};
  // Only the first dropped digit decides the rounding. -1.5 × -0.3 is 45 at 2 decimals: one
  // decimal drops the 5 and gives 0.5, while none drops both digits, looks at the 4 and gives 0,
  // so rounding never happens in two stages. For -1 × 1 at 18 decimals each, more digits are
  // dropped than the product has, which leaves an unsigned zero.
  const struct {
    Decimal value;
    Decimal factor;
    int decimals;
    const char* product;
  } cases[] = {
      // Ties round away from zero; a hair off a tie rounds to the nearer.
      {{25, 1}, {1, 0}, 0, "3"},
      {{-25, 1}, {1, 0}, 0, "-3"},
      {{25, 1}, {-1, 0}, 0, "-3"},
      {{2499, 3}, {1, 0}, 0, "2"},
      {{2501, 3}, {1, 0}, 0, "3"},
      {{-2499, 3}, {1, 0}, 0, "-2"},
      {{-2501, 3}, {1, 0}, 0, "-3"},
      {{5, 0}, {1, 1}, 0, "1"},
      {{4999999999999999999, 18}, {1, 0}, 0, "5"},
      {{4999999999999999999, 18}, {1, 0}, 1, "5.0"},
      {{4999999999999999999, 18}, {1, 0}, 17, "5.00000000000000000"},
      {{4999999999999999999, 18}, {1, 0}, 18, "4.999999999999999999"},
      // Negative times negative is positive: 0.45 is a tie at one decimal.
      {{-15, 1}, {-3, 1}, 1, "0.5"},
      {{-15, 1}, {-3, 1}, 0, "0"},
      // Zero, and a negative that rounds to zero, have no sign.
      {{0, 2}, kKilopascals, 0, "0"},
      {{0, 0}, {0, 0}, 3, "0.000"},
      {{-4, 1}, {1, 0}, 0, "0"},
      {{-1, 18}, {1, 18}, 18, "0.000000000000000000"},
      // More decimals than the product's own: padded with zeros.
      {{5, 1}, {3, 0}, 4, "1.5000"},
      {{kInt32Max, 0}, {1, 0}, 9, "2147483647.000000000"},
      // The 32-bit extremes as a setup stores them, times each factor.
      {{kInt32Max, 2}, kLitres, 1, "81291099.0"},
      {{kInt32Min, 2}, kLitres, 1, "-81291099.1"},
      {{kInt32Max, 0}, kKilopascals, 0, "14806378537"},
      {{kInt32Min, 0}, kKilopascals, 0, "-14806378544"},
      {{kInt32Max, 0}, kKilograms, 0, "974082197"},
      {{kInt32Min, 0}, kKilograms, 0, "-974082197"},
      // Products of 38 digits, far beyond 64 bits before they are rounded.
      {{kInt64Max, 18}, {kInt64Max, 18}, 17, "85.07059173023461585"},
      {{kInt64Max, 18}, {kInt64Min, 18}, 17, "-85.07059173023461586"},
      {{kInt64Min, 18}, {kInt64Min, 18}, 17, "85.07059173023461587"},
      {{kInt64Max, 0}, {5, 1}, 0, "4611686018427387904"},
      // The units reach the 64-bit extremes, the negative one a unit
      // further: 3689348814741910323 × 2.5 is 9223372036854775807.5.
      {{kInt64Max, 0}, {1, 0}, 0, "9223372036854775807"},
      {{kInt64Min, 0}, {1, 0}, 0, "-9223372036854775808"},
      {{-3689348814741910323, 0}, {25, 1}, 0, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    const std::optional<Decimal> product =
        rounded_product(c.value, c.factor, c.decimals);
    // An empty result has to end the test here, since the lines below dereference the optional.
    ASSERT_TRUE(product) << c.product;
    EXPECT_EQ(product->decimals, c.decimals) << c.product;
    EXPECT_EQ(fixed_text(*product), c.product);
    // The order of the operands changes nothing.
    const std::optional<Decimal> swapped =
        rounded_product(c.factor, c.value, c.decimals);
    ASSERT_TRUE(swapped) << c.product;
    EXPECT_EQ(swapped->units, product->units) << c.product;
  }
}

// Being one unit too large is enough: kInt64Min × -1 is 9223372036854775808, just over the
// positive limit. Asking for more decimals can also cause it: 10 at 18 decimals needs 10^19 units,
// and the square of kInt64Max at 18 decimals fits when rounded to 17 but not to 18.
TEST(Decimal, RoundedProductIsEmptyWhenItsUnitsDoNotFit) {
  const struct {
    Decimal value;
    Decimal factor;
    int decimals;
  } cases[] = {
      {{kInt64Max, 18}, {kInt64Max, 18}, 18},
      {{kInt64Min, 0}, {-1, 0}, 0},
      {{kInt64Min, 0}, {1, 0}, 1},
      {{kInt64Max, 0}, {1, 0}, 1},
      {{10, 0}, {1, 0}, kMaxDecimals},
      // Rounding carries it over the limit: 9223372036854775807.5.
      {{3689348814741910323, 0}, {25, 1}, 0},
      {{kInt32Max, 0}, {6894757293168, 12}, 9},
  };
  for (const auto& c : cases) {
    // Tests only whether a value is present; a product equal to zero would still count as a result
    // and fail the row.
    EXPECT_FALSE(rounded_product(c.value, c.factor, c.decimals))
        << c.value.units << "/" << c.value.decimals << " × " << c.factor.units
        << "/" << c.factor.decimals << " at " << c.decimals;
  }
}

// -1.50 tells truncation from flooring, which would give -2. With no decimals the divisor is 1, so
// -7 comes back unchanged.
TEST(Decimal, WholePartTruncatesTowardZero) {
  EXPECT_EQ(whole_part(Decimal{3575, 2}), 35);
  EXPECT_EQ(whole_part(Decimal{-150, 2}), -1);
  EXPECT_EQ(whole_part(Decimal{5, 2}), 0);
  EXPECT_EQ(whole_part(Decimal{-7, 0}), -7);
}

}  // namespace
}  // namespace report
