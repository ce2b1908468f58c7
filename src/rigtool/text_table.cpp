/*
 * Aligns rows in two passes: add() raises each column to the widest cell seen so far, and write()
 * pads every cell to that width, so a row added late still moves the ones before it.
 */
#include "rigtool/text_table.h"

#include <algorithm>

#include "strings/display_width.h"

namespace rigtool {

void TextTable::add(std::vector<Cell> cells, const char* colour) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (widths_.size() <= i) widths_.push_back(0);
    widths_[i] = std::max(widths_[i], strings::display_width(cells[i].text));
  }
  rows_.push_back(Row{std::move(cells), colour});
}

void TextTable::write(std::ostream& out, bool colour) const {
  for (const Row& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const Cell& cell = row.cells[i];
      // The subtraction can't wrap below zero: add() raised widths_[i] to at least this cell's
      // width.
      const std::string pad(widths_[i] - strings::display_width(cell.text),
                            ' ');
      if (i != 0) line += "  ";
      line += cell.right ? pad + cell.text : cell.text + pad;
    }
    // For a line of nothing but spaces the search gives npos, and npos + 1 is 0, so the whole line
    // goes.
    line.erase(line.find_last_not_of(' ') + 1);
    if (colour && row.colour) {
      out << row.colour << line << kColourEnd << '\n';
    } else {
      out << line << '\n';
    }
  }
}

}  // namespace rigtool
