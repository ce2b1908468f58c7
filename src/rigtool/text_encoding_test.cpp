#include "rigtool/text_encoding.h"

#include <gtest/gtest.h>

namespace rigtool {
namespace {

TEST(TextEncoding, Utf8StaysAndAnythingElseIsReadAsCodePage437) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"Michigan Speedway", "Michigan Speedway"},
      {"N\xc3\xbcrburgring", "N\xc3\xbcrburgring"},  // UTF-8 as it is
      {"N\x81rburgring", "N\xc3\xbcrburgring"},      // code page 437
      // One byte that is not UTF-8 makes the whole text code page 437,
      // the UTF-8-looking part too.
      {"\xc3\xa9 \x82", "\xe2\x94\x9c\xe2\x8c\x90 \xc3\xa9"},
      {std::string("tab\there\x01", 9), std::string("tab\there\x01", 9)},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_text(c.bytes), c.text) << c.bytes;
  }
}

TEST(TextEncoding, DisplayWidthCountsCharacters) {
  EXPECT_EQ(display_width(""), 0u);
  EXPECT_EQ(display_width("ACE"), 3u);
  EXPECT_EQ(display_width("N\xc3\xbcrburgring"), 11u);
  EXPECT_EQ(display_width("\xe2\x96\x91\xf0\x9f\x8f\x81"), 2u);
}

}  // namespace
}  // namespace rigtool
