#include "strings/html_text.h"

#include <cstddef>

#include "strings/utf8.h"

namespace strings {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// HTML's controls (C0, DEL, C1) but the white space a text may hold, and
// its noncharacters (U+FDD0 to U+FDEF, and the last two code points of every
// plane, U+FFFE and U+FFFF, U+1FFFE and U+1FFFF and so on).
bool is_forbidden(char32_t code_point) {
  if (code_point == '\t' || code_point == '\n' || code_point == '\r') {
    return false;
  }
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) ||
         (code_point >= 0xFDD0 && code_point <= 0xFDEF) ||
         (code_point & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string html_text(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8_sequence_at(text, i);
    if (!sequence.valid || is_forbidden(sequence.code_point)) {
      append_utf8(result, kReplacementCharacter);
    } else {
      switch (sequence.code_point) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&#39;"; break;
        default: result.append(text, i, sequence.length);
      }
    }
    i += sequence.length;
  }
  return result;
}

}  // namespace strings
