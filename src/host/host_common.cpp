// The parts of the host layer that are the same on every host.
#include "host/host_internal.h"

namespace host {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

int compare_ignoring_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<unsigned char>(upper(*a));
    int y = static_cast<unsigned char>(upper(*b));
    if (x != y || x == 0) return x - y;
  }
}

}  // namespace host
