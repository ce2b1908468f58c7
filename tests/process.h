// Runs a program as a child process and collects what it writes, for the
// whole-program tests. One source file per host implements it
// (process_posix.cpp, process_windows.cpp).
#ifndef RIGPRINT_TESTS_PROCESS_H_
#define RIGPRINT_TESTS_PROCESS_H_

#include <string>
#include <vector>

namespace testing_process {

struct ProcessResult {
  std::string out;  // standard output, as written
  std::string err;  // standard error, as written
  int status = -1;  // the exit status; -1 when it did not exit normally
};

// Runs `program` with `args` in the folder `dir`, with an empty standard
// input, and waits for it to end. When `stdout_path` is not empty, standard
// output goes to that file instead and `out` stays empty; when
// `stdin_path` is not empty, standard input comes from that file. A program
// that cannot be started gives status 127 and a note in `err`. On Windows
// the arguments are UTF-8 text, given to the program as the wide command
// line.
ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& args,
                          const std::string& dir,
                          const std::string& stdout_path = std::string(),
                          const std::string& stdin_path = std::string());

// Runs `program` as run_process does, but with standard output a pipe
// whose reader went away before the program started, as a reader that
// stopped early leaves it; `out` stays empty. On POSIX the program starts
// with SIGPIPE ignored, so that its writes fail instead of ending it.
ProcessResult run_process_reader_gone(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& dir);

}  // namespace testing_process

#endif  // RIGPRINT_TESTS_PROCESS_H_
