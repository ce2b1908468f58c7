/*
 * Turns scaled integers into decimal text and lays that text out in padded cells of a report row.
 * Numbers are built from right to left by prepending to a NumberText, in integer arithmetic
 * throughout, so no floating-point rounding enters. The print functions append cells to a Line,
 * which gathers the row in memory until end() writes it out. Separately, the stream manipulators
 * set up left-aligned fields for code that prints straight to a stream.
 */
#include "report/cells.h"

#include <algorithm>
#include <ios>

namespace report {

namespace {

// The magnitude of `value`, also of the most negative one.
std::uint64_t magnitude(std::int64_t value) {
  // Negating after the cast wraps modulo 2^64, so the lowest value gives 2^63; negating the signed
  // value would overflow.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

// Puts the digits of `value` before the text of `number`, at least
// `min_digits` of them (zeros in front).
void prepend_digits(NumberText& number, std::uint64_t value, int min_digits) {
  int digits = 0;
  // The body runs before the test, so zero still gets one digit.
  do {
    number.prepend(static_cast<char>('0' + value % 10));
    value /= 10;
    ++digits;
  } while (value != 0 || digits < min_digits);
}

// Keeps the power of ten within 64 bits, and a negative count acts as 0.
int clamp_decimals(int decimals) { return std::clamp(decimals, 0, 18); }

std::uint64_t power_of_ten(int exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

}  // namespace

std::ostream& reset_format(std::ostream& out) {
  out.setf(std::ios::dec, std::ios::basefield);
  out.fill(' ');
  out.setf(std::ios::left, std::ios::adjustfield);
  out.width(0);
  return out;
}

// The width holds for the next formatted item only, while the fill and alignment stay set on the
// stream.
std::ostream& operator<<(std::ostream& out, const FieldManip& field) {
  reset_format(out);
  out.width(field.width);
  return out;
}

FieldManip left_field(int n) { return FieldManip{n}; }

NumberText integer_text(std::int64_t value) {
  NumberText number;
  prepend_digits(number, magnitude(value), 1);
  if (value < 0) number.prepend('-');
  return number;
}

// Zero gets no sign here, unlike in fixed_text with force_sign, which gives "+0".
NumberText signed_text(std::int64_t value) {
  NumberText number = integer_text(value);
  if (value > 0) number.prepend('+');
  return number;
}

NumberText fixed_text(std::int64_t units, int decimals, bool force_sign) {
  decimals = clamp_decimals(decimals);
  std::uint64_t scale = power_of_ten(decimals);
  std::uint64_t value = magnitude(units);
  NumberText number;
  // The fraction goes in first, padded with zeros: -1205 with 2 decimals gives "05", then ".",
  // "12" and "-", so "-12.05".
  if (decimals > 0) {
    prepend_digits(number, value % scale, decimals);
    number.prepend('.');
  }
  prepend_digits(number, value / scale, 1);
  if (units < 0) {
    number.prepend('-');
  } else if (force_sign) {
    number.prepend('+');
  }
  return number;
}

NumberText cell_text(Decimal value, bool force_sign) {
  return fixed_text(value.units, value.decimals, force_sign);
}

// Rounds to a whole number, halves to the even neighbour: with 1 decimal, 25 gives "2" and 35
// gives "4".
NumberText whole_text(std::int64_t units, int decimals) {
  std::uint64_t scale = power_of_ten(clamp_decimals(decimals));
  std::uint64_t value = magnitude(units);
  std::uint64_t whole = value / scale;
  std::uint64_t rest = value % scale;
  // rest / scale against one half, without overflow.
  if (rest > scale - rest || (rest == scale - rest && whole % 2 == 1)) {
    ++whole;
  }
  NumberText number;
  prepend_digits(number, whole, 1);
  if (units < 0) number.prepend('-');
  return number;
}

// Text wider than the cell is kept whole and pushes later cells to the right.
Line& Line::left(int width, std::string_view text) {
  text_.append(text);
  if (static_cast<int>(text.size()) < width) {
    text_.append(width - text.size(), ' ');
  }
  return *this;
}

Line& Line::right(int width, std::string_view text) {
  if (static_cast<int>(text.size()) < width) {
    text_.append(width - text.size(), ' ');
  }
  text_.append(text);
  return *this;
}

// Clearing the text lets the same Line start the next row.
void Line::end(std::ostream& out) {
  text_.push_back('\n');
  out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  out.flush();
  text_.clear();
}

// Gears count from 1; one without a label adds nothing, and finish_tire_line still ends the row.
void print_gear_cell(Line& line, int gear, Decimal ratio) {
  if (gear < 1 || gear > static_cast<int>(kGearLabels.size())) return;
  line.left(5, kGearLabels[gear - 1]).right(5, cell_text(ratio, false));
}

void print_stagger_cells(Line& line, Decimal stagger) {
  line.put(' ').left(15, "Stagger:").put(cell_text(stagger, true));
  line.left(6, " ");
}

void print_steering_lock_cells(Line& line, Decimal steering_lock) {
  line.put(' ').left(16, "Steering Lock:");
  line.left(2, cell_text(steering_lock, false)).left(9, " ");
}

void print_tire_cells(Line& line, Decimal pressure, Decimal camber,
                      Decimal shocks) {
  line.left(6, cell_text(pressure, false)).put(cell_text(camber, true));
  line.put(' ').right(6, cell_text(shocks, false)).put('%');
}

void finish_tire_line(Line& line, std::ostream& out, int gear, Decimal ratio) {
  line.left(6, " ");
  print_gear_cell(line, gear, ratio);
  line.end(out);
}

}  // namespace report
