// Display width: the columns a text takes on a terminal, so that tables of
// names line up. The widths come from a table generated from the Unicode
// Character Database (display_width_table.cpp), so they are the same on every
// host and in every locale, unlike the C library's wcwidth.
#ifndef RIGPRINT_STRINGS_DISPLAY_WIDTH_H_
#define RIGPRINT_STRINGS_DISPLAY_WIDTH_H_

#include <cstddef>
#include <string>

namespace strings {

// The columns `code_point` takes: 0 for a combining mark (e and U+0301 show
// as one letter), a format character (U+200B ZERO WIDTH SPACE) or a
// conjoining Hangul vowel or final consonant; 2 for a wide or fullwidth
// character (CJK ideographs, kana, Hangul syllables, most emoji); 1 for any
// other, a control character too, shown as '?' on a terminal
// (mask_control_bytes), so that a table takes the same columns on a terminal
// and in a pipe.
int code_point_width(char32_t code_point);

// The columns `text` takes: the widths of its code points added up. A byte
// that starts no well-formed UTF-8 sequence takes 1, as the replacement
// character that stands for it.
std::size_t display_width(const std::string& text);

// `text` cut to take at most `columns` columns (display_width): as it is when
// it fits, else its longest start that fits with "…" (U+2026, one column)
// after it. The cut falls between code points and never strips the
// zero-width code points (combining marks) that follow a kept one, nor
// splits a wide character. `columns` 0 gives "".
std::string fitted_text(const std::string& text, std::size_t columns);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_DISPLAY_WIDTH_H_
