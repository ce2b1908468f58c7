// Calls of the host layer made for tests alone: they set the layer up in
// ways that let a test try on real folders what would otherwise need other
// drives or waiting. The program never calls them.
#ifndef RIGPRINT_HOST_HOST_TESTING_H_
#define RIGPRINT_HOST_HOST_TESTING_H_

#include <chrono>

namespace host {

#ifndef _WIN32
// POSIX host only: the directory cache judges whether a directory has
// settled by a clock `ahead` of the system's, so that a directory made a
// moment ago counts as long unchanged; zero puts the clock back.
void run_clock_ahead(std::chrono::nanoseconds ahead);
#endif

}  // namespace host

#endif  // RIGPRINT_HOST_HOST_TESTING_H_
