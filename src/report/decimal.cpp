#include "report/decimal.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace report {

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

std::int64_t power_of_ten(int exponent) {
  assert(exponent >= 0 && exponent <= kMaxDecimals);
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// |units| without overflow, INT64_MIN included.
std::uint64_t magnitude(std::int64_t units) {
  std::uint64_t bits = static_cast<std::uint64_t>(units);
  return units < 0 ? 0 - bits : bits;
}

int sign(std::int64_t units) { return (units > 0) - (units < 0); }

// The units of `value` at `decimals`, no fewer than its own; nothing when
// they do not fit in 64 bits.
std::optional<std::int64_t> units_at(Decimal value, int decimals) {
  std::int64_t power = power_of_ten(decimals - value.decimals);
  if (value.units > kInt64Max / power || value.units < kInt64Min / power) {
    return std::nullopt;
  }
  return value.units * power;
}

std::string text(Decimal value, bool shortest) {
  assert(value.decimals >= 0 && value.decimals <= kMaxDecimals);
  const std::size_t decimals = static_cast<std::size_t>(value.decimals);
  std::string digits = std::to_string(magnitude(value.units));
  // At least one digit before the point.
  if (digits.size() <= decimals) {
    digits.insert(0, decimals + 1 - digits.size(), '0');
  }
  const std::size_t point = digits.size() - decimals;
  std::string fraction = digits.substr(point);
  if (shortest) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  std::string result = value.units < 0 ? "-" : "";
  result.append(digits, 0, point);
  if (!fraction.empty()) result += "." + fraction;
  return result;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal digits of `magnitude`, the least significant first; none for
// zero.
std::vector<int> digits_of(std::uint64_t magnitude) {
  std::vector<int> digits;
  for (; magnitude != 0; magnitude /= 10) {
    digits.push_back(static_cast<int>(magnitude % 10));
  }
  return digits;
}

// The product of two numbers given as digits, the least significant first,
// by schoolbook multiplication: its digits, the same way round. Two 64-bit
// magnitudes give at most 39 digits, beyond every built-in integer.
std::vector<int> product_digits(const std::vector<int>& a,
                                const std::vector<int>& b) {
  std::vector<int> product(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    int carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const int sum = product[i + j] + a[i] * b[j] + carry;
      product[i + j] = sum % 10;
      carry = sum / 10;
    }
    product[i + b.size()] += carry;
  }
  return product;
}

// Digits of an exponent beyond this change nothing: such a value is too
// large or too precise for any Decimal whatever its digits.
constexpr std::int64_t kExponentCap = 1000000000000000;

}  // namespace

ParsedDecimal parse_decimal(std::string_view text) {
  const ParsedDecimal malformed{DecimalFault::kMalformed, Decimal{0, 0}};
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The value is `digits` (without leading zeros) times 10^exponent.
  std::string digits;
  std::int64_t exponent = 0;
  const auto take_digits = [&](bool fraction) {
    const std::size_t start = i;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
      if (fraction) --exponent;
    }
    return i > start;
  };
  if (!take_digits(false)) return malformed;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!take_digits(true)) return malformed;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    const std::size_t start = i;
    std::int64_t e = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      e = std::min(e * 10 + (text[i] - '0'), kExponentCap);
    }
    if (i == start) return malformed;
    exponent += exponent_negative ? -e : e;
  }
  if (i != text.size()) return malformed;

  if (digits.empty()) return ParsedDecimal{DecimalFault::kNone, Decimal{0, 0}};
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (exponent < -kMaxDecimals) {
    return ParsedDecimal{DecimalFault::kTooPrecise, Decimal{0, 0}};
  }
  const ParsedDecimal too_large{DecimalFault::kTooLarge, Decimal{0, 0}};
  const std::int64_t zeros = std::max<std::int64_t>(exponent, 0);
  // 19 digits stay below 10^19, within 64 unsigned bits.
  if (static_cast<std::int64_t>(digits.size()) + zeros > 19) return too_large;
  std::uint64_t magnitude = 0;
  for (char digit : digits) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  for (std::int64_t z = 0; z < zeros; ++z) magnitude *= 10;
  const std::uint64_t limit =
      static_cast<std::uint64_t>(kInt64Max) + (negative ? 1 : 0);
  if (magnitude > limit) return too_large;
  const std::int64_t units = negative
                                 ? -static_cast<std::int64_t>(magnitude - 1) - 1
                                 : static_cast<std::int64_t>(magnitude);
  const int decimals = exponent < 0 ? static_cast<int>(-exponent) : 0;
  return ParsedDecimal{DecimalFault::kNone, Decimal{units, decimals}};
}

std::string shortest_text(Decimal value) { return text(value, true); }

std::string fixed_text(Decimal value) { return text(value, false); }

std::int64_t whole_part(Decimal value) {
  return value.units / power_of_ten(value.decimals);
}

int compare(Decimal a, Decimal b) {
  const int decimals = std::max(a.decimals, b.decimals);
  // Only the one with fewer decimals is scaled. If it does not fit in 64
  // bits, its magnitude is beyond every 64-bit integer, the other's too.
  const std::optional<std::int64_t> a_units = units_at(a, decimals);
  if (!a_units) return sign(a.units);
  const std::optional<std::int64_t> b_units = units_at(b, decimals);
  if (!b_units) return -sign(b.units);
  return (*a_units > *b_units) - (*a_units < *b_units);
}

Decimal difference(Decimal a, Decimal b) {
  const int decimals = std::max(a.decimals, b.decimals);
  const std::optional<std::int64_t> a_units = units_at(a, decimals);
  const std::optional<std::int64_t> b_units = units_at(b, decimals);
  assert(a_units && b_units);
  return Decimal{*b_units - *a_units, decimals};
}

std::optional<Decimal> rounded_product(Decimal value, Decimal factor,
                                       int decimals) {
  assert(decimals >= 0 && decimals <= kMaxDecimals);
  std::vector<int> digits = product_digits(digits_of(magnitude(value.units)),
                                           digits_of(magnitude(factor.units)));
  // The product has value.decimals + factor.decimals decimals: either pad it
  // with zeros to `decimals`, or drop the digits beyond them, the first of
  // which rounds.
  const int shift = value.decimals + factor.decimals - decimals;
  if (shift < 0)
    digits.insert(digits.begin(), static_cast<std::size_t>(-shift), 0);
  const std::size_t dropped = shift > 0 ? static_cast<std::size_t>(shift) : 0;
  const bool round_up =
      dropped > 0 && dropped <= digits.size() && digits[dropped - 1] >= 5;

  const bool negative = (value.units < 0) != (factor.units < 0);
  const std::uint64_t limit =
      static_cast<std::uint64_t>(kInt64Max) + (negative ? 1 : 0);
  std::uint64_t kept = 0;
  for (std::size_t i = digits.size(); i > dropped; --i) {
    const auto digit = static_cast<std::uint64_t>(digits[i - 1]);
    if (kept > (limit - digit) / 10) return std::nullopt;
    kept = kept * 10 + digit;
  }
  if (round_up) {
    if (kept == limit) return std::nullopt;
    ++kept;
  }
  const std::int64_t units = negative && kept != 0
                                 ? -static_cast<std::int64_t>(kept - 1) - 1
                                 : static_cast<std::int64_t>(kept);
  return Decimal{units, decimals};
}

}  // namespace report
