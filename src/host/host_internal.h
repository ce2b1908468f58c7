// Helpers that both hosts' sources share (implemented in host_common.cpp),
// for the host layer's own files only: nothing outside src/host includes
// this header.
#ifndef RIGPRINT_HOST_HOST_INTERNAL_H_
#define RIGPRINT_HOST_HOST_INTERNAL_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

// The whole mode words a status can have.
constexpr std::uint16_t kModeFile = kModeRegular | kModeRead | kModeWrite;
constexpr std::uint16_t kModeReadOnlyFile = kModeRegular | kModeRead;
constexpr std::uint16_t kModeFolder = kModeDirectory | kModeRead | kModeExecute;
constexpr std::uint16_t kModeDevice = kModeCharDevice | kModeRead | kModeWrite;

// True for the two separators a DOS path may use, '\' and '/'.
bool is_separator(char c);

// True when `path` is a network path: it begins with two separators
// ("\\SRV\SHARE").
bool is_network_path(const std::string& path);

// The drive `path` lies on, 0 for A:: the one its "X:" names (either case;
// a byte other than a letter gives a number no drive has), else
// `current`. -1 for a network path.
int drive_of(const std::string& path, int current);

// The Error of a call doing `doing` that failed with errno set; EIO where
// the host left errno 0, which would read as no error.
Error error_from_errno(const char* doing);

// What a call that gives a stream gives when it fails: no stream, and
// `failure` in `error` when the caller gave one.
template <class Stream>
std::unique_ptr<Stream> no_stream(const Error& failure, Error* error) {
  if (error != nullptr) *error = failure;
  return nullptr;
}

// `value` clamped into the 32-bit signed range.
std::int32_t clamp32(long long value);

// True when `a` and `b` are equal with the letters a to z compared without
// case; every other byte must match exactly.
bool same_ignoring_case(const std::string& a, const std::string& b);

// Compares the texts `a` and `b` (each ended by '\0') with the letters a to
// z upper-cased, byte by byte as unsigned values: negative, zero or
// positive.
int compare_ignoring_case(const char* a, const char* b);

// The refusals rename_file and replace_file give before they look at the
// files: `from` and `to` on two drives (EXDEV), or the failure of
// fail_rename_after (EIO; every call that gets that far counts towards it).
// True, with errno set, when the rename is refused.
bool rename_refused(const std::string& from, const std::string& to);

// Puts std::cout on the host's own writing of standard output where the
// host has one (setup_standard_streams calls it once).
void install_standard_output();

// The command-line arguments after the program name, `argc` and `argv` as
// main got them, in the code page the host's file calls take names in, so
// that a name typed finds the file listed under it: argv as it stands on
// POSIX, the OEM code page on Windows (command_line calls it).
std::vector<std::string> host_arguments(int argc, char** argv);

// True when a file or directory whose change time is `changed` last
// changed long enough before `now` (both since 1970) that any change from
// now on must give it a later change time, so that a stamp left as it was
// proves it unchanged. File systems stamp a change from a clock that may lag
// the real one by a tick (milliseconds) and cut the stamp down to their
// granularity: nanoseconds on most, whole seconds on some, two on FAT. A
// stamp without a fraction of a second is taken for one of those: it
// settles after 2.1 seconds, any other after a tenth of a second.
bool has_settled(std::chrono::nanoseconds changed,
                 std::chrono::nanoseconds now);

}  // namespace host

#endif  // RIGPRINT_HOST_HOST_INTERNAL_H_
