/*
 * Checks that the terminal mark alone decides masking, and that it belongs to one stream and can
 * be taken back.
 */
#include "report/shown_name.h"

#include <gtest/gtest.h>

#include <sstream>

namespace report {
namespace {

TEST(ShownName, MasksControlBytesOnlyOnAStreamMarkedAsATerminal) {
  const std::string name = "Esc\x1b[31mRed\x7f\x01";
  std::ostringstream plain;
  std::ostringstream terminal;
  mark_terminal(terminal, true);
  EXPECT_EQ(shown_name(plain, name), name);
  // Escape, 0x7f and 0x01 become one '?' each; the printable "[31m" stays.
  EXPECT_EQ(shown_name(terminal, name), "Esc?[31mRed??");
  mark_terminal(terminal, false);
  EXPECT_EQ(shown_name(terminal, name), name);
}

}  // namespace
}  // namespace report
