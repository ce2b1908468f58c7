// rigtool diff [--all] [--format text|json] [--color auto|always|never]
//              REF_A REF_B
//
// Compares two setups, each named by a setup reference (setup_reference.h;
// TRACK/ALL is refused as a usage error), field by field and exactly
// (setup_comparison.h). Text (comparison_text.h) lists the fields that
// differ, every field with --all, coloured as --color says; JSON
// (comparison_json.h) is one object for scripts.
//
// The exit status is the one diff and cmp have, unlike the other
// subcommands': 0 the two setups are equal in every field, 1 they differ,
// 2 trouble: a reference that resolves to nothing or to no readable setup,
// a usage error, a write error on standard output; the fault is reported
// on standard error.
#ifndef RIGPRINT_RIGTOOL_DIFF_COMMAND_H_
#define RIGPRINT_RIGTOOL_DIFF_COMMAND_H_

#include "rigtool/command.h"

namespace rigtool {

constexpr int kDiffEqual = 0;
constexpr int kDiffDiffer = 1;
constexpr int kDiffTrouble = 2;

Command add_diff_command(CLI::App& app);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_DIFF_COMMAND_H_
