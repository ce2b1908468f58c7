#include "strings/cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "strings/utf8.h"

namespace strings {
namespace {

TEST(Cp437, KnownBytesBecomeTheirCharacters) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"Michigan", "Michigan"},
      {std::string("\0\x1b\x7f", 3), std::string("\0\x1b\x7f", 3)},
      {"N\x81rburgring", "N\xc3\xbcrburgring"},        // u with diaeresis
      {"Autodromo Jos\x82", "Autodromo Jos\xc3\xa9"},  // e acute
      {"\x9e", "\xe2\x82\xa7"},                        // peseta sign
      {"\xb0\xdb", "\xe2\x96\x91\xe2\x96\x88"},        // shade, full block
      {"\xe1", "\xc3\x9f"},                            // sharp s
      {"\xff", "\xc2\xa0"},                            // no-break space
      // Bytes that happen to form UTF-8 are still read one by one.
      {"\xc3\xa9", "\xe2\x94\x9c\xe2\x8c\x90"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437_to_utf8(c.cp437), c.utf8) << "bytes \"" << c.cp437 << "\"";
  }
}

TEST(Cp437, EveryByteIsItsOwnValidCharacter) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t c = cp437_character(static_cast<unsigned char>(b));
    EXPECT_TRUE(seen.insert(c).second)
        << "byte " << b << " repeats U+" << std::hex << c;
    EXPECT_TRUE(c < 0xD800 || c > 0xDFFF) << "byte " << b;
    if (b >= 0x80) {
      EXPECT_GE(c, 0xA0u) << "byte " << b;
    }
    EXPECT_TRUE(is_valid_utf8(cp437_to_utf8(std::string(1, char(b)))));
  }
}

TEST(Cp437, TextGoesBackToItsBytes) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(byte)), byte) << "byte " << b;
  }
  EXPECT_EQ(utf8_to_cp437("Autodromo Jos\xc3\xa9"), "Autodromo Jos\x82");
  EXPECT_EQ(utf8_to_cp437(""), "");
  // A character code page 437 lacks (the euro sign, a CJK ideograph), and
  // bytes that are no UTF-8, have no code page 437 form.
  for (const std::string text : {"\xe2\x82\xac", "\xe6\x97\xa5", "Jos\x82"}) {
    EXPECT_EQ(utf8_to_cp437(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace strings
