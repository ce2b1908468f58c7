// The seams through which tests set the host layer up (host_testing.h):
// drives mapped to folders, the directory cache's clock run ahead, and
// writes and renames that fail. Both hosts' sources ask them. Every
// program links host_seams.cpp, in which each seam is shut (no drive is
// mapped, the clock is the system's, nothing fails that the host does not
// fail); only tests link host_testing.cpp, whose calls open them. For the
// layer's own files only.
#ifndef RIGPRINT_HOST_TEST_SEAMS_H_
#define RIGPRINT_HOST_TEST_SEAMS_H_

#include <chrono>
#include <cstddef>
#include <string>

namespace host {
namespace seams {

// A drive a test mapped to a host folder: the folder (absolute, without a
// trailing separator) and the drive's current directory (POSIX: a host
// path below the folder; Windows: "\" or "\SUB\DIR" from the drive's root).
struct MappedDrive {
  std::string root;
  std::string current;
};

// The drive `drive` (0 for A:) as a test mapped it; null when it is not
// mapped, and always in a program.
MappedDrive* mapped_drive(int drive);

// The mapped drive that is current (0 for A:), or -1 when the current drive
// is the host's own: always in a program.
int& current_mapped_drive();

// How far the directory cache's clock runs ahead of the system's.
std::chrono::nanoseconds clock_ahead();

// How many of the `n` bytes an output stream is about to write may go,
// counted off the limit of fail_writes_after: `n` when there is none, 0 when
// the test's disk is full.
std::size_t writable_bytes(std::size_t n);

// Counts `n` bytes as written against that limit.
void count_written(std::size_t n);

// True when this call of a rename is one fail_rename_after ordered to
// fail; counts the call either way.
bool rename_must_fail();

}  // namespace seams
}  // namespace host

#endif  // RIGPRINT_HOST_TEST_SEAMS_H_
