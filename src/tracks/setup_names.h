// Setup names: which entries of a track's folder each program takes for
// saved setups, and the name it shows for one. The two programs differ on
// purpose, and each rule below names whose it is:
//
//   rigprint keeps what the DOS program did, to the byte: a name counts as
//   a setup's when, upper-cased, it holds ".STG" anywhere. So OLD.STG.BAK
//   is listed, and its ALL cuts the last four characters, taking them for
//   ".STG", and opens OLD.STG for it.
//   rigtool takes a setup's file by its extension: the name ends in ".STG"
//   in any case, so that a backup OLD.STG.BAK is no setup.
//
// Nothing here touches the disk.
#ifndef RIGPRINT_TRACKS_SETUP_NAMES_H_
#define RIGPRINT_TRACKS_SETUP_NAMES_H_

#include <string>

namespace tracks {

// Whose rule tells a setup's file by its name.
enum class SetupRule {
  kRigprint,  // the upper-cased name holds ".STG" anywhere (DOS)
  kRigtool,   // the name ends in ".STG", in any case
};

// True when the entry `entry` of a track's folder, a name as stored, is a
// setup's file by `rule`.
bool is_setup_entry(SetupRule rule, const std::string& entry);

// The name the output shows for the setup whose file is the entry `entry`,
// upper-cased: by kRigprint without its last four characters, whatever they
// are (OLD.STG.BAK gives OLD.STG), for an entry that is a setup's by that
// rule; by kRigtool without its ".STG" where it ends so (any case), else
// whole (a file named by its path, "loose", gives LOOSE).
std::string setup_name(SetupRule rule, const std::string& entry);

// rigprint: true when `upper`, an upper-cased name or path, holds ".STG"
// anywhere (case-sensitive). The DOS program's one test: for an entry of a
// track (is_setup_entry), and for a setup's path, which gets no further
// ".STG" when it holds one in any of its names (installation_paths.h).
bool holds_setup_extension(const std::string& upper);

// rigtool: true when `name` ends in ".STG", in any case.
bool has_setup_extension(const std::string& name);

// rigtool: `name` with ".STG" added when it does not end so (any case).
std::string with_setup_extension(const std::string& name);

// rigtool: `name` without its ".STG" (any case) where it ends so, else as
// it is; not upper-cased.
std::string without_setup_extension(const std::string& name);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_SETUP_NAMES_H_
