// The parts of the host layer that are the same on every host: the helpers
// of host_internal.h and the calls of host.h that need nothing of the
// system but the C and C++ runtimes.
#include <cerrno>
#include <iostream>
#include <limits>
#include <optional>

#include "host/dos_input.h"
#include "host/dos_output.h"
#include "host/host.h"
#include "host/host_internal.h"
#include "host/test_seams.h"
#include "strings/string_utils.h"

namespace host {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_network_path(const std::string& path) {
  return path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

// A network path is tested first and gives -1, which no current drive replaces. "C:\X" gives 'C' -
// 'A' = 2, and "TRACKS\MI", having no colon in second place, gives `current`.
int drive_of(const std::string& path, int current) {
  if (is_network_path(path)) return -1;
  if (path.size() >= 2 && path[1] == ':') return strings::upper(path[0]) - 'A';
  return current;
}

// Compares in the wide type before narrowing, so 2147483648 becomes 2147483647 instead of wrapping
// to a negative number.
std::int32_t clamp32(long long value) {
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  // Equal lengths keep `b[i]` in range in the loop below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (strings::upper(a[i]) != strings::upper(b[i])) return false;
  }
  return true;
}

int compare_ignoring_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Going through unsigned char makes bytes from 0x80 up sort after ASCII, and keeps them from
    // giving negative values where char is signed.
    int x = static_cast<unsigned char>(strings::upper(*a));
    int y = static_cast<unsigned char>(strings::upper(*b));
    // A shorter name sorts before a longer one that begins with it: "AB" against "ABC" gives 0 -
    // 'C' = -67. When both end together the difference is 0.
    if (x != y || x == 0) return x - y;
  }
}

bool has_settled(std::chrono::nanoseconds changed,
                 std::chrono::nanoseconds now) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  // A stamp with no fraction of a second may come from a file system that keeps whole seconds, so
  // it gets the long margin: changed at 10.0 s settles at 12.1 s, changed at 10.5 s at 10.6 s.
  const nanoseconds margin = changed % std::chrono::seconds(1) == nanoseconds(0)
                                 ? nanoseconds(milliseconds(2100))
                                 : nanoseconds(milliseconds(100));
  // Tested by subtraction, since the sum in the next line would overflow for a stamp this close to
  // the maximum.
  if (changed > nanoseconds::max() - margin) return false;
  return changed + margin <= now;
}

bool same_file(const std::string& a, const std::string& b) {
  const std::optional<FileIdentity> one = identity(a);
  const std::optional<FileIdentity> other = identity(b);
  // Two paths that both lack an identity are not the same file.
  return one && other && *one == *other;
}

Error error_from_errno(const char* doing) {
  // An Error numbered 0 means success, so a failure that left errno at 0 is told as EIO.
  return Error{errno != 0 ? errno : EIO, doing};
}

Error stream_error(const std::ios& stream) {
  // The cast gives null for a buffer of another kind and for a stream without one; both end at
  // EINVAL below.
  if (auto* in = dynamic_cast<DosInputBuffer*>(stream.rdbuf())) {
    return in->error();
  }
  if (auto* out = dynamic_cast<DosOutputBuffer*>(stream.rdbuf())) {
    return out->error();
  }
  return Error{EINVAL, "ask a stream its error"};
}

int error_number() { return errno; }

void set_error_number(int value) { errno = value; }

std::string dos_form(const std::string& typed) {
  std::string dos = typed;
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  return dos;
}

std::vector<Argument> command_line(int argc, char** argv) {
  std::vector<Argument> result;
  for (const std::string& typed : host_arguments(argc, argv)) {
    result.push_back({typed, dos_form(typed)});
  }
  return result;
}

std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> result;
  for (const Argument& argument : command_line(argc, argv)) {
    result.push_back(argument.dos);
  }
  return result;
}

void setup_standard_streams() {
  install_standard_output();
  std::cerr.setf(std::ios_base::unitbuf);
  // Tying flushes standard output before each write to standard error, so the two appear in the
  // order written.
  std::cerr.tie(&std::cout);
}

bool rename_refused(const std::string& from, const std::string& to) {
  // Differing drives are told first, so such a rename gets EXDEV and never asks the test seam.
  // With C: current, "A.TXT" and "C:\B.TXT" both give 2 and pass.
  if (drive_of(from, current_drive()) != drive_of(to, current_drive())) {
    errno = EXDEV;
  } else if (seams::rename_must_fail()) {
    errno = EIO;
  } else {
    return false;
  }
  return true;
}

}  // namespace host
