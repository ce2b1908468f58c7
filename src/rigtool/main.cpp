// rigtool: the setups of a NASCAR or IndyCar installation as data. Each
// subcommand is registered below (command.h says how one is written). Run
// from the simulation's root folder, like rigprint.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "rigtool/argument_fault.h"
#include "rigtool/command.h"
#include "rigtool/copy_command.h"
#include "rigtool/diff_command.h"
#include "rigtool/export_command.h"
#include "rigtool/import_command.h"
#include "rigtool/list_command.h"
#include "rigtool/restore_command.h"
#include "rigtool/set_command.h"
#include "rigtool/sheet_command.h"

namespace {

using rigtool::Command;

// The subcommand the command line chose; null before one was.
const CLI::App* chosen_of(const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    if (command.subcommand->parsed()) return command.subcommand;
  }
  return nullptr;
}

// The one line that names a command-line fault CLI11 found in a parse of
// `app`, told by the kind of fault and the options it left unset; the
// other faults are CLI11's own text, which quotes what was typed.
std::string usage_fault(const CLI::ParseError& error, const CLI::App* chosen) {
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    if (!chosen) return "no subcommand given";
    for (const CLI::Option* option : chosen->get_options()) {
      if (option->get_required() && option->count() == 0) {
        return rigtool::missing_argument_fault(option->get_name());
      }
    }
  }
  std::string text = error.what();
  if (dynamic_cast<const rigtool::ArgumentFault*>(&error)) return text;
  // CLI11's own sentences begin in upper case; after "rigtool: " a fault
  // begins in lower case.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(text[0]));
  return text;
}

// The fault of an argument after the subcommand that it took for none of
// its own: an unknown option, or one argument too many.
std::string extra_fault(const std::string& typed) {
  if (typed.size() > 1 && typed[0] == '-') return "unknown option " + typed;
  return "unexpected argument " + typed;
}

// Parses the command line and runs the subcommand it chose; the exit
// status.
int run(int argc, char** argv) {
  const std::string version = std::string("rigtool ") + RIGPRINT_VERSION;
  CLI::App app(
      "rigtool - the car setups of a NASCAR or IndyCar installation as data.\n"
      "Run it from the simulation's root folder, the one that holds TRACKS.",
      "rigtool");
  app.set_version_flag("--version", version, "Print the version and exit");
  app.require_subcommand(1);
  app.footer(rigtool::reference_footer(
      true,
      "Exit status: 0 done, 1 some setup could not be found or read or the "
      "output not written, 2 a usage error."));

  const std::vector<Command> commands = {
      rigtool::add_list_command(app),    rigtool::add_export_command(app),
      rigtool::add_diff_command(app),    rigtool::add_copy_command(app),
      rigtool::add_restore_command(app), rigtool::add_set_command(app),
      rigtool::add_import_command(app),  rigtool::add_sheet_command(app),
  };
  for (const Command& command : commands) {
    // --version and --help mean the same after a subcommand as before it.
    command.subcommand->set_version_flag("--version", version,
                                         "Print the version and exit");
    // What a subcommand takes for none of its options is named below, as
    // typed.
    command.subcommand->allow_extras();
  }

  // CLI11 reads the arguments as typed; each subcommand keeps its
  // arguments' DOS forms itself (command.h).
  std::vector<std::string> args;
  for (const host::Argument& argument : host::command_line(argc, argv)) {
    args.push_back(argument.typed);
  }
  // Only rigtool's own options come before the subcommand, and the first
  // other argument must name one: CLI11 would report either as a missing
  // subcommand.
  for (const std::string& arg : args) {
    std::string fault;
    if (!arg.empty() && arg[0] == '-') {
      if (app.get_option_no_throw(arg.substr(0, arg.find('='))) != nullptr) {
        continue;
      }
      fault = "unknown option " + arg;
    } else if (std::none_of(commands.begin(), commands.end(),
                            [&](const Command& command) {
                              return command.subcommand->check_name(arg);
                            })) {
      fault = "unknown subcommand " + arg;
    }
    if (!fault.empty()) {
      rigtool::report_usage_fault(fault, "");
      return rigtool::kExitUsage;
    }
    break;
  }
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // help, version
    const CLI::App* chosen = chosen_of(commands);
    rigtool::report_usage_fault(usage_fault(error, chosen),
                                chosen ? chosen->get_name() : "");
    return rigtool::kExitUsage;
  }
  const CLI::App* chosen = chosen_of(commands);
  std::vector<std::string> extras =
      chosen ? chosen->remaining() : std::vector<std::string>();
  // "--", which ends the options, is kept among them.
  extras.erase(std::remove(extras.begin(), extras.end(), "--"), extras.end());
  if (!extras.empty()) {
    rigtool::report_usage_fault(extra_fault(extras.front()),
                                chosen->get_name());
    return rigtool::kExitUsage;
  }
  for (const Command& command : commands) {
    if (command.subcommand->parsed()) return command.run();
  }
  return rigtool::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  host::setup_standard_streams();
  // The program's own code throws nothing; what the libraries may throw
  // (memory exhausted) ends the run with a message rather than an abort.
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    rigtool::report_fault(error.what());
    return rigtool::kExitFailed;
  }
}
