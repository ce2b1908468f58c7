// Rows of cells in aligned columns, as rigtool's text for a person is laid
// out: the table of a text listing (output.h) and the tables of a
// comparison (comparison_text.h).
#ifndef RIGPRINT_RIGTOOL_TEXT_TABLE_H_
#define RIGPRINT_RIGTOOL_TEXT_TABLE_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace rigtool {

// The SGR sequence that ends a row's colour.
constexpr const char* kColourEnd = "\x1b[0m";

class TextTable {
 public:
  // One cell: UTF-8 text, safe to show where it goes; `right` sets it to the
  // right of its column.
  struct Cell {
    std::string text;
    bool right = false;
  };

  // Adds a row and widens the columns to hold it. `colour`, an SGR sequence
  // or null, is written around the row when write() is asked for colours.
  void add(std::vector<Cell> cells, const char* colour = nullptr);

  // Writes every row as a line: each column as wide as its widest cell, in
  // the columns a terminal shows it in (strings/display_width.h), two spaces
  // between columns, no space at the end of a line.
  void write(std::ostream& out, bool colour) const;

 private:
  struct Row {
    std::vector<Cell> cells;
    const char* colour;
  };

  std::vector<std::size_t> widths_;
  std::vector<Row> rows_;
};

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_TEXT_TABLE_H_
