// The parts of the host layer that are the same on every host: the helpers
// of host_internal.h and the calls of host.h that need nothing of the
// system but the C and C++ runtimes.
#include <cerrno>
#include <iostream>
#include <limits>

#include "host/host.h"
#include "host/host_internal.h"
#include "host/host_testing.h"
#include "strings/string_utils.h"

namespace host {

namespace {

// The failures ordered by a test (host_testing.h); negative: none.
long long write_allowance = -1;
int renames_before_failure = -1;
int renames_failing = 0;

// True when this call of a rename is the one fail_rename_after ordered to
// fail; counts the call either way.
bool rename_must_fail() {
  if (renames_before_failure < 0) return false;
  if (renames_before_failure > 0) {
    --renames_before_failure;
    return false;
  }
  if (--renames_failing == 0) renames_before_failure = -1;
  return true;
}

}  // namespace

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_network_path(const std::string& path) {
  return path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

int drive_of(const std::string& path, int current) {
  if (is_network_path(path)) return -1;
  if (path.size() >= 2 && path[1] == ':') return strings::upper(path[0]) - 'A';
  return current;
}

std::int32_t clamp32(long long value) {
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (strings::upper(a[i]) != strings::upper(b[i])) return false;
  }
  return true;
}

int compare_ignoring_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<unsigned char>(strings::upper(*a));
    int y = static_cast<unsigned char>(strings::upper(*b));
    if (x != y || x == 0) return x - y;
  }
}

bool has_settled(std::chrono::nanoseconds changed,
                 std::chrono::nanoseconds now) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  const nanoseconds margin = changed % std::chrono::seconds(1) == nanoseconds(0)
                                 ? nanoseconds(milliseconds(2100))
                                 : nanoseconds(milliseconds(100));
  if (changed > nanoseconds::max() - margin) return false;
  return changed + margin <= now;
}

int error_number() { return errno; }

void set_error_number(int value) { errno = value; }

std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> result;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    for (char& c : argument) {
      if (c == '/') c = '\\';
    }
    result.push_back(argument);
  }
  return result;
}

void setup_standard_streams() {
  install_standard_output();
  std::cerr.setf(std::ios_base::unitbuf);
  std::cerr.tie(&std::cout);
}

std::size_t writable_bytes(std::size_t n) {
  if (write_allowance < 0 ||
      static_cast<unsigned long long>(write_allowance) >= n) {
    return n;
  }
  return static_cast<std::size_t>(write_allowance);
}

void count_written(std::size_t n) {
  if (write_allowance >= 0) write_allowance -= static_cast<long long>(n);
}

bool rename_refused(const std::string& from, const std::string& to) {
  if (drive_of(from, current_drive()) != drive_of(to, current_drive())) {
    errno = EXDEV;
  } else if (rename_must_fail()) {
    errno = EIO;
  } else {
    return false;
  }
  return true;
}

void fail_writes_after(long long bytes) { write_allowance = bytes; }

void fail_rename_after(int count, int failures) {
  renames_before_failure = failures > 0 ? count : -1;
  renames_failing = failures;
}

}  // namespace host
