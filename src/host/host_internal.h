// Helpers that both hosts' sources share, for the host layer's own files
// only: nothing outside src/host includes this header.
#ifndef RIGPRINT_HOST_HOST_INTERNAL_H_
#define RIGPRINT_HOST_HOST_INTERNAL_H_

#include <string>

namespace host {

// True when `a` and `b` are equal with the letters a to z compared without
// case; every other byte must match exactly.
bool same_ignoring_case(const std::string& a, const std::string& b);

// Compares the texts `a` and `b` (each ended by '\0') with the letters a to
// z upper-cased, byte by byte as unsigned values: negative, zero or
// positive.
int compare_ignoring_case(const char* a, const char* b);

}  // namespace host

#endif  // RIGPRINT_HOST_HOST_INTERNAL_H_
