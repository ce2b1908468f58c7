/*
 * Writes bytes as hexadecimal text by looking up each half of a byte in a table of digits.
 */
#include "strings/hex_text.h"

namespace strings {

std::string hex_text(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const char c : bytes) {
    // Made unsigned first, as a negative char would shift to a negative index into kDigits.
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace strings
