/*
 * Checks the width functions at three levels: whole texts through display_width, single code
 * points through code_point_width, and the range table that both search. fitted_text is tested on
 * top of them, and each of its results is measured again with display_width. A broken table can
 * therefore fail several tests at once; the last test, which looks at the table alone, tells
 * whether the data or the code is at fault.
 */
#include "strings/display_width.h"

#include <gtest/gtest.h>

#include "strings/display_width_table.h"

namespace strings {
namespace {

// Widths add up per code point, so a sequence of conjoining jamo counts 2 for its lead consonant
// and 0 for the vowel and the final one. Malformed UTF-8 counts byte by byte: the cut-short e6 97
// gives 2, the surrogate ed a0 80 gives 3 and f4 90 80 80 gives 4.
TEST(DisplayWidth, ColumnsOfTexts) {
  struct Case {
    const char* why;
    // Some literals are split in two because a hexadecimal escape takes every hex digit that
    // follows: "\x81" with an "a" right after it would be read as one longer escape.
    std::string text;
    std::size_t width;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"ASCII", "Michigan Speedway", 17},
      {"a precomposed letter", "N\xc3\xbcrburgring", 11},
      {"a combining acute on e",
       "Caf"
       "e\xcc\x81",
       4},
      {"a combining mark first",
       "\xcc\x81"
       "a",
       1},
      {"two combining marks", "o\xcc\x88\xcc\x81", 1},
      {"an enclosing mark", "1\xe2\x83\xa3", 1},      // U+20E3
      {"ideographs", "\xe6\x97\xa5\xe6\x9c\xac", 4},  // 日本
      {"kana", "\xe3\x82\xb5\xe3\x83\xbc", 4},        // サー
      {"halfwidth kana", "\xef\xbd\xb1", 1},          // U+FF71
      {"a fullwidth letter", "\xef\xbc\xa1", 2},      // U+FF21
      {"an ideographic space", "\xe3\x80\x80", 2},    // U+3000
      {"a Hangul syllable", "\xed\x95\x9c", 2},       // U+D55C
      // U+1112 U+1161 U+11AB: the same syllable in conjoining jamo.
      {"conjoining jamo", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", 2},
      {"a wide emoji", "\xf0\x9f\x8f\x81", 2},                  // U+1F3C1
      {"an emoji that is text by default", "\xe2\x9c\x88", 1},  // U+2708
      {"a box-drawing shade (ambiguous)", "\xe2\x96\x91", 1},   // U+2591
      {"a zero width space",
       "a\xe2\x80\x8b"
       "b",
       2},                                         // U+200B
      {"a zero width joiner", "\xe2\x80\x8d", 0},  // U+200D
      {"a soft hyphen shows", "\xc2\xad", 1},
      {"an Arabic number sign shows", "\xd8\x80", 1},           // U+0600
      {"a variation selector", "\xe2\x9d\xa4\xef\xb8\x8f", 1},  // U+2764 FE0F
      {"a supplementary ideograph", "\xf0\xa0\x80\x80", 2},     // U+20000
      {"control bytes", std::string("\t\x1b\x7f\0", 4), 4},
      {"a C1 control", "\xc2\x85", 1},
      {"a lone invalid byte", "N\xfcrburgring", 11},
      {"a sequence cut short", "\xe6\x97", 2},
      {"a wide character cut short at the end", "\xe6\x97\xa5\xe6", 3},
      {"an overlong form", "\xc0\xaf", 2},
      {"a surrogate", "\xed\xa0\x80", 3},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(display_width(c.text), c.width) << c.why;
  }
}

// An off-by-one in the search or in the comparison with a range's last code point shows only at
// the edges, so ranges are probed on both sides: 0x02FF is 1, 0x0300 and 0x036F are 0, 0x0370 is 1
// again. At 0x115F and 0x1160 two ranges touch, and the width goes from 2 straight to 0.
TEST(DisplayWidth, CodePointsAtTheEdgesOfRanges) {
  struct Case {
    char32_t code_point;
    int width;
  };
  // The first and last entries reach the two ends of the search. 0x0000 lies before every range
  // and takes the early return; 0x10FFFF lies after them all, so the search gives the end of the
  // table and the last range is the one compared.
  const Case cases[] = {
      {0x0000, 1},  {0x02FF, 1},   {0x0300, 0},  {0x036F, 0},  {0x0370, 1},
      {0x10FF, 1},  {0x1100, 2},   {0x115F, 2},  {0x1160, 0},  {0x11FF, 0},
      {0x1200, 1},  {0x3029, 2},   {0x302A, 0},  {0x302D, 0},  {0x302E, 2},
      {0x4DBF, 2},  {0x4DC0, 1},   {0x4E00, 2},  {0x9FFF, 2},  {0xFB1E, 0},
      {0xFF00, 1},  {0xFF01, 2},   {0xFF60, 2},  {0xFF61, 1},  {0x1F64F, 2},
      {0x1F650, 1}, {0x2FFFD, 2},  {0x2FFFE, 1}, {0x3FFFD, 2}, {0xE01EF, 0},
      {0xE01F0, 1}, {0x10FFFF, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(code_point_width(c.code_point), c.width)
        << "U+" << std::hex << static_cast<unsigned long>(c.code_point);
  }
}

// A text that is too long has one column set aside for the ellipsis, then takes code points while
// they fit in the rest. "Michigan" in 7 columns leaves room for 6 and gives "Michig…".
TEST(FittedText, CutsToTheColumnsWithAnEllipsis) {
  // "…" is U+2026.
  struct Case {
    const char* why;
    std::string text;
    std::size_t columns;
    std::string fitted;
  };
  // With "日本語" in 4 columns the room is 3: the first ideograph takes 2, the second would reach 4,
  // so the cut falls after the first and the result takes only 3 columns. "Cafe" with an acute on
  // its e, cut to 4, also has room for 3: the e does not fit, and the loop stops there, so its
  // mark is never reached and can't end up on the f.
  const Case cases[] = {
      {"fits with room", "Ace", 10, "Ace"},
      {"fits exactly", "Michigan", 8, "Michigan"},
      {"one too long", "Michigan", 7, "Michig\xe2\x80\xa6"},
      {"the empty text", "", 0, ""},
      {"columns 0", "Michigan", 0, ""},
      {"columns 1", "Michigan", 1, "\xe2\x80\xa6"},
      {"columns 1 and one column", "M", 1, "M"},
      {"columns 1 and a wide character", "\xe6\x97\xa5", 1, "\xe2\x80\xa6"},
      // 日本語 takes 6 columns.
      {"wide characters that fit exactly", "\xe6\x97\xa5\xe6\x9c\xac", 4,
       "\xe6\x97\xa5\xe6\x9c\xac"},
      {"a wide character ends on the limit",
       "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 5,
       "\xe6\x97\xa5\xe6\x9c\xac\xe2\x80\xa6"},
      {"a wide character that would straddle is dropped whole",
       "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 4, "\xe6\x97\xa5\xe2\x80\xa6"},
      {"a wide character after a narrow one",
       "a\xe6\x97\xa5"
       "b",
       3, "a\xe2\x80\xa6"},
      // e and U+0301 take one column.
      {"a combining mark stays with its kept letter", "Cafe\xcc\x81 Noir", 5,
       "Cafe\xcc\x81\xe2\x80\xa6"},
      {"a combining mark goes with its dropped letter", "Cafe\xcc\x81 Noir", 4,
       "Caf\xe2\x80\xa6"},
      {"two combining marks stay with their letter", "o\xcc\x88\xcc\x81xyz", 2,
       "o\xcc\x88\xcc\x81\xe2\x80\xa6"},
      {"a combining mark fits where its letter does", "Cafe\xcc\x81", 4,
       "Cafe\xcc\x81"},
      // U+1112 U+1161 U+11AB: a Hangul syllable in conjoining jamo, 2 columns.
      {"conjoining jamo stay with their lead",
       "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab"
       "ab",
       3, "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab\xe2\x80\xa6"},
      {"invalid bytes take a column each", "\xfc\xfc\xfc\xfc", 3,
       "\xfc\xfc\xe2\x80\xa6"},
      {"invalid bytes that fit", "N\xfcrburgring", 11, "N\xfcrburgring"},
      {"a sequence cut short is its bytes", "ab\xe6\x97", 3, "ab\xe2\x80\xa6"},
  };
  for (const Case& c : cases) {
    const std::string fitted = fitted_text(c.text, c.columns);
    EXPECT_EQ(fitted, c.fitted) << c.why;
    // At most, not equal: a wide character that would straddle the limit leaves a column unused,
    // and a text that fits is not padded.
    EXPECT_LE(display_width(fitted), c.columns) << c.why;
  }
}

TEST(DisplayWidth, TheTableIsSortedAndItsRangesApart) {
  // The search relies on it; the generator guarantees it, a hand edit may not.
  ASSERT_GT(kWidthRangeCount, 0u);
  // Each range is checked by itself and then against the one before it, which is enough to prove
  // the order of the whole table.
  for (std::size_t i = 0; i < kWidthRangeCount; ++i) {
    const WidthRange& range = kWidthRanges[i];
    // Adds the index of the range to a failure message, as the expectations below don't print it.
    SCOPED_TRACE(i);
    EXPECT_LE(range.first, range.last);
    EXPECT_LE(range.last, char32_t{0x10FFFF});
    // A code point in no range takes 1, so a range of width 1 would say nothing.
    EXPECT_TRUE(range.width == 0 || range.width == 2);
    if (i > 0) {
      const WidthRange& before = kWidthRanges[i - 1];
      // Strictly less: ranges that shared a code point would give it two widths, and the search
      // would see only the later one. Together with first <= last it also puts the starts in
      // rising order, which the binary search needs.
      EXPECT_LT(before.last, range.first);
      // Two ranges that touch have different widths, or they would be one.
      if (before.last + 1 == range.first) {
        EXPECT_NE(before.width, range.width);
      }
    }
  }
}

}  // namespace
}  // namespace strings
