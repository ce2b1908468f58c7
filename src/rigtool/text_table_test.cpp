/*
 * Compares the exact text that TextTable writes, spaces and line ends included. The layout cases
 * go through written(), which builds a fresh table per case so that no column width carries over
 * from one to the next. The colour test fills one table and writes it twice, which also shows that
 * write() leaves the table as it was.
 */
#include "rigtool/text_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rigtool {
namespace {

using Cell = TextTable::Cell;
using Rows = std::vector<std::vector<Cell>>;

// Asks for no colours, so an expected text holds only cells, padding and line ends.
std::string written(const Rows& rows) {
  TextTable table;
  for (const std::vector<Cell>& row : rows) table.add(row);
  std::ostringstream out;
  table.write(out, false);
  return out.str();
}

TEST(TextTable, ColumnsAsWideAsTheirWidestCell) {
  struct Case {
    const char* what;
    Rows rows;
    std::string text;
  };
  // In the "characters, not bytes" case "Nürburg" takes 8 bytes but 7 columns, and "Nazareth"
  // takes 8: one space of padding and two between columns make the three before "1". Counted in
  // bytes there would be two.
  const Case cases[] = {
      {"a later row widens the column for the rows before it",
       {{{"A"}, {"B"}}, {{"LONG"}, {"C"}}},
       "A     B\n"
       "LONG  C\n"},
      {"to the right, padded on the left",
       {{{"SETUP"}, {"1", true}, {"X"}}, {{"A"}, {"1234", true}, {"Y"}}},
       "SETUP     1  X\n"
       "A      1234  Y\n"},
      {"a right column last keeps its padding, a left one none",
       {{{"A"}, {"7", true}}, {{"B"}, {"123", true}}, {{"LONGER"}, {""}}},
       "A         7\n"
       "B       123\n"
       "LONGER\n"},
      {"an empty first cell keeps the line's start",
       {{{""}, {"x"}}, {{"abc"}, {"y"}}},
       "     x\n"
       "abc  y\n"},
      {"a row of fewer cells",
       {{{"A"}, {"B"}, {"C"}}, {{"D"}}},
       "A  B  C\n"
       "D\n"},
      {"characters, not bytes",
       {{{"N\xc3\xbcrburg"}, {"1"}}, {{"Nazareth"}, {"2"}}},
       "N\xc3\xbcrburg   1\n"
       "Nazareth  2\n"},
      {"no rows", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.rows), c.text) << c.what;
}

// A row's colour goes around its line, without the padding the line drops,
// and only when colours are asked for.
TEST(TextTable, ColoursRowsThatHaveOneWhenAsked) {
  TextTable table;
  table.add({{"FIELD"}, {"A"}});
  table.add({{"Fuel"}, {"35"}}, "\x1b[32m");
  // The empty second cell becomes padding, which is dropped before the colour is put around the
  // line, so the end sequence follows "LF" directly.
  table.add({{"LF"}, {""}}, "\x1b[31m");
  std::ostringstream coloured;
  table.write(coloured, true);
  EXPECT_EQ(coloured.str(),
            "FIELD  A\n"
            "\x1b[32mFuel   35\x1b[0m\n"
            "\x1b[31mLF\x1b[0m\n");
  std::ostringstream plain;
  table.write(plain, false);
  EXPECT_EQ(plain.str(),
            "FIELD  A\n"
            "Fuel   35\n"
            "LF\n");
}

}  // namespace
}  // namespace rigtool
