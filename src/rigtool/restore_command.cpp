#include "rigtool/restore_command.h"

#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "pathlib/safe_replace.h"
#include "rigtool/file_change.h"
#include "rigtool/output.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"

namespace rigtool {

int restore_setup(const RestoreOptions& options) {
  if (names_every_setup(options.reference)) {
    report_fault(utf8_text(slashed(options.reference)) +
                 " names several setups: restore takes one");
    std::cerr << "Try 'rigtool restore --help' for more information.\n";
    return kExitUsage;
  }
  Output out;
  if (!out.open("")) return kExitFailed;
  int status = kExitOk;
  std::string fault =
      visit_setups(options.reference, false, [&](const SetupLocation& setup) {
        pathlib::Result result =
            pathlib::swap_with_backup(setup.dos_path, options.dry_run);
        const std::string backup = backup_name(result.backup);
        if (result.outcome == pathlib::Outcome::kDone) {
          const bool terminal = out.to_terminal();
          out.stream() << (options.dry_run ? "would swap " : "swapped ")
                       << shown(setup.path, terminal) << " with "
                       << shown(backup, terminal) << '\n';
          return;
        }
        report_outcome(result, {"", setup.path, backup, "not restored"});
        status = kExitFailed;
      });
  if (!fault.empty()) {
    report_fault(utf8_text(fault));
    status = kExitFailed;
  }
  if (!out.commit()) status = kExitFailed;
  return status;
}

Command add_restore_command(CLI::App& app) {
  auto options = std::make_shared<RestoreOptions>();
  CLI::App* sub = app.add_subcommand(
      "restore",
      "Swap a setup with its backup NAME.BAK, undoing the last copy --force");
  sub->add_flag("--dry-run", options->dry_run,
                "Print what would be done, and touch nothing");
  sub->add_option("REF", options->reference,
                  "The setup to restore: a setup reference")
      ->required()
      ->type_name("");
  // One setup only: TRACK/ALL, which rigtool's own help offers, is no
  // reference here.
  sub->footer(
      "A setup reference is a path to a setup file (\".STG\" may be left "
      "out),\nor TRACK/SETUP, TRACK being a track's first letters. Exit "
      "status: 0 done,\n1 the setup or its backup could not be swapped, 2 "
      "a usage error.");
  return {sub, [options] { return restore_setup(*options); }};
}

}  // namespace rigtool
