/*
 * Tests html_text in two ways: a table of texts with their exact HTML, and a sweep over every
 * single byte that checks what the output must never hold. The table covers markup, control
 * characters, noncharacters and malformed UTF-8, each beside neighbours that have to stay as they
 * are. Every table result must also be valid UTF-8, whatever bytes went in.
 */
#include "strings/html_text.h"

#include <string>

#include <gtest/gtest.h>

#include "strings/utf8.h"

namespace strings {
namespace {

// "&amp;" comes out as "&amp;amp;": the function does not recognise references, so a text must go
// through it exactly once.
TEST(HtmlText, MarkupBecomesReferencesAndForbiddenBytesTheReplacement) {
  struct Case {
    const char* why;
    std::string text;
    std::string html;
  };
  // After a cut-short sequence the '<' still becomes "&lt;", because each malformed byte is passed
  // over alone and can't swallow what follows. The overlong c0 bc never decodes to '<' and gives
  // two replacement characters. For noncharacters the edge is one code point wide: 0x1FFFE &
  // 0xFFFE is 0xFFFE and is replaced, while 0x1FFFD & 0xFFFE is 0xFFFC and stays.
  const Case cases[] = {
      {"empty", "", ""},
      {"plain text", "Michigan Speedway", "Michigan Speedway"},
      {"an ampersand", "A&B", "A&amp;B"},
      {"a less-than sign", "a<b", "a&lt;b"},
      {"a greater-than sign", "a>b", "a&gt;b"},
      {"a double quote", "a\"b", "a&quot;b"},
      {"a single quote", "Let's", "Let&#39;s"},
      {"a reference already written is written again", "&amp;", "&amp;amp;"},
      {"a script element", "<script>alert(1)</script>",
       "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"an attribute breaker", "\" onload=\"x", "&quot; onload=&quot;x"},
      {"an attribute breaker in single quotes", "' onload='x",
       "&#39; onload=&#39;x"},
      {"tab, line feed and carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd"},
      {"NUL", std::string("a\0b", 3),
       "a\xef\xbf\xbd"
       "b"},
      {"other C0 controls", "\x01\x0b\x0c\x1b\x1f",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"DEL", "\x7f", "\xef\xbf\xbd"},
      {"C1 controls", "\xc2\x80\xc2\x85\xc2\x9f",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"the letters after C1 stay", "\xc2\xa0\xc3\xbc", "\xc2\xa0\xc3\xbc"},
      {"a lone invalid byte", "N\xfcrburgring", "N\xef\xbf\xbdrburgring"},
      {"a sequence cut short, then markup", "\xe6\x97<",
       "\xef\xbf\xbd\xef\xbf\xbd&lt;"},
      {"an overlong '<' is no '<'", "\xc0\xbc", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"a surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"multibyte UTF-8 stays", "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8f\x81",
       "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8f\x81"},
      {"a combining mark stays", "Cafe\xcc\x81", "Cafe\xcc\x81"},
      {"U+FFFD itself stays", "\xef\xbf\xbd", "\xef\xbf\xbd"},
      // U+FDD0, U+FDEF, U+FFFE, U+FFFF, U+1FFFE, U+10FFFF.
      {"noncharacters",
       "\xef\xb7\x90\xef\xb7\xaf\xef\xbf\xbe\xef\xbf\xbf\xf0\x9f\xbf\xbe"
       "\xf4\x8f\xbf\xbf",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
       "\xef\xbf\xbd"},
      // U+FDCF and U+FDF0, beside the run; U+FFFC and U+1FFFD, before the
      // end of their planes.
      {"the characters beside noncharacters stay",
       "\xef\xb7\x8f\xef\xb7\xb0\xef\xbf\xbc\xf0\x9f\xbf\xbd",
       "\xef\xb7\x8f\xef\xb7\xb0\xef\xbf\xbc\xf0\x9f\xbf\xbd"},
  };
  for (const Case& c : cases) {
    const std::string html = html_text(c.text);
    EXPECT_EQ(html, c.html) << c.why;
    EXPECT_TRUE(is_valid_utf8(html)) << c.why;
  }
}

// A byte from 0x80 up is no UTF-8 sequence alone, so that half of the sweep gives U+FFFD each
// time.
TEST(HtmlText, NoByteValueLeavesMarkupOrAControl) {
  for (int b = 0; b < 256; ++b) {
    const std::string html = html_text(std::string(1, static_cast<char>(b)));
    SCOPED_TRACE(b);
    // '&' is not in the set, since every reference that html_text writes begins with it.
    EXPECT_EQ(html.find_first_of("<>\"'\x7f"), std::string::npos);
    for (const char c : html) {
      // The cast matters where char is signed: the bytes ef bf bd of U+FFFD would be negative and
      // count as controls.
      if (static_cast<unsigned char>(c) < 0x20) {
        EXPECT_TRUE(c == '\t' || c == '\n' || c == '\r');
      }
    }
  }
}

}  // namespace
}  // namespace strings
