#include "rigtool/text_encoding.h"

#include "strings/name_text.h"
#include "strings/string_utils.h"

namespace rigtool {

std::string shown(const std::string& text, bool to_terminal) {
  std::string utf8 = strings::utf8_text(text);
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
