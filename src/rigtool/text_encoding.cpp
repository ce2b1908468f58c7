#include "rigtool/text_encoding.h"

#include "strings/cp437.h"
#include "strings/string_utils.h"
#include "strings/utf8.h"

namespace rigtool {

std::string utf8_text(const std::string& text) {
  if (strings::is_valid_utf8(text)) return text;
  return strings::cp437_to_utf8(text);
}

std::string shown(const std::string& text, bool to_terminal) {
  std::string utf8 = utf8_text(text);
  return to_terminal ? strings::mask_control_bytes(utf8) : utf8;
}

std::size_t display_width(const std::string& text) {
  std::size_t width = 0;
  for (char c : text) {
    // Every byte but a continuation byte starts a character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

}  // namespace rigtool
