#include "report/shown_name.h"

#include <ios>

#include "strings/string_utils.h"

namespace report {

namespace {

// The slot of every stream's word storage that holds the mark.
int terminal_slot() {
  static const int slot = std::ios_base::xalloc();
  return slot;
}

}  // namespace

void mark_terminal(std::ostream& out, bool terminal) {
  out.iword(terminal_slot()) = terminal ? 1 : 0;
}

std::string shown_name(std::ostream& out, const std::string& name) {
  if (out.iword(terminal_slot()) == 0) return name;
  return strings::mask_control_bytes(name);
}

}  // namespace report
