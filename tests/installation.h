// Test fixture for the whole program: a fresh temporary folder that serves
// as the root of an installation (the folder rigprint runs in), filled by
// each test, and a way to run the built rigprint there.
#ifndef RIGPRINT_TESTS_INSTALLATION_H_
#define RIGPRINT_TESTS_INSTALLATION_H_

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "host_expectations.h"
#include "process.h"
#include "testing/test_folder.h"

class Installation : public InTestFolder {
 protected:
  using Result = testing_process::ProcessResult;

  // Runs rigprint with `args` in the folder, or in `subfolder` of it.
  Result run(const std::vector<std::string>& args,
             const std::string& stdout_path = std::string()) {
    return run_in("", args, stdout_path);
  }
  Result run_in(const std::string& subfolder,
                const std::vector<std::string>& args,
                const std::string& stdout_path = std::string()) {
    return testing_process::run_process(
        RIGPRINT_BINARY, args, (folder_ / subfolder).string(), stdout_path);
  }

  // Runs rigprint with `args` in the folder, with standard output a pipe
  // whose reader went away (testing_process::run_process_reader_gone).
  Result run_reader_gone(const std::vector<std::string>& args) {
    return testing_process::run_process_reader_gone(RIGPRINT_BINARY, args,
                                                    folder_.string());
  }

  void make_directory(const std::string& relative) {
    std::filesystem::create_directories(folder_ / relative);
  }

  // The entry names of `relative` in the host's order.
  std::vector<std::string> entries(const std::string& relative) {
    return expect::entry_order(folder_ / relative);
  }
};

// Expects the run to have written exactly `out` and `err` (each with '\n'
// line ends, as the program writes them) and to have ended with `status`.
inline void expect_run(const testing_process::ProcessResult& result,
                       const std::string& out, const std::string& err,
                       int status) {
  EXPECT_EQ(result.out, expect::host_text(out));
  EXPECT_EQ(result.err, expect::host_text(err));
  EXPECT_EQ(result.status, status);
}

// One run of the program in a table of cases: its arguments and what it
// must write and return.
struct Row {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

// The command line of `args`, each argument bracketed, for a failure trace.
inline std::string describe(const std::vector<std::string>& args) {
  std::string text = "rigprint";
  for (const std::string& arg : args) text += " [" + arg + "]";
  return text;
}

#endif  // RIGPRINT_TESTS_INSTALLATION_H_
