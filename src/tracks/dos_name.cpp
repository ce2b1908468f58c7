/*
 * Checks a file name in stages: it is cut at its first dot, the lengths of the two parts are
 * tested, then their bytes, and last the part before the dot is compared with the device names.
 */
#include "tracks/dos_name.h"

#include <algorithm>
#include <cstring>

#include "strings/string_utils.h"

namespace tracks {

namespace {

constexpr std::size_t kMaxBase = 8;
constexpr std::size_t kMaxExtension = 3;

// A byte DOS takes in a name: not a control byte, not a blank, none of the
// characters it refuses.
bool allowed(char c) {
  // Where char is signed, the bytes 128 to 255 would be negative without this cast and the next
  // test would refuse them as control bytes.
  unsigned char byte = static_cast<unsigned char>(c);
  if (byte <= 0x20) return false;
  return std::strchr(".\"*+,/:;<=>?[\\]|", c) == nullptr;
}

bool is_device(const std::string& base) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  std::string upper = strings::upper_case(base);
  for (const char* device : kDevices) {
    if (upper == device) return true;
  }
  return upper.size() == 4 &&
         (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

bool all_allowed(const std::string& part) {
  return std::all_of(part.begin(), part.end(), allowed);
}

}  // namespace

bool is_valid_dos_name(const std::string& name) {
  std::size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension =
      dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (base.empty() || base.size() > kMaxBase) return false;
  if (dot != std::string::npos &&
      (extension.empty() || extension.size() > kMaxExtension)) {
    return false;
  }
  // "A.B.C" passes the lengths as "A" and "B.C" and falls here, on its second dot.
  return all_allowed(base) && all_allowed(extension) && !is_device(base);
}

}  // namespace tracks
