/*
 * Registers the restore subcommand and carries it out, one setup per run. Parsing fills a
 * RestoreOptions, and the returned command hands it to restore_setup, which resolves the reference
 * and passes the setup found to a single local step. That step performs the restore through a
 * WriteRun, prints or reports the outcome, and can only turn the shared exit status from done to
 * failed.
 */
#include "rigtool/restore_command.h"

#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "rigtool/file_change.h"
#include "rigtool/output.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"
#include "tracks/entry_lookup.h"

namespace rigtool {

int restore_setup(const RestoreOptions& options, pathlib::Disk& disk) {
  Output out;
  if (!out.open("")) return kExitFailed;
  pathlib::WriteRun run(options.dry_run, disk);
  int status = kExitOk;
  // Shared by the normal visit and the missing-setup case below, so both word their results and
  // set the status alike.
  const auto restore = [&](const SetupLocation& setup) {
    pathlib::Result result = run.restore(setup.dos_path);
    report_leftovers(result);
    const std::string backup = backup_name(result.backup);
    const bool terminal = out.to_terminal();
    if (result.outcome == pathlib::Outcome::kDone && result.brought_back) {
      out.stream() << (options.dry_run ? "would bring back " : "brought back ")
                   << shown(tracks::shown_as_stored(setup.dos_path), terminal)
                   << " from " << shown(backup, terminal) << '\n';
      return;
    }
    if (result.outcome == pathlib::Outcome::kDone) {
      out.stream() << (options.dry_run ? "would swap " : "swapped ")
                   << shown(setup.path, terminal) << " with "
                   << shown(backup, terminal) << '\n';
      return;
    }
    report_outcome(result, {"", setup.path, backup, "not restored"});
    status = kExitFailed;
  };
  const Fault fault = visit_setups(options.reference, false, restore);
  if (fault) {
    // A setup that is gone while its backup is there is brought back.
    std::optional<SetupLocation> missing = missing_setup(options.reference.dos);
    // Both conditions must hold, else the first fault stands. With A.STG gone and A.BAK present,
    // that fault is dropped unreported and the exit status depends on the restore alone.
    if (missing &&
        host::status(pathlib::backup_path(missing->dos_path)).has_value()) {
      restore(*missing);
    } else {
      report_fault(fault);
      status = kExitFailed;
    }
  }
  return end_run(run, out, status);
}

Command add_restore_command(CLI::App& app) {
  // Shared ownership, because both lambdas use the options after this function has returned.
  auto options = std::make_shared<RestoreOptions>();
  CLI::App* sub = app.add_subcommand(
      "restore",
      "Swap a setup with its backup NAME.BAK, undoing the last copy --force "
      "or set");
  sub->add_flag("--dry-run", options->dry_run,
                "Print what would be done, and touch nothing");
  add_argument(*sub, "REF", options->reference,
               "The setup to restore: a setup reference");
  // One setup only: TRACK/ALL, which rigtool's own help offers, is no
  // reference here.
  sub->callback([options] {
    // CLI11 calls this while parsing, once REF has been filled in.
    refuse_every_setup(options->reference, "restore takes one");
  });
  sub->footer(reference_footer(
      false,
      "Exit status: 0 done, 1 the setup or its backup could not be swapped, "
      "2 a usage error."));
  return {sub, [options] { return restore_setup(*options); }};
}

}  // namespace rigtool
