// Test fixture for the whole programs: a fresh temporary folder that serves
// as the root of an installation (the folder a program runs in), filled by
// each test, and a way to run a built program there and check what it
// wrote.
//
// The two programs write differently, and Program says how: rigprint
// writes its reports on standard output and its messages on standard error
// as text, which the host writes with its own line ends (host_text);
// rigtool writes its messages as text too, but its results on standard
// output as bytes, the same on every host. Expected texts are written with
// '\n' line ends either way.
//
// A test derives from RigprintInstallation or RigtoolInstallation; each
// exists where its program's path is defined (runs_program in
// CMakeLists.txt).
#ifndef RIGPRINT_TESTS_INSTALLATION_H_
#define RIGPRINT_TESTS_INSTALLATION_H_

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "host_expectations.h"
#include "process.h"
#include "testing/file_time.h"
#include "testing/test_folder.h"

// A built program the tests run.
struct Program {
  std::string name;    // as a failure trace names it
  std::string binary;  // the built program's path
  bool text_output;    // standard output is text (else bytes)
};

#ifdef RIGPRINT_BINARY
inline const Program kRigprint = {"rigprint", RIGPRINT_BINARY, true};
#endif
#ifdef RIGTOOL_BINARY
inline const Program kRigtool = {"rigtool", RIGTOOL_BINARY, false};
#endif

// One run of the program in a table of cases: its arguments and what it
// must write and return.
struct Row {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

class Installation : public InTestFolder {
 protected:
  using Result = testing_process::ProcessResult;

  explicit Installation(const Program& program) : program_(program) {}

  // Runs the program with `args` in the folder, or in `subfolder` of it.
  // When `stdout_path` is not empty, standard output goes to that file.
  Result run(const std::vector<std::string>& args,
             const std::string& stdout_path = std::string()) const {
    return run_in("", args, stdout_path);
  }
  Result run_in(const std::string& subfolder,
                const std::vector<std::string>& args,
                const std::string& stdout_path = std::string()) const {
    return testing_process::run_process(
        program_.binary, args, (folder_ / subfolder).string(), stdout_path);
  }

  // Runs the program with `args` in the folder, with standard input read
  // from the file `stdin_path`.
  Result run_with_input(const std::vector<std::string>& args,
                        const std::string& stdin_path) const {
    return testing_process::run_process(program_.binary, args, folder_.string(),
                                        "", stdin_path);
  }

  // Runs the program with `args` in the folder, with standard output a
  // pipe whose reader went away (testing_process::run_process_reader_gone).
  Result run_reader_gone(const std::vector<std::string>& args) const {
    return testing_process::run_process_reader_gone(program_.binary, args,
                                                    folder_.string());
  }

  // Expects the run to have written exactly `out` and `err` and to have
  // ended with `status`: `err` compared as host text, `out` as host text
  // or as bytes, as the program writes it.
  void expect_run(const Result& result, const std::string& out,
                  const std::string& err, int status) const {
    EXPECT_EQ(result.out, program_.text_output ? expect::host_text(out) : out);
    EXPECT_EQ(result.err, expect::host_text(err));
    EXPECT_EQ(result.status, status);
  }

  // expect_run for the row, with its command line in the failure trace.
  void expect_row(const Row& row, const Result& result) const {
    SCOPED_TRACE(command_line(row.args));
    expect_run(result, row.out, row.err, row.status);
  }

  // The command line of `args`, each argument bracketed, for a failure
  // trace.
  std::string command_line(const std::vector<std::string>& args) const {
    std::string text = program_.name;
    for (const std::string& arg : args) text += " [" + arg + "]";
    return text;
  }

  void make_directory(const std::string& relative) {
    std::filesystem::create_directories(folder_ / relative);
  }

  // The entry names of `relative` in the host's order.
  std::vector<std::string> entries(const std::string& relative) const {
    return expect::entry_order(folder_ / relative);
  }

  // Sets the modification time of `relative` to `seconds` since 1970.
  void set_modified(const std::string& relative, long long seconds) {
    ASSERT_TRUE(test_support::set_modified_time(folder_ / relative, seconds))
        << relative;
  }

  const Program program_;  // the program run()
};

#ifdef RIGPRINT_BINARY
class RigprintInstallation : public Installation {
 protected:
  RigprintInstallation() : Installation(kRigprint) {}
};
#endif

#ifdef RIGTOOL_BINARY
class RigtoolInstallation : public Installation {
 protected:
  RigtoolInstallation() : Installation(kRigtool) {}
};
#endif

#endif  // RIGPRINT_TESTS_INSTALLATION_H_
