// The text form of a comparison of two setups, as `rigtool diff` writes it
// for a person: a head naming both setups, a table of the fields, one row
// each, and a line counting the fields that differ. For example:
//
//   A  IndyCar  MI/ACE      Michigan International Speedway
//   B  IndyCar  MI/QUALIFY  Michigan International Speedway
//
//   FIELD            A      B  CHANGE
//   Fuel         35.75  36.00   +0.25
//   RF compound   Hard   Soft
//   RF pressure     32     30      -2
//
//   3 of 31 fields differ
//
// Values and changes stand at the decimals of their field; a change has its
// sign. An equal row, a compound and a field one side lacks ("-") have no
// change. With colour, a row whose value went up, one whose value went down
// and one that differs without a number each have a colour of their own;
// equal rows stay plain.
#ifndef RIGPRINT_RIGTOOL_COMPARISON_TEXT_H_
#define RIGPRINT_RIGTOOL_COMPARISON_TEXT_H_

#include <ostream>
#include <string>

#include "rigtool/setup_comparison.h"

namespace rigtool {

// --color: when the text is coloured.
enum class ColorChoice { Auto, Always, Never };

// Whether to colour the text: always for Always, never for Never, and for
// Auto only when standard output is a terminal and NO_COLOR is unset or
// empty (`no_color` is its value, null when unset).
bool colour_wanted(ColorChoice choice, bool output_is_terminal,
                   const char* no_color);

// How the head names one setup. Both texts must be UTF-8 and safe to show
// where they go (control bytes masked on a terminal).
struct SetupHeading {
  std::string name;        // "MI/ACE", or the path of a file outside TRACKS
  std::string track_name;  // the track's long name; empty when it has none
};

// The SGR sequences of the three colours (kColourEnd ends each,
// text_table.h).
constexpr const char* kIncreaseColour = "\x1b[32m";  // green
constexpr const char* kDecreaseColour = "\x1b[31m";  // red
constexpr const char* kNoNumberColour = "\x1b[33m";  // yellow

// Writes the text of `comparison` of setup `a` with setup `b` to `out`: the
// head (a line for each setup: letter, simulation, name, long name; then,
// when the simulations differ, a line saying so), an empty line, the table
// of the fields that differ (every field when `all` is set; no table when no
// row is left) followed by an empty line, and the count line "N of M fields
// differ", M counting every field either setup has. Columns are aligned
// for values and names of any length; no line ends in a space. Escape
// sequences are written only when `colour` is set.
void write_comparison_text(std::ostream& out, const SetupComparison& comparison,
                           const SetupHeading& a, const SetupHeading& b,
                           bool all, bool colour);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_COMPARISON_TEXT_H_
