/*
 * Small text helpers that answer edge cases with a value where they could throw: a position past
 * the end gives an empty text, and an empty text still has a first and a last character to refer
 * to. trim() cuts through substring(), and upper_case() applies upper() to each character.
 * Characters are classed by their ASCII values, so the locale changes nothing.
 */
#include "strings/string_utils.h"

#include <algorithm>

namespace strings {

namespace {

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

std::string trim(const std::string& text, TrimMode mode) {
  std::string copy = text;
  if (!copy.empty() && (mode == TrimMode::Leading || mode == TrimMode::Both)) {
    std::size_t count = 0;
    while (count < copy.size() && is_white(copy[count])) ++count;
    copy = substring(copy, count);
  }
  if (!copy.empty() && (mode == TrimMode::Trailing || mode == TrimMode::Both)) {
    std::size_t end = copy.size();
    while (end > 0 && is_white(copy[end - 1])) --end;
    copy = substring(copy, 0, end);
  }
  return copy;
}

// Gives a reference into `text`, so a write changes it, and a change of the text's size can leave
// the reference dangling. For an empty text it refers to a scratch character instead, set back to
// 0 on each such call because an earlier caller may have written to it.
char& first_char(std::string& text) {
  static char scratch = 0;
  if (text.empty()) {
    scratch = 0;
    return scratch;
  }
  return text[0];
}

char& last_char(std::string& text) {
  static char scratch = 0;
  if (text.empty()) {
    scratch = 0;
    return scratch;
  }
  return text[text.size() - 1];
}

std::string substring(const std::string& text, std::size_t pos,
                      std::size_t count) {
  // std::string::substr throws for a position past the end; this gives an empty text.
  if (pos > text.size()) return std::string();
  return text.substr(pos, std::min(count, text.size() - pos));
}

// Only radix 10 shows a sign. In any other the value's 32 bits are read as unsigned: -1 in radix
// 16 gives "FFFFFFFF". A radix outside 2 to 36 yields no digits, only the zeros that min_length
// asks for.
std::string number_text(std::int32_t value, int radix, std::size_t min_length) {
  std::string digits;
  if (radix >= 2 && radix <= 36) {
    bool negative = radix == 10 && value < 0;
    // The magnitude as unsigned: -2147483648 has no positive int32 form.
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    // Unsigned subtraction wraps modulo 2^32, so -2147483648, held as 0x80000000, gives
    // 2147483648.
    if (negative) rest = 0u - rest;
    // Runs at least once, so that 0 gives "0".
    do {
      digits.insert(
          digits.begin(),
          "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[rest %
                                                 static_cast<unsigned>(radix)]);
      rest /= static_cast<unsigned>(radix);
    } while (rest != 0);
    if (negative) digits.insert(digits.begin(), '-');
  }
  if (digits.size() < min_length) {
    digits.insert(0, min_length - digits.size(), '0');
  }
  return digits;
}

// Changes a to z only; the bytes of multibyte UTF-8 characters pass through whole.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper_case(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = upper(c);
  return result;
}

std::string mask_control_bytes(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    // As a signed char a byte from 0x80 up would be negative, fall below 0x20 and be masked, which
    // would destroy UTF-8 text.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return result;
}

}  // namespace strings
