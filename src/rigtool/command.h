// The conventions every rigtool subcommand follows, and how one is added.
//
// A subcommand is one file pair, NAME_command.{h,cpp}, whose header declares
// one function
//
//   Command add_NAME_command(CLI::App& app);
//
// that adds the subcommand, its help text and its options to `app` and
// returns the work to run when the command line chose it. main.cpp lists
// these functions; nothing else knows the subcommands, and main knows none
// of their options.
//
// A subcommand takes its arguments through the helpers below, which keep
// each as typed beside its DOS form: the work resolves the DOS form and
// its messages quote the typed text. A fault of the arguments that CLI11
// cannot see (TRACK/ALL where one setup is taken, two arguments that do not
// go together) is a usage error thrown from the subcommand's CLI11
// callback as an ArgumentFault (refuse_every_setup throws one); main
// reports it as it reports CLI11's own.
//
// The work runs after the whole command line was parsed and returns the
// exit status:
//   kExitOk      everything asked for was done;
//   kExitFailed  some reference could not be resolved, some setup could not
//                be read, or the output could not be written; everything
//                else was still done, and each fault was reported on
//                standard error through report_fault;
//   kExitUsage   is main's alone: a command line that is refused.
// diff alone answers as diff and cmp do: 0 equal, 1 different, 2 trouble
// (diff_command.h).
// Results go to an Output (output.h), messages to standard error only,
// through report_fault and report_usage_fault: every message leaves the
// program as UTF-8 from there.
#ifndef RIGPRINT_RIGTOOL_COMMAND_H_
#define RIGPRINT_RIGTOOL_COMMAND_H_

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "rigtool/fault.h"
#include "rigtool/output.h"
#include "rigtool/setup_reference.h"

namespace CLI {
class App;
}  // namespace CLI

namespace pathlib {
class WriteRun;
}  // namespace pathlib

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
// the run, after which the work goes on and ends with kExitFailed. The text
// leaves as UTF-8 (strings::utf8_text, where a part of it is not yet); on
// a terminal, its control bytes are shown as '?'.
void report_fault(const std::string& text);

// Reports the setup reference's fault `fault` so, in the words of
// fault_text (fault.h).
void report_fault(const Fault& fault);

// The text for the error number `error`, as a message gives it in
// parentheses: the C library's (std::strerror), here alone.
std::string error_text(int error);

// Reports the command line's fault `text` as report_fault does, followed
// by "Try 'rigtool[ <subcommand>] --help' for more information.";
// `subcommand` is empty for a fault before one was chosen.
void report_usage_fault(const std::string& text, const std::string& subcommand);

// The text of `argument` as a message quotes it: as typed, in UTF-8.
std::string quoted(const host::Argument& argument);

// Adds the positional argument `name` to `subcommand`, storing it in
// `target` as typed and in its DOS form; required unless `optional`.
void add_argument(CLI::App& subcommand, const std::string& name,
                  host::Argument& target, const std::string& help,
                  bool optional = false);

// Adds the required positional argument `name`, taking one or more values,
// each stored in `targets` as typed and in its DOS form.
void add_arguments(CLI::App& subcommand, const std::string& name,
                   std::vector<host::Argument>& targets,
                   const std::string& help);

// Adds the option `flag` (e.g. "-o,--output") taking the value `type`,
// stored in `target` as typed and in its DOS form; given twice, the last
// counts.
void add_path_option(CLI::App& subcommand, const std::string& flag,
                     const std::string& type, host::Argument& target,
                     const std::string& help);

// The fault of a command line on which the required positional `name` is
// missing: "no setup reference given (REF)" for a subcommand's setups,
// "missing <name>" for any other.
std::string missing_argument_fault(const std::string& name);

// A choice: the word typed and what it stands for.
template <typename T>
using Choices = std::vector<std::pair<std::string, T>>;

// Adds the option `flag` taking one of the words of `choices` (the value
// `type`, e.g. WHEN), storing what the word stands for in `target`. `what`
// names the choice in the refusal of any other word: "no <what> <word>
// (<word1>|<word2>...)". The help reads "<help>: <word1>|<word2>...
// (default <default_note>)".
void add_choice_option(CLI::App& subcommand, const std::string& flag,
                       const std::string& type, const std::string& what,
                       const std::vector<std::string>& words,
                       const std::function<void(std::size_t)>& choose,
                       const std::string& help,
                       const std::string& default_note);

template <typename T>
void add_choice_option(CLI::App& subcommand, const std::string& flag,
                       const std::string& type, const std::string& what,
                       const Choices<T>& choices, T& target,
                       const std::string& help,
                       const std::string& default_note) {
  std::vector<std::string> words;
  for (const auto& choice : choices) words.push_back(choice.first);
  add_choice_option(
      subcommand, flag, type, what, words,
      [&target, choices](std::size_t i) { target = choices[i].second; }, help,
      default_note);
}

// Refuses `reference` where a subcommand takes one setup: when it names
// every setup of a track (names_every_setup), throws ArgumentFault
// (argument_fault.h)
// "<reference> names every setup of a track: <why>".
void refuse_every_setup(const host::Argument& reference,
                        const std::string& why);

// `text` wrapped to the width of a subcommand's help, for its footer.
std::string help_paragraph(const std::string& text);

// The footer of a subcommand's help: what a setup reference is, with
// TRACK/ALL where the subcommand takes every setup of a track (`every`),
// then `exit_status`, as a help_paragraph.
std::string reference_footer(bool every, const std::string& exit_status);

// Ends a command that writes files through `run`: puts the folders that
// got new files on the disk, commits `out`, and when an interrupt signal
// came during the run, ends the process by it (after the setup in hand was
// finished or undone and every line about the others written). The exit
// status otherwise: `status`, or kExitFailed when a folder or the output
// could not be written.
int end_run(pathlib::WriteRun& run, Output& out, int status);

// Opens `out` for the -o target `file` as Output::open does (standard
// output when `file` is empty or "-"), refusing as its target any setup
// that `references` name (TRACK/ALL taken). False, with the message
// written, when the target is refused.
bool open_output(Output& out, const host::Argument& file,
                 const std::vector<host::Argument>& references);

// Calls `visit` with each setup `references` name, in their order
// (TRACK/ALL taken), and reports through report_fault each reference that
// names none. Stops before a reference when `out` can take no more: its
// reader went away, or an interrupt came. kExitFailed when some reference
// named none, else kExitOk.
int visit_references(const std::vector<host::Argument>& references, Output& out,
                     const std::function<void(const SetupLocation&)>& visit);

// Adds --format to `subcommand`, taking the names of `formats` (the first is
// the default) and storing the choice in `format`.
void add_format_option(CLI::App& subcommand, Format& format,
                       const std::vector<Format>& formats);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_COMMAND_H_
