/*
 * Converts text to UTF-8 first, then masks control bytes only when it goes to a terminal.
 */
#include "rigtool/text_encoding.h"

#include "strings/name_text.h"
#include "strings/string_utils.h"

namespace rigtool {

std::string shown(const std::string& text, bool to_terminal) {
  std::string utf8 = strings::utf8_text(text);
  return to_terminal ? strings::mask_control_bytes(utf8) : utf8;
}

}  // namespace rigtool
