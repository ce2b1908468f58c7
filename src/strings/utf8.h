// UTF-8 validity: whether a byte string is well-formed UTF-8 as a whole, by
// the rules of Unicode's table of well-formed sequences (no overlong forms,
// no surrogates, nothing above U+10FFFF).
#ifndef RIGPRINT_STRINGS_UTF8_H_
#define RIGPRINT_STRINGS_UTF8_H_

#include <string>

namespace strings {

// True when every byte of `text` belongs to a well-formed UTF-8 sequence.
// The empty text and plain ASCII are valid.
bool is_valid_utf8(const std::string& text);

// Appends the UTF-8 form of `code_point` (at most U+10FFFF, no surrogate)
// to `out`.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_UTF8_H_
