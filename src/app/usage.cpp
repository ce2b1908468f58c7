/*
 * Writes two fixed texts to standard error, which leaves standard output to the reports:
 * run_program prints the banner before it looks at the arguments, and dispatch prints the usage
 * text for a lone argument with a '?' or for three or more.
 */
#include "app/usage.h"

#include <iostream>

namespace app {

void print_banner() {
  std::cerr << "RIGPRINT - NASCAR/IndyCar Racing Pitsheet Utility v2.0\n"
               "           Prints the car setups of both simulations as pit "
               "sheets.\n"
               "\n";
}

// Returns nothing: a failed write stays in the state of std::cerr, which dispatch tests
// afterwards.
void print_usage() {
  std::cerr
      << "USAGE:  RIGPRINT TRACK SETUP\n"
         "        TRACK is the directory name containing the track.\n"
         "        SETUP is base filename of the settings file (ALL shows all "
         "setups).\n"
         "\n"
         "        EXAMPLE:  RIGPRINT MICHIGAN ACE\n"
         "\n"
         "        This utility must be run from the root sim dir (\\INDYCAR or "
         "\\NASCAR).\n"
         "\n"
         "        For the TRACK argument, only enough letters need to be given "
         "so\n"
         "        that it uniquely indicates the desired track (i.e. MI for "
         "Michigan).\n";
}

}  // namespace app
