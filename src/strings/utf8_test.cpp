#include "strings/utf8.h"

#include <gtest/gtest.h>

namespace strings {
namespace {

TEST(IsValidUtf8, TakesWellFormedSequencesOnly) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"Michigan Speedway", true},
      {std::string("\0\x1f\x7f", 3), true},
      {"N\xc3\xbcrburgring", true},  // U+00FC
      {"\xe2\x82\xac", true},        // U+20AC
      {"\xf0\x9f\x8f\x81", true},    // U+1F3C1
      {"\xf4\x8f\xbf\xbf", true},    // U+10FFFF, the last
      {"\xed\x9f\xbf", true},        // U+D7FF, below surrogates
      {"N\xfcrburgring", false},     // code page 437 or Latin-1
      {"\x80", false},               // a lone continuation
      {"\xc3", false},               // cut short at the end
      {"\xe2\x82", false},           // cut short at the end
      {"\xc3X", false},              // no continuation
      {"\xc0\xaf", false},           // overlong '/'
      {"\xc1\xbf", false},           // overlong
      {"\xe0\x9f\xbf", false},       // overlong three bytes
      {"\xf0\x8f\xbf\xbf", false},   // overlong four bytes
      {"\xed\xa0\x80", false},       // U+D800, a surrogate
      {"\xf4\x90\x80\x80", false},   // past U+10FFFF
      {"\xf5\x80\x80\x80", false},
      {"\xff", false},
      {"ok \xe2\x82\xac then \xe2", false},  // one bad byte spoils all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << "text \"" << c.text << "\"";
  }
}

TEST(Utf8SequenceAt, ReadsEachLengthAndTakesABadByteAlone) {
  struct Case {
    std::string text;
    std::size_t at;
    Utf8Sequence sequence;
  };
  const Case cases[] = {
      {"A", 0, {0x41, 1, true}},
      {std::string("\0", 1), 0, {0, 1, true}},
      {"N\xc3\xbc", 1, {0xFC, 2, true}},
      {"\xe2\x82\xac", 0, {0x20AC, 3, true}},
      {"\xed\x9f\xbf", 0, {0xD7FF, 3, true}},
      {"\xf0\x9f\x8f\x81", 0, {0x1F3C1, 4, true}},
      {"\xf4\x8f\xbf\xbf", 0, {0x10FFFF, 4, true}},
      {"\xe2\x82\xac", 1, {0, 1, false}},      // inside a sequence
      {"\xe2\x82", 0, {0, 1, false}},          // cut short at the end
      {"\xe2X\xac", 0, {0, 1, false}},         // no continuation
      {"\xc0\xaf", 0, {0, 1, false}},          // overlong
      {"\xed\xa0\x80", 0, {0, 1, false}},      // a surrogate
      {"\xf4\x90\x80\x80", 0, {0, 1, false}},  // past U+10FFFF
      {"\xff", 0, {0, 1, false}},
  };
  for (const Case& c : cases) {
    const Utf8Sequence got = utf8_sequence_at(c.text, c.at);
    SCOPED_TRACE("text \"" + c.text + "\" at " + std::to_string(c.at));
    EXPECT_EQ(got.code_point, c.sequence.code_point);
    EXPECT_EQ(got.length, c.sequence.length);
    EXPECT_EQ(got.valid, c.sequence.valid);
  }
}

TEST(AppendUtf8, WritesEachLengthAndReadsBackAsValid) {
  struct Case {
    char32_t code_point;
    std::string bytes;
  };
  const Case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xE9, "\xc3\xa9"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x2591, "\xe2\x96\x91"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    append_utf8(out, c.code_point);
    EXPECT_EQ(out, "x" + c.bytes) << "U+" << std::hex << c.code_point;
    EXPECT_TRUE(is_valid_utf8(out));
  }
}

}  // namespace
}  // namespace strings
