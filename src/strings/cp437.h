// Code page 437, the character set of DOS in the United States and Western
// Europe, in which DOS programs wrote names and long names.
#ifndef RIGPRINT_STRINGS_CP437_H_
#define RIGPRINT_STRINGS_CP437_H_

#include <optional>
#include <string>

namespace strings {

// The Unicode character that byte `b` stands for in code page 437. Bytes
// 0x00 to 0x7F are ASCII (control bytes stay control characters: they are
// the text's own, not the graphic glyphs DOS showed for them on screen).
char32_t cp437_character(unsigned char b);

// Every byte of `text` read as code page 437 and written as UTF-8.
std::string cp437_to_utf8(const std::string& text);

// The code page 437 bytes of the UTF-8 text `text`, the inverse of
// cp437_to_utf8: each character the byte that stands for it. Empty when
// `text` is not UTF-8 or holds a character code page 437 lacks.
std::optional<std::string> utf8_to_cp437(const std::string& text);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_CP437_H_
