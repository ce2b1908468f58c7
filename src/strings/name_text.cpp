/*
 * Makes a name UTF-8 by one test of the whole, so a single ill-formed byte sends all of it through
 * code page 437.
 */
#include "strings/name_text.h"

#include "strings/cp437.h"
#include "strings/utf8.h"

namespace strings {

std::string utf8_text(const std::string& name) {
  if (is_valid_utf8(name)) return name;
  return cp437_to_utf8(name);
}

}  // namespace strings
