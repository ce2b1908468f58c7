// String utilities: small free functions over std::string that every layer
// builds on, from the host layer up. None of them fails: out-of-range positions
// are clamped, an empty text is answered by a scratch character, an unknown
// radix gives no digits.
#ifndef RIGPRINT_STRINGS_STRING_UTILS_H_
#define RIGPRINT_STRINGS_STRING_UTILS_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace strings {

// Which end of a text `trim` works on.
enum class TrimMode { Leading = 0, Trailing = 1, Both = 2 };

// `text` without the white space (space, tab, line feed, vertical tab, form
// feed, carriage return; no other byte) at the end or ends `mode` names.
std::string trim(const std::string& text, TrimMode mode);

// A writable reference to the first character of `text`; for an empty text,
// a reference to a scratch character that lives for the whole run, set to 0.
// Single-threaded use only.
char& first_char(std::string& text);

// The same for the last character, with a scratch character of its own.
char& last_char(std::string& text);

// `count` characters of `text` from `pos`. A `pos` past the end gives the
// empty text; a `count` of std::string::npos, or one reaching past the end,
// takes all that remains.
std::string substring(const std::string& text, std::size_t pos,
                      std::size_t count = std::string::npos);

// The digits of `value` in `radix` (2 to 36, digits 0-9 then A-Z), padded
// with zeros in front to at least `min_length` characters. Radix 10 writes
// a negative value with a minus sign (the zeros go before it); every other
// radix takes the 32 bits as unsigned. Another radix gives no digits, only
// the padding. A longer text is never cut.
std::string number_text(std::int32_t value, int radix, std::size_t min_length);

// `c` with the letters a to z turned into A to Z; every other byte as is.
// DOS upper-cases names this way, whatever the locale.
char upper(char c);

// `text` with every letter a to z turned into A to Z; every other byte as is.
std::string upper_case(const std::string& text);

// `text` with every control byte (0x00 to 0x1F and 0x7F) turned into '?',
// as ls shows a name on a terminal; every other byte as is, so the length
// stays the same.
std::string mask_control_bytes(const std::string& text);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_STRING_UTILS_H_
