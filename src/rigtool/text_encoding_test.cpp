/*
 * Pins display_width to characters, not bytes: the two-byte ü of "Nürburgring" adds one, so its 12
 * bytes measure 11.
 */
#include "rigtool/text_encoding.h"

#include <gtest/gtest.h>

namespace rigtool {
namespace {

TEST(TextEncoding, DisplayWidthCountsCharacters) {
  EXPECT_EQ(display_width(""), 0u);
  EXPECT_EQ(display_width("ACE"), 3u);
  EXPECT_EQ(display_width("N\xc3\xbcrburgring"), 11u);
  EXPECT_EQ(display_width("\xe2\x96\x91\xf0\x9f\x8f\x81"), 2u);
}

}  // namespace
}  // namespace rigtool
