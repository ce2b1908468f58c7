// The texts the program writes to standard error before and instead of its
// work: the banner that opens every run, and the usage text.
#ifndef RIGPRINT_APP_USAGE_H_
#define RIGPRINT_APP_USAGE_H_

namespace app {

// The program's name and version, a line telling what it does, and an
// empty line.
void print_banner();

// The ten lines that tell how to call the program; no empty line after
// the last.
void print_usage();

}  // namespace app

#endif  // RIGPRINT_APP_USAGE_H_
