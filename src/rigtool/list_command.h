// rigtool list [--format text|json|csv] [TRACK]
//
// Without TRACK: every track folder of TRACKS, in directory order, with its
// long name (empty when it has none) and the number of its setups (regular
// files whose names end in ".STG"). With TRACK, a prefix as in a setup
// reference: every setup of the track with its simulation, told from its bytes
// as the report tells it, its size in bytes, its modification time (ISO 8601,
// UTC), whether it is read-only, and its path. Text is an aligned table on
// standard output.
#ifndef RIGPRINT_RIGTOOL_LIST_COMMAND_H_
#define RIGPRINT_RIGTOOL_LIST_COMMAND_H_

#include "rigtool/command.h"

namespace rigtool {

Command add_list_command(CLI::App& app);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_LIST_COMMAND_H_
