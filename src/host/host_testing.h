// Calls of the host layer made for tests alone: they set the layer up in
// ways that let a test try on real folders what would otherwise need other
// drives, waiting, or a failure that real hosts give rarely and at moments
// no test can pick (a disk that fills up in the middle of a file, a rename
// refused). The program never calls them.
#ifndef RIGPRINT_HOST_HOST_TESTING_H_
#define RIGPRINT_HOST_HOST_TESTING_H_

#include <chrono>
#include <string>

namespace host {

// Makes drive `letter` (either case) a drive whose root is the host folder
// `folder`, so that drive selection and moves across drives can be tried;
// an empty `folder` removes the mapping (and, when that drive was current,
// the host's own current drive is current again: C: on POSIX).
void map_drive(char letter, const std::string& folder);

#ifndef _WIN32
// POSIX host only: the directory cache judges whether a directory has
// settled by a clock `ahead` of the system's, so that a directory made a
// moment ago counts as long unchanged; zero puts the clock back.
void run_clock_ahead(std::chrono::nanoseconds ahead);
#endif

// The output streams (open_binary_output, create_binary_output) write
// `bytes` more bytes in all, and then every write fails with ENOSPC, as on
// a full disk; a write that crosses the limit puts its first bytes in the
// file. A negative `bytes` lifts the limit.
void fail_writes_after(long long bytes);

// The next `count` calls of rename_file behave as ever; the `failures`
// after them fail with EIO, touching nothing, and those after these behave
// as ever again. A negative `count` lifts this.
void fail_rename_after(int count, int failures = 1);

}  // namespace host

#endif  // RIGPRINT_HOST_HOST_TESTING_H_
