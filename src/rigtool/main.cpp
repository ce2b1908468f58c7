// rigtool: the setups of a NASCAR or IndyCar installation as data. Each
// subcommand is registered below, one line each (command.h says how one is
// written). Run from the simulation's root folder, like rigprint.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "rigtool/command.h"
#include "rigtool/copy_command.h"
#include "rigtool/diff_command.h"
#include "rigtool/export_command.h"
#include "rigtool/list_command.h"
#include "rigtool/restore_command.h"

namespace {

using rigtool::Command;

// The one line that names a command-line fault: CLI11's own messages are
// reworded where they would not name it plainly.
std::string usage_fault(const CLI::ParseError& error, bool at_top) {
  std::string text = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    // "The following argument(s) was/were not expected: A B"
    std::string extras = text.substr(text.find(": ") + 2);
    // Arguments arrive with '/' turned into '\\': name them as typed.
    std::string first = rigtool::slashed(extras.substr(0, extras.find(' ')));
    if (first.size() > 1 && first[0] == '-') return "unknown option " + first;
    if (at_top) return "unknown subcommand " + first;
    return "unexpected argument " + first;
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    if (text.rfind("A subcommand", 0) == 0) return "no subcommand given";
    if (text.rfind("REF ", 0) == 0) return "no setup reference given (REF)";
    const std::string suffix = " is required";
    if (text.size() > suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return "missing " + text.substr(0, text.size() - suffix.size());
    }
  }
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(text[0]));
  return text;
}

// Parses the command line and runs the subcommand it chose; the exit
// status.
int run(int argc, char** argv) {
  CLI::App app(
      "rigtool - the car setups of a NASCAR or IndyCar installation as data.\n"
      "Run it from the simulation's root folder, the one that holds TRACKS.",
      "rigtool");
  app.set_version_flag("--version", std::string("rigtool ") + RIGPRINT_VERSION,
                       "Print the version and exit");
  app.require_subcommand(1);
  app.footer(
      "A setup reference is a path to a setup file (\".STG\" may be left "
      "out),\nor TRACK/SETUP, TRACK being a track's first letters; "
      "TRACK/ALL names\nevery setup of the track. Exit status: 0 done, 1 "
      "some setup could not\nbe found or read or the output not written, "
      "2 a usage error.");

  const std::vector<Command> commands = {
      rigtool::add_list_command(app),    rigtool::add_export_command(app),
      rigtool::add_diff_command(app),    rigtool::add_copy_command(app),
      rigtool::add_restore_command(app),
  };

  std::vector<std::string> args = host::arguments(argc, argv);
  // Only rigtool's own options come before the subcommand, and the first
  // other argument must name one: CLI11 would report either as a missing
  // subcommand.
  for (const std::string& arg : args) {
    std::string fault;
    if (!arg.empty() && arg[0] == '-') {
      if (app.get_option_no_throw(arg.substr(0, arg.find('='))) != nullptr) {
        continue;
      }
      fault = "unknown option " + rigtool::slashed(arg);
    } else if (std::none_of(commands.begin(), commands.end(),
                            [&](const Command& command) {
                              return command.subcommand->check_name(arg);
                            })) {
      fault = "unknown subcommand " + rigtool::slashed(arg);
    }
    if (!fault.empty()) {
      std::cerr << "rigtool: " << fault << '\n'
                << "Try 'rigtool --help' for more information.\n";
      return rigtool::kExitUsage;
    }
    break;
  }
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // help, version
    const CLI::App* chosen = nullptr;
    for (const Command& command : commands) {
      if (command.subcommand->parsed()) chosen = command.subcommand;
    }
    std::string help = "rigtool";
    if (chosen) help += " " + chosen->get_name();
    std::cerr << "rigtool: " << usage_fault(error, chosen == nullptr) << '\n'
              << "Try '" << help << " --help' for more information.\n";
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
    std::cerr << "rigtool: " << error.what() << '\n';
    return rigtool::kExitFailed;
  }
}
