// The test seams of the host layer, shut: what every program links
// (test_seams.h).
#include "host/test_seams.h"

namespace host {
namespace seams {

MappedDrive* mapped_drive(int) { return nullptr; }

int& current_mapped_drive() {
  static int none = -1;
  return none;
}

std::chrono::nanoseconds clock_ahead() { return std::chrono::nanoseconds(0); }

std::size_t writable_bytes(std::size_t n) { return n; }

void count_written(std::size_t) {}

bool rename_must_fail() { return false; }

}  // namespace seams
}  // namespace host
