/*
 * Tests hex_text and hex_bytes against fixed pairs, then over all 256 byte values. The last check
 * chains the two, so that each undoes the other.
 */
#include "strings/hex_text.h"

#include <cstddef>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace strings {
namespace {

TEST(HexText, TwoLowerCaseDigitsForEveryByteInOrder) {
  const struct {
    // Bytes that hold a NUL are built with a length, since a string made from a bare literal ends
    // at the first NUL.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {std::string(1, '\0'), "00"},
      {"\x0f\xf0", "0ff0"},
      {"\x7f\x80\xaa\xff", "7f80aaff"},
      {std::string("A\0z", 3), "41007a"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex_text(c.bytes), c.text);

  // Every byte value, each in its own two digits.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string text = hex_text(all);
  // Stops the test here when the size is wrong, since substr below throws when it starts past the
  // end of the text.
  ASSERT_EQ(text.size(), 512u);
  for (std::size_t b = 0; b < 256; ++b) {
    EXPECT_EQ(std::stoul(text.substr(2 * b, 2), nullptr, 16), b);
  }
  // stoul takes digits of either case, so the lower case needs a check of its own.
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(HexBytes, TwoDigitsAByteInEitherCaseElseNothing) {
  const struct {
    std::string text;
    std::optional<std::string> bytes;
  } cases[] = {
      {"", ""},
      {"00", std::string(1, '\0')},
      {"0ff0", "\x0f\xf0"},
      {"7F80aAfF", "\x7f\x80\xaa\xff"},
      {"41007a", std::string("A\0z", 3)},
      {"0", std::nullopt},
      {"abc", std::nullopt},
      {"0g", std::nullopt},
      {"g0", std::nullopt},
      {"00 0", std::nullopt},
      {" 00", std::nullopt},
      {"0x", std::nullopt},
      {"-1", std::nullopt},
      {std::string("0\0", 2), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(hex_bytes(c.text), c.bytes) << c.text;

  // Every byte value read back from hex_text.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(hex_bytes(hex_text(all)), all);
}

}  // namespace
}  // namespace strings
