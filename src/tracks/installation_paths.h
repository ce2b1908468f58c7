// Installation paths: the one place that builds the DOS path of every file
// and folder of a simulation's installation, relative to its root folder:
//
//   TRACKS\                     the tracks, one folder each
//   TRACKS\<track>\             a track's folder
//   TRACKS\<track>\<track>.TXT  its description file
//   TRACKS\<track>\<name>.STG   its saved setups
//
// Nothing here touches the disk; the texts go to the host layer as they are.
//
// The output shows names upper-cased, and the rules on them (whether a path
// holds ".STG", rigprint's rule in setup_names.h) are decided on the
// upper-cased texts. The host looks each component up taking the entry of
// exactly that spelling first, so a name passed down in the spelling it is
// stored under opens that very entry, also beside another one that differs
// from it only in case.
#ifndef RIGPRINT_TRACKS_INSTALLATION_PATHS_H_
#define RIGPRINT_TRACKS_INSTALLATION_PATHS_H_

#include <string>

namespace tracks {

// The folder that holds the tracks.
extern const char kTracksFolder[];

// The extension of a saved setup, with its dot.
extern const char kSetupExtension[];

// The extension of a track's description file, with its dot.
extern const char kDescriptionExtension[];

// A track: its name upper-cased, as the output shows it and comparisons
// take it, and its folder under TRACKS in the spelling the host stores it
// under, which opens that very folder, also beside another one whose name
// differs from it only in case. A text that names no entry stands for
// itself in both. `tracks` is TRACKS as stored ("tracks" where the host
// keeps it so), which a path spelled as stored begins with.
struct Track {
  std::string name;
  std::string folder;
  std::string tracks = kTracksFolder;
};

// "TRACKS\<track>": the folder of `track`. An empty `track` gives
// "TRACKS\", the folder of the tracks itself.
std::string track_folder(const std::string& track);

// "<tracks>\<folder>": the folder of `track` in the spelling it is stored
// under, TRACKS included.
std::string track_folder(const Track& track);

// "TRACKS\<track>\<setup>", or `setup` alone (the current folder) when
// `track` is empty. `setup` is taken as it stands, extension and all.
std::string setup_path(const std::string& track, const std::string& setup);

// The path that opens the setup `setup` of the track `track`, both as the
// output shows them (upper-cased; `track` empty for a setup named directly):
// setup_path(track, setup), with ".STG" appended unless that already holds
// ".STG" anywhere (case-sensitive). It is given in the spelling of `folder`,
// the track's folder as stored, and of `spelling`, the setup as typed or as
// stored (it may carry its extension): setup_path(folder, spelling), with
// ".STG" when that is missing, where that spells the same path without
// regard to case; otherwise setup_path(folder, setup) and ".STG" as needed.
std::string setup_file_path(const std::string& track, const std::string& folder,
                            const std::string& setup,
                            const std::string& spelling);

// setup_file_path(track.name, track.folder, setup, spelling) with TRACKS
// spelled as `track.tracks`, so that a path spelled as stored is stored so
// from its first component on and opens without a lookup.
std::string setup_file_path(const Track& track, const std::string& setup,
                            const std::string& spelling);

// "TRACKS\<track>\<track>.TXT": the description file of `track`.
std::string description_path(const std::string& track);

// "TRACKS\<folder>\<track>.TXT": the description file of the track whose
// folder is stored as `folder` and whose upper-cased name is `track`.
std::string description_path(const std::string& folder,
                             const std::string& track);

// "<tracks>\<folder>\<name>.TXT": the description file of `track`, its
// folders spelled as stored.
std::string description_path(const Track& track);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_INSTALLATION_PATHS_H_
