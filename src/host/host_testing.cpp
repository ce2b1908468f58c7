// The calls of host_testing.h, and the test seams they open
// (test_seams.h). Only tests link this file.
#include "host/host_testing.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "host/test_seams.h"
#include "strings/string_utils.h"

namespace host {

namespace {

std::map<int, seams::MappedDrive>& mapped_drives() {
  static std::map<int, seams::MappedDrive> drives;
  return drives;
}

std::chrono::nanoseconds clock_offset{0};

// The failures ordered (fail_writes_after, fail_rename_after); negative:
// none.
long long write_allowance = -1;
int renames_before_failure = -1;
int renames_failing = 0;

// The folder a drive is mapped to, absolute and without a trailing
// separator: on POSIX with its links resolved, as the working directory
// shows it.
std::string root_of(const std::string& folder) {
  std::error_code error;
#ifdef _WIN32
  std::filesystem::path full = std::filesystem::absolute(folder, error);
#else
  std::filesystem::path full = std::filesystem::canonical(folder, error);
#endif
  std::string root = error ? folder : full.lexically_normal().string();
  while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) {
    root.pop_back();
  }
  return root;
}

}  // namespace

namespace seams {

MappedDrive* mapped_drive(int drive) {
  auto it = mapped_drives().find(drive);
  return it == mapped_drives().end() ? nullptr : &it->second;
}

int& current_mapped_drive() {
  static int current = -1;
  return current;
}

std::chrono::nanoseconds clock_ahead() { return clock_offset; }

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

bool rename_must_fail() {
  if (renames_before_failure < 0) return false;
  if (renames_before_failure > 0) {
    --renames_before_failure;
    return false;
  }
  if (--renames_failing == 0) renames_before_failure = -1;
  return true;
}

}  // namespace seams

void map_drive(char letter, const std::string& folder) {
  const int drive = strings::upper(letter) - 'A';
#ifndef _WIN32
  if (drive == 2) return;  // C: is the host's root
#endif
  if (drive < 0 || drive >= 26) return;
  if (folder.empty()) {
    mapped_drives().erase(drive);
    if (seams::current_mapped_drive() == drive) {
      seams::current_mapped_drive() = -1;
    }
    return;
  }
  const std::string root = root_of(folder);
#ifdef _WIN32
  mapped_drives()[drive] = seams::MappedDrive{root, "\\"};
#else
  mapped_drives()[drive] = seams::MappedDrive{root, root};
#endif
}

#ifndef _WIN32
void run_clock_ahead(std::chrono::nanoseconds ahead) { clock_offset = ahead; }
#endif

void fail_writes_after(long long bytes) { write_allowance = bytes; }

void fail_rename_after(int count, int failures) {
  renames_before_failure = failures > 0 ? count : -1;
  renames_failing = failures;
}

}  // namespace host
