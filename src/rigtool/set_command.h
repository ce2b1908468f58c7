// rigtool set [--dry-run] REF KEY=VALUE...
//
// Writes new values into the setup REF names (a setup reference; TRACK/ALL
// for every setup of a track) and changes no other byte of it. Each change
// is KEY=VALUE, KEY+=DELTA or KEY-=DELTA, made through the setup encoder
// (report/setup_encoder.h), which checks every change of a setup before
// any of it is written: a value exact at its field's scale and within its
// stored integer, a compound by name or number; a derived key, an unknown
// key, a key of the other simulation and a value that would make the file
// read as the other simulation are refused. A change that is no KEY=VALUE
// at all is a usage error.
//
// A setup is written through the write path (pathlib/write_path.h), its old
// file kept as NAME.BAK beside it (the line names an older backup it
// replaces, with its time), so that `rigtool restore` undoes the set. A
// setup whose values all are as given is "unchanged" and is not written.
// --dry-run prints what would be done and touches nothing, and ends with
// the status the real run would have. An interrupt (Ctrl-C, SIGTERM,
// SIGHUP) ends the run after the setup in hand, by that signal.
//
// Each setup is one line on standard output,
//   TRACKS/MICHIGAN/ACE.STG: fuel 35.75 -> 40 (old one kept as ACE.BAK)
// or "...: unchanged"; a setup refused or not written is reported on
// standard error, and the others go on. Exit status: 0 all set or
// unchanged, 1 any refused or not written, 2 a usage error.
#ifndef RIGPRINT_RIGTOOL_SET_COMMAND_H_
#define RIGPRINT_RIGTOOL_SET_COMMAND_H_

#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "pathlib/disk.h"
#include "report/setup_encoder.h"
#include "rigtool/command.h"

namespace rigtool {

struct SetOptions {
  host::Argument reference;                  // REF
  std::vector<report::FieldChange> changes;  // KEY=VALUE..., in order
  bool dry_run = false;
};

Command add_set_command(CLI::App& app);

// The change `text` states: KEY=VALUE, KEY+=DELTA or KEY-=DELTA, the key
// and the value each not empty (the value is not checked here); empty
// when it states none.
std::optional<report::FieldChange> parse_change(const std::string& text);

// The work of the subcommand, for add_set_command and for tests that run it
// in-process on a disk of their own: the exit status.
int set_values(const SetOptions& options,
               pathlib::Disk& disk = pathlib::host_disk());

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SET_COMMAND_H_
