#include "rigtool/set_command.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "report/record_layout.h"
#include "report/record_table.h"
#include "report/setup_buffer.h"
#include "report/setup_encoder.h"
#include "report/setup_fields.h"
#include "rigtool/argument_fault.h"
#include "rigtool/file_change.h"
#include "rigtool/output.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"

namespace rigtool {

namespace {

// "fuel 35.75 -> 40, rf_pressure 32 -> 33": each change that changed a
// value, in order.
std::string changes_text(const std::vector<report::AppliedChange>& applied) {
  std::string text;
  for (const report::AppliedChange& change : applied) {
    if (!change.changed()) continue;
    text += (text.empty() ? "" : ", ") + change.field->key + " " +
            report::value_text(change.before) + " -> " +
            report::value_text(change.after);
  }
  return text;
}

// Makes the changes to one setup; prints its line on `out` or reports why
// it was not set. True when it was set or is unchanged (or would be).
bool set_one(const SetupLocation& setup, const SetOptions& options,
             pathlib::WriteRun& run, Output& out) {
  const std::string refused = ": not set";
  // An entry of TRACK/ALL may be no setup file: said as a single
  // reference says it.
  const std::optional<host::Status> st = host::status(setup.dos_path);
  if (st && !(st->mode & host::kModeRegular)) {
    report_fault(fault_text(not_a_file(*st, setup.path)) + refused);
    return false;
  }
  // The whole file: bytes beyond those the record reads are kept too.
  host::Error unread;
  const std::optional<std::string> bytes =
      pathlib::read_whole_file(run.disk(), setup.dos_path, &unread);
  if (!bytes) {
    report_fault(setup.path + " cannot be read (" + error_text(unread.number) +
                 ")" + refused);
    return false;
  }
  const report::SimKind sim =
      report::detect_sim(report::setup_buffer_of(*bytes));
  const report::EncodedSetup encoded =
      report::encode_changes(*bytes, sim, options.changes);
  if (!encoded.faults.empty()) {
    for (const report::ChangeFault& fault : encoded.faults) {
      report_fault(setup.path + ": " + fault.message + refused);
    }
    return false;
  }
  const bool terminal = out.to_terminal();
  if (encoded.bytes == *bytes) {
    out.stream() << shown(setup.path, terminal) << ": unchanged\n";
    return true;
  }

  pathlib::Result result = run.replace_keeping_backup(
      pathlib::Source::of_bytes(encoded.bytes), setup.dos_path, setup.dos_path);
  report_leftovers(result);
  // The backup is beside the setup: its name tells it.
  const std::string backup = backup_name(
      result.backup.empty() ? pathlib::backup_path(setup.dos_path, run.disk())
                            : result.backup);
  if (result.outcome == pathlib::Outcome::kDone) {
    out.stream() << (options.dry_run ? "would set " : "")
                 << shown(setup.path, terminal) << ": "
                 << shown(changes_text(encoded.applied), terminal)
                 << " (old one kept as " << shown(backup, terminal)
                 << shown(older_backup_text(result, backup), terminal) << ")\n";
    return true;
  }
  report_outcome(result, {"", setup.path, backup, "not set", "the new setup"});
  return false;
}

// The help's list of the keys set takes, simulation by simulation: the
// stored fields of each record table, in order, wrapped to the help's
// width under "Keys of <name> setups (<key>):", the key being the sim of
// export's records (the bash completion reads it).
std::string keys_help() {
  constexpr std::size_t kWidth = 72;
  std::string text;
  for (const report::SimDescriptor* sim : report::simulations()) {
    text +=
        std::string("\n\nKeys of ") + sim->name + " setups (" + sim->key + "):";
    std::size_t line = kWidth;
    for (const report::StoredField& field : sim->fields) {
      if (line + 1 + field.key.size() > kWidth) {
        text += "\n ";
        line = 1;
      }
      text += " " + std::string(field.key);
      line += 1 + field.key.size();
    }
  }
  return text;
}

}  // namespace

std::optional<report::FieldChange> parse_change(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals + 1 == text.size()) {
    return std::nullopt;
  }
  report::FieldChange change;
  std::size_t key_end = equals;
  if (equals > 0 && (text[equals - 1] == '+' || text[equals - 1] == '-')) {
    change.op = text[equals - 1] == '+' ? report::FieldChange::Op::kAdd
                                        : report::FieldChange::Op::kSubtract;
    --key_end;
  }
  if (key_end == 0) return std::nullopt;
  change.key = text.substr(0, key_end);
  change.value = text.substr(equals + 1);
  return change;
}

int set_values(const SetOptions& options, pathlib::Disk& disk) {
  Output out;
  if (!out.open("")) return kExitFailed;
  pathlib::WriteRun run(options.dry_run, disk);
  int status = kExitOk;
  const Fault fault =
      visit_setups(options.reference, true, [&](const SetupLocation& setup) {
        // An interrupt stops the run between two setups.
        if (pathlib::WriteRun::interrupted()) return;
        if (!set_one(setup, options, run, out)) status = kExitFailed;
      });
  if (fault) {
    report_fault(fault);
    status = kExitFailed;
  }
  return end_run(run, out, status);
}

Command add_set_command(CLI::App& app) {
  auto options = std::make_shared<SetOptions>();
  auto typed = std::make_shared<std::vector<host::Argument>>();
  CLI::App* sub = app.add_subcommand(
      "set", "Write new values into a setup, or into every setup of a track");
  sub->add_flag("--dry-run", options->dry_run,
                "Print what would be done, and touch nothing");
  add_argument(*sub, "REF", options->reference,
               "The setup to change: a setup reference, or TRACK/ALL");
  add_arguments(*sub, "KEY=VALUE", *typed,
                "KEY=VALUE, KEY+=DELTA or KEY-=DELTA: a value set, or a "
                "delta added or taken away");
  // A change that is no KEY=VALUE is refused before any setup is read.
  sub->callback([options, typed] {
    options->changes.clear();
    for (const host::Argument& argument : *typed) {
      // As text: a key or a value of no field is quoted in a message.
      std::optional<report::FieldChange> change =
          parse_change(quoted(argument));
      if (!change) {
        throw ArgumentFault(quoted(argument) +
                            ": a change is KEY=VALUE, KEY+=DELTA or "
                            "KEY-=DELTA");
      }
      options->changes.push_back(*change);
    }
  });
  sub->footer(
      reference_footer(
          true,
          "A value is a decimal number exact at its field's scale "
          "(fuel=35.75), "
          "a compound also its name (rf_compound=hard). The old file is kept "
          "as "
          "NAME.BAK, which rigtool restore swaps back. Exit status: 0 done, 1 "
          "some setup could not be found, read or set, 2 a usage error.") +
      keys_help());
  return {sub, [options] { return set_values(*options); }};
}

}  // namespace rigtool
