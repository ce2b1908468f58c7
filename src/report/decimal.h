// Decimal is an exact decimal number kept as a scaled integer: `units`
// divided by 10 to the power `decimals`. A stored setup value at its scale
// (hundredths of a gallon, thousandths of stagger) is one without any
// rounding; no double is ever involved, so 0.1 stays 0.1.
#ifndef RIGPRINT_REPORT_DECIMAL_H_
#define RIGPRINT_REPORT_DECIMAL_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace report {

// The largest number of decimals: 10^18 is the largest power of ten that
// fits in 64 bits.
constexpr int kMaxDecimals = 18;

struct Decimal {
  std::int64_t units;
  int decimals;  // 0 to kMaxDecimals
};

// The shortest decimal text that is exactly `value`: no exponent, no
// trailing zero after the point, no point when the value is whole, "-" for a
// negative value ("35.5", "35", "-0.25", "0.001", "0").
std::string shortest_text(Decimal value);

// `value` with exactly value.decimals digits after the point ("35.50",
// "-0.25", "0.00", "45" for no decimals), "-" for a negative value and no
// sign otherwise.
std::string fixed_text(Decimal value);

// The whole part of `value`, truncated toward zero (35.75 gives 35, -1.5
// gives -1).
std::int64_t whole_part(Decimal value);

// -1, 0 or 1 as `a` is less than, equal to or greater than `b`, compared
// exactly whatever their decimals (3.5 equals 3.50).
int compare(Decimal a, Decimal b);

inline bool operator==(Decimal a, Decimal b) { return compare(a, b) == 0; }
inline bool operator!=(Decimal a, Decimal b) { return compare(a, b) != 0; }

// Why a text is no Decimal.
enum class DecimalFault {
  kNone,
  kMalformed,   // not a decimal number (below)
  kTooPrecise,  // it needs more than kMaxDecimals digits after the point
  kTooLarge,    // its units at its decimals do not fit in 64 bits
};

struct ParsedDecimal {
  DecimalFault fault;
  Decimal value;  // when fault is kNone
};

// The exact value of decimal text: an optional sign, digits with an
// optional fraction after a point, and an optional exponent ("35.75",
// "-0.5", "+3", "3.5e1", "1E-3"); no blanks, no point without a digit on
// each side. The value comes at the fewest decimals that hold it ("35.50"
// is 355 tenths, "3.5e1" is 35, "-0" is 0). No binary floating point is
// involved, so "0.1" is exactly one tenth.
ParsedDecimal parse_decimal(std::string_view text);

// b - a, exactly, at the larger of their decimals. Brought to those
// decimals, both must have units below 2^62 in magnitude, so that nothing
// overflows; every value of a setup field has (each comes from a 32-bit
// field), and two values of one field have the same decimals.
Decimal difference(Decimal a, Decimal b);

// value × factor, rounded half away from zero to `decimals` digits after
// the point (0 to kMaxDecimals), exactly: no binary floating point. Empty
// when the result's units do not fit in 64 bits.
std::optional<Decimal> rounded_product(Decimal value, Decimal factor,
                                       int decimals);

}  // namespace report

#endif  // RIGPRINT_REPORT_DECIMAL_H_
