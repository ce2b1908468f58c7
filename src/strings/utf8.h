// UTF-8: whether a byte string is well-formed UTF-8, by the rules of
// Unicode's table of well-formed sequences (no overlong forms, no
// surrogates, nothing above U+10FFFF), the code points it holds, and the
// bytes of a code point.
#ifndef RIGPRINT_STRINGS_UTF8_H_
#define RIGPRINT_STRINGS_UTF8_H_

#include <cstddef>
#include <string>

namespace strings {

// One sequence of a UTF-8 text: a well-formed sequence with its code point,
// or a byte that starts none, taken alone (`valid` false, `length` 1,
// `code_point` 0).
struct Utf8Sequence {
  char32_t code_point;
  std::size_t length;
  bool valid;
};

// The sequence that starts at `text[at]`; `at` must be below text.size().
Utf8Sequence utf8_sequence_at(const std::string& text, std::size_t at);

// True when every byte of `text` belongs to a well-formed UTF-8 sequence.
// The empty text and plain ASCII are valid.
bool is_valid_utf8(const std::string& text);

// Appends the UTF-8 form of `code_point` (at most U+10FFFF, no surrogate)
// to `out`.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_UTF8_H_
