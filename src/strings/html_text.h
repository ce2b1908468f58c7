// HTML text: text from an installation's tree (track and setup names, which
// anyone can choose) written into an HTML document so that it always shows
// as the text it is and never becomes markup, and holds no character that
// HTML allows nowhere in a document.
#ifndef RIGPRINT_STRINGS_HTML_TEXT_H_
#define RIGPRINT_STRINGS_HTML_TEXT_H_

#include <string>

namespace strings {

// `text` (UTF-8) as HTML text or the value of a quoted attribute: & < > " '
// as character references (&amp; &lt; &gt; &quot; &#39;), so that a name
// holding "<script>" is shown as text and never becomes markup; every
// control character, C0 (but tab, line feed and carriage return), DEL and
// C1 (U+0080 to U+009F), as U+FFFD (HTML allows no control character in a
// document but white space), and so every noncharacter (U+FDD0 to U+FDEF,
// U+FFFE, U+FFFF and the last two of every other plane), which HTML allows
// nowhere either; a byte that starts no well-formed UTF-8 sequence as U+FFFD
// too; everything else as it is. The result is valid UTF-8.
std::string html_text(const std::string& text);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_HTML_TEXT_H_
