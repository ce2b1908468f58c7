#include "strings/name_text.h"

#include <gtest/gtest.h>

namespace strings {
namespace {

TEST(NameText, Utf8StaysAndAnythingElseIsReadAsCodePage437) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"Michigan Speedway", "Michigan Speedway"},
      {"N\xc3\xbcrburgring", "N\xc3\xbcrburgring"},  // UTF-8 as it is
      {"N\x81rburgring", "N\xc3\xbcrburgring"},      // code page 437
      // One byte that is not UTF-8 makes the whole name code page 437,
      // the UTF-8-looking part too.
      {"\xc3\xa9 \x82", "\xe2\x94\x9c\xe2\x8c\x90 \xc3\xa9"},
      {std::string("tab\there\x01", 9), std::string("tab\there\x01", 9)},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_text(c.bytes), c.text) << c.bytes;
    // Text already made stays as it is.
    EXPECT_EQ(utf8_text(c.text), c.text) << c.bytes;
  }
}

}  // namespace
}  // namespace strings
