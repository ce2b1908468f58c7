/*
 * Reads and writes UTF-8 one sequence at a time, keeping no state between calls. All checking sits
 * in utf8_sequence_at; is_valid_utf8 steps through the text by the lengths it returns and stops at
 * the first invalid one. append_utf8 checks nothing, so its caller must keep to valid code points.
 */
#include "strings/utf8.h"

#include <cstddef>

namespace strings {

Utf8Sequence utf8_sequence_at(const std::string& text, std::size_t at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests.
  const auto byte = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char b = byte(at);
  if (b < 0x80) return {b, 1, true};
  // The length of the sequence, the bits of its first byte and the range
  // its second byte must lie in, which rules out overlong forms, surrogates
  // and values past U+10FFFF.
  const Utf8Sequence invalid{0, 1, false};
  std::size_t length;
  char32_t code_point;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below 0x80.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    code_point = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    code_point = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    code_point = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  // Subtracting cannot wrap while `at` is below the size.
  if (text.size() - at < length) return invalid;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char c = byte(at + k);
    const unsigned char lo = k == 1 ? low : 0x80;
    const unsigned char hi = k == 1 ? high : 0xBF;
    if (c < lo || c > hi) return invalid;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code_point = (code_point << 6) | (c & 0x3F);
  }
  return {code_point, length, true};
}

bool is_valid_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8_sequence_at(text, i);
    if (!sequence.valid) return false;
    i += sequence.length;
  }
  return true;
}

void append_utf8(std::string& out, char32_t code_point) {
  const auto put = [&out](unsigned value) {
    out += static_cast<char>(static_cast<unsigned char>(value));
  };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

}  // namespace strings
