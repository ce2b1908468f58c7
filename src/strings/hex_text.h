// Bytes as hexadecimal text, two lower-case digits a byte, as data formats
// carry a file's bytes whole (rigtool export's raw), and read back.
#ifndef RIGPRINT_STRINGS_HEX_TEXT_H_
#define RIGPRINT_STRINGS_HEX_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

namespace strings {

// Every byte of `bytes` as two digits 0-9 a-f, high half first, in order:
// "\x00\xab\x7f" gives "00ab7f", no bytes the empty text.
std::string hex_text(std::string_view bytes);

// The bytes that the hexadecimal text `text` stands for, two digits a byte,
// high half first, a to f in either case: hex_bytes(hex_text(b)) is b.
// Nothing when `text` has an odd number of characters or one that is no
// hexadecimal digit.
std::optional<std::string> hex_bytes(std::string_view text);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_HEX_TEXT_H_
