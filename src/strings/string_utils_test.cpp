/*
 * Pins the edge cases of the string functions, mostly through tables of inputs and expected texts
 * run in a loop. Each loop streams its inputs into the failure message, so a failing row can be
 * told from the others. The scratch characters of first_char and last_char outlive a single call,
 * so the checks on them depend on the order of the calls.
 */
#include "strings/string_utils.h"

#include <gtest/gtest.h>

namespace strings {
namespace {

TEST(Trim, RemovesOnlyAsciiWhiteSpaceAtTheChosenEnds) {
  struct Case {
    std::string text;
    TrimMode mode;
    std::string expected;
  };
  const std::string nbsp = "\xa0";
  // Some literals are split because a hex escape takes in every hex digit after it: "\x1cA" would
  // be the single escape 0x1CA, not byte 0x1C and the letter A.
  const Case cases[] = {
      {"  A B  ", TrimMode::Leading, "A B  "},
      {"  A B  ", TrimMode::Trailing, "  A B"},
      {"  A B  ", TrimMode::Both, "A B"},
      {" \t\n\v\f\r", TrimMode::Leading, ""},
      {" \t\n\v\f\r", TrimMode::Trailing, ""},
      {" \t\n\v\f\r", TrimMode::Both, ""},
      {"", TrimMode::Leading, ""},
      {"", TrimMode::Trailing, ""},
      {"", TrimMode::Both, ""},
      {nbsp + "X" + nbsp, TrimMode::Both, nbsp + "X" + nbsp},
      {" \xff"
       "X\x85 ",
       TrimMode::Both,
       "\xff"
       "X\x85"},
      {"\t\x1c"
       "A",
       TrimMode::Leading,
       "\x1c"
       "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.text, c.mode), c.expected)
        << "text \"" << c.text << "\" mode " << static_cast<int>(c.mode);
  }
}

TEST(FirstLastChar, ReferToTheEndCharacters) {
  std::string one = "Q";
  // Comparing addresses, not values, shows that the reference points into the string's own buffer;
  // with one character both ends are the same place.
  EXPECT_EQ(&first_char(one), one.data());
  EXPECT_EQ(&last_char(one), one.data());

  std::string text = "ABC";
  first_char(text) = 'x';
  last_char(text) = 'z';
  EXPECT_EQ(text, "xBz");
}

TEST(FirstLastChar, EmptyTextGivesAScratchCharacterResetToZero) {
  std::string empty;
  char& first = first_char(empty);
  char& last = last_char(empty);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  EXPECT_NE(&first, &last);  // each function has its own

  first = 'F';
  last = 'L';
  EXPECT_TRUE(empty.empty());
  // This call does the reset, so it must come before the check that `first` is 0 again.
  EXPECT_EQ(&first_char(empty), &first);
  EXPECT_EQ(first, 0);  // set to 0 again by the next call
  // Still 'L', because last_char has not been called since the write; the next line calls it.
  EXPECT_EQ(last, 'L');
  EXPECT_EQ(last_char(empty), 0);
}

TEST(FirstLastChar, WriteChangesOnlyTheTextPassedIn) {
  std::string path = "C:\\NASCAR\\";
  std::string copy = path;
  last_char(path) = '\0';
  EXPECT_EQ(path.size(), 10u);  // the length is kept
  EXPECT_STREQ(path.c_str(), "C:\\NASCAR");
  EXPECT_EQ(copy, "C:\\NASCAR\\");
}

TEST(Substring, ClampsItsBounds) {
  struct Case {
    std::size_t pos;
    std::size_t count;
    std::string expected;
  };
  // The starts 5 and 6 lie at the end and one past it. In the last row pos + count would wrap
  // round to 2, so an end found by plain addition would fall before the start.
  const Case cases[] = {
      {1, 2, "BC"},
      {3, 10, "DE"},
      {2, std::string::npos, "CDE"},
      {5, 1, ""},
      {6, 1, ""},
      {0, 0, ""},
      {0, 5, "ABCDE"},
      {4, std::string::npos - 1, "E"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(substring("ABCDE", c.pos, c.count), c.expected)
        << "from " << c.pos << " for " << c.count;
  }
  EXPECT_EQ(substring("ABCDE", 2), "CDE");
}

TEST(NumberText, WritesDigitsPaddedWithZeros) {
  struct Case {
    std::int32_t value;
    int radix;
    std::size_t min_length;
    std::string expected;
  };
  // INT32_MIN has no positive counterpart in 32 bits, so negating it as an int32_t would overflow.
  // In radix 8, -8 is taken as 4294967288.
  const Case cases[] = {
      {255, 16, 4, "00FF"},
      {255, 2, 0, "11111111"},
      {-1, 16, 0, "FFFFFFFF"},
      {-5, 10, 4, "00-5"},
      {12345, 10, 3, "12345"},
      {7, 1, 3, "000"},
      {7, 37, 0, ""},
      {35, 36, 0, "Z"},
      {0, 10, 0, "0"},
      {0, 2, 3, "000"},
      {INT32_MIN, 10, 0, "-2147483648"},
      {INT32_MIN, 16, 0, "80000000"},
      {INT32_MAX, 36, 0, "ZIK0ZJ"},
      {-8, 8, 0, "37777777770"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_text(c.value, c.radix, c.min_length), c.expected)
        << c.value << " in radix " << c.radix << " to " << c.min_length;
  }
}

TEST(UpperCase, ChangesTheLettersAToZOnly) {
  EXPECT_EQ(upper_case("mi-chigan_1.stg"), "MI-CHIGAN_1.STG");
  EXPECT_EQ(upper_case("\xe9t\xe9"), "\xe9T\xe9");
  EXPECT_EQ(upper('a'), 'A');
  EXPECT_EQ(upper('z'), 'Z');
  // '{' follows 'z' and '`' precedes 'a', so these two catch a range one too wide.
  EXPECT_EQ(upper('{'), '{');
  EXPECT_EQ(upper('`'), '`');
}

TEST(MaskControlBytes, TurnsBytes0To31And127IntoQuestionMarks) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  const std::string masked = mask_control_bytes(every);
  // An ASSERT, since the loop below would index past the end of a shorter result.
  ASSERT_EQ(masked.size(), every.size());
  for (int b = 0; b < 256; ++b) {
    const char want = b < 0x20 || b == 0x7F ? '?' : static_cast<char>(b);
    EXPECT_EQ(masked[b], want) << "byte " << b;
  }
  EXPECT_EQ(mask_control_bytes("Esc\x1b[31mRed"), "Esc?[31mRed");
  EXPECT_EQ(mask_control_bytes(""), "");
}

}  // namespace
}  // namespace strings
