// DOS text mode for input, shared by every host: carriage returns are
// dropped wherever they stand, and a byte 0x1A ends the file.
#ifndef RIGPRINT_HOST_DOS_TEXT_H_
#define RIGPRINT_HOST_DOS_TEXT_H_

#include <cstddef>

namespace host {

// Filters the `n` bytes at `buffer` in place: drops every '\r' and stops at
// the first 0x1A, setting *ended then. Returns the number of bytes kept.
inline std::size_t filter_dos_text(char* buffer, std::size_t n, bool* ended) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (buffer[i] == '\x1a') {
      *ended = true;
      break;
    }
    if (buffer[i] != '\r') buffer[kept++] = buffer[i];
  }
  return kept;
}

}  // namespace host

#endif  // RIGPRINT_HOST_DOS_TEXT_H_
