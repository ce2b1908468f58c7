// The program's entry: the banner, then the form of invocation chosen by the
// number of arguments: the track listing, the usage text, a report, the
// reports of all setups of a track, or a setup listing. Reports go to
// standard output; everything else goes to standard error.
#ifndef RIGPRINT_APP_PROGRAM_H_
#define RIGPRINT_APP_PROGRAM_H_

#include <string>
#include <vector>

namespace app {

// Exit statuses.
constexpr int kExitOk = 0;      // what was asked was printed
constexpr int kExitFailed = 1;  // no report, or the answer not written
constexpr int kExitUsage = 2;   // three or more arguments

// Runs the program on the arguments after its name (each '/' already turned
// into '\') and returns the exit status. When standard output could not be
// written it returns kExitFailed, and says so on standard error unless the
// reader went away (a broken pipe: head has read what it wanted). A form
// whose whole answer goes to standard error (a listing, the usage text asked
// for) returns kExitFailed, without a word, when standard error could not be
// written.
int run_program(const std::vector<std::string>& args);

}  // namespace app

#endif  // RIGPRINT_APP_PROGRAM_H_
