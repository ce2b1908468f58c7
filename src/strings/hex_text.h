// Bytes as hexadecimal text, two lower-case digits a byte, as data formats
// carry a file's bytes whole (rigtool export's raw).
#ifndef RIGPRINT_STRINGS_HEX_TEXT_H_
#define RIGPRINT_STRINGS_HEX_TEXT_H_

#include <string>
#include <string_view>

namespace strings {

// Every byte of `bytes` as two digits 0-9 a-f, high half first, in order:
// "\x00\xab\x7f" gives "00ab7f", no bytes the empty text.
std::string hex_text(std::string_view bytes);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_HEX_TEXT_H_
