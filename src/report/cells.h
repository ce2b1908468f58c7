// Cell formatting shared by both setup reports and the listings, and the
// cells and lines that both report bodies print alike.
//
// A report line is built in a Line, cell by cell, and written to its stream
// whole, in one write followed by a flush: a cell costs no stream formatting.
// A cell's width is a minimum: a text longer than its width is written
// whole, never cut, shifting the rest of its line. Numbers are decimal; their
// texts are made from integers (a stored value at its scale), so no rounding
// of a double can change a digit. The listings use the stream manipulator
// left_field for their columns.
#ifndef RIGPRINT_REPORT_CELLS_H_
#define RIGPRINT_REPORT_CELLS_H_

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "report/decimal.h"

namespace report {

// Decimal base, blank fill, left adjustment, width 0; precision untouched.
// Inserted as `out << reset_format`.
std::ostream& reset_format(std::ostream& out);

struct FieldManip {
  int width;
};
std::ostream& operator<<(std::ostream& out, const FieldManip& field);

// reset_format, then width n: the next item inserted into the stream is
// followed by blanks up to n.
FieldManip left_field(int n);

// The text of a number, held in place; it converts to a std::string_view
// that is valid while the NumberText lives.
class NumberText {
 public:
  operator std::string_view() const {
    return std::string_view(text_ + begin_, sizeof text_ - begin_);
  }

  // Puts `c` before the text so far.
  void prepend(char c) { text_[--begin_] = c; }

 private:
  char text_[40];
  int begin_ = sizeof text_;
};

// `value` in decimal, "-" before a negative value.
NumberText integer_text(std::int64_t value);

// `value` with its sign always shown ("+35", "-40"); zero is "0".
NumberText signed_text(std::int64_t value);

// `units` divided by 10 to the power `decimals` (0 to 18), with exactly
// that many digits after the point and no point for 0 ("35.50", "-1.25",
// "45"); "-" before a negative value, and "+" before any other when
// `force_sign` is set ("+0.00").
NumberText fixed_text(std::int64_t units, int decimals, bool force_sign);

// fixed_text of a value at its own decimals: `value.units` divided by 10 to
// the power `value.decimals`.
NumberText cell_text(Decimal value, bool force_sign);

// `units` divided by 10 to the power `decimals` (0 to 18), rounded to a
// whole number, a half to the even neighbour ("45.50" is "46", "44.50" is
// "44"); "-" before a negative value, also one that rounds to zero ("-0").
NumberText whole_text(std::int64_t units, int decimals);

// One line of a report, built cell by cell and written whole.
class Line {
 public:
  Line() { text_.reserve(128); }

  // `text` as it stands.
  Line& put(std::string_view text) {
    text_.append(text);
    return *this;
  }
  Line& put(char c) {
    text_.push_back(c);
    return *this;
  }

  // `text`, then blanks up to `width` columns.
  Line& left(int width, std::string_view text);

  // Blanks, then `text`, so that the two take `width` columns.
  Line& right(int width, std::string_view text);

  // The line so far, without a line end.
  const std::string& text() const { return text_; }

  // Writes the line and a newline to `out` in one write, flushes `out` and
  // starts the next line empty.
  void end(std::ostream& out);

 private:
  std::string text_;
};

// Gear labels, gear g at index g - 1.
constexpr std::array<const char*, 6> kGearLabels = {
    "1st:", "2nd:", "3rd:", "4th:", "5th:", "6th:"};

// Puts the cell of `gear` (1 to 6): its label in 5 columns, then `ratio`
// at its decimals right-adjusted in 5 columns. Puts nothing for any other
// gear.
void print_gear_cell(Line& line, int gear, Decimal ratio);

// The rule under the block titles of both reports: 22 dashes.
constexpr char kBlockRule[] = "----------------------";
static_assert(sizeof(kBlockRule) == 22 + 1, "the block rule is 22 dashes");

// The lines of both GENERAL blocks. A line opens with its label and value,
// which leave the tire row to start at column 28 when the value has its
// usual length; the tire row follows, then finish_tire_line.

// Each value is shown at its own decimals (cell_text).

// Opens the stagger line: " Stagger:" and `stagger` with its sign always
// shown.
void print_stagger_cells(Line& line, Decimal stagger);

// Opens the steering-lock line: " Steering Lock:" and `steering_lock`.
void print_steering_lock_cells(Line& line, Decimal steering_lock);

// The pressure, camber and shocks cells of a tire row: `pressure` in 6
// columns, `camber` with its sign always shown, a blank, `shocks`
// right-adjusted in 6 columns and "%".
void print_tire_cells(Line& line, Decimal pressure, Decimal camber,
                      Decimal shocks);

// Ends a GENERAL line after its tire row: a blank in 6 columns and the cell
// of `gear` showing `ratio`; then writes the line to `out` (Line::end).
void finish_tire_line(Line& line, std::ostream& out, int gear, Decimal ratio);

}  // namespace report

#endif  // RIGPRINT_REPORT_CELLS_H_
