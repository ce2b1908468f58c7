// The conventions every rigtool subcommand follows, and how one is added.
//
// A subcommand is one file pair, NAME_command.{h,cpp}, whose header declares
// one function
//
//   Command add_NAME_command(CLI::App& app);
//
// that adds the subcommand, its help text and its options to `app` and
// returns the work to run when the command line chose it. main.cpp lists
// these functions, one line each; nothing else knows the subcommands.
//
// The work runs after the whole command line was parsed and returns the
// exit status:
//   kExitOk      everything asked for was done;
//   kExitFailed  some reference could not be resolved, some setup could not
//                be read, or the output could not be written; everything
//                else was still done, and each fault was reported on
//                standard error through report_fault;
//   kExitUsage   is main's alone: a command line CLI11 refuses.
// diff alone answers as diff and cmp do: 0 equal, 1 different, 2 trouble
// (diff_command.h). A subcommand's CLI11 callback may throw
// CLI::ValidationError for a fault of its arguments; main reports it as a
// usage error like any other.
// Results go to an Output (output.h), messages to standard error only.
#ifndef RIGPRINT_RIGTOOL_COMMAND_H_
#define RIGPRINT_RIGTOOL_COMMAND_H_

#include <functional>
#include <string>
#include <vector>

#include "rigtool/output.h"

namespace pathlib {
class WriteRun;
}  // namespace pathlib

namespace CLI {
class App;
}  // namespace CLI

namespace rigtool {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A subcommand as main.cpp holds it: the CLI11 subcommand, which tells
// whether the command line chose it, and its work.
struct Command {
  CLI::App* subcommand;
  std::function<int()> run;
};

// Writes "rigtool: <text>" and a line end to standard error: one fault of
// the run, after which the work goes on and ends with kExitFailed. On a
// terminal, control bytes of the text are shown as '?'.
void report_fault(const std::string& text);

// Ends a command that writes files through `run`: puts the folders that
// got new files on the disk, commits `out`, and when an interrupt signal
// came during the run, ends the process by it (after the setup in hand was
// finished or undone and every line about the others written). The exit
// status otherwise: `status`, or kExitFailed when a folder or the output
// could not be written.
int end_run(pathlib::WriteRun& run, Output& out, int status);

// Adds --format to `subcommand`, taking the names of `formats` (the first is
// the default) and storing the choice in `format`.
void add_format_option(CLI::App& subcommand, Format& format,
                       const std::vector<Format>& formats);

// `dos_path` with every backslash turned into '/': how paths and references
// appear in messages and in the output.
std::string slashed(const std::string& dos_path);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_COMMAND_H_
