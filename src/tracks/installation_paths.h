// Installation paths: the one place that builds the DOS path of every file
// and folder of a simulation's installation, relative to its root folder:
//
//   TRACKS\                     the tracks, one folder each
//   TRACKS\<track>\             a track's folder
//   TRACKS\<track>\<track>.TXT  its description file
//   TRACKS\<track>\<name>.STG   its saved setups
//
// Nothing here touches the disk; the texts go to the host layer as they are.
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

// "TRACKS\<track>": the folder of `track`. An empty `track` gives
// "TRACKS\", the folder of the tracks itself.
std::string track_folder(const std::string& track);

// "TRACKS\<track>\<setup>", or `setup` alone (the current folder) when
// `track` is empty. `setup` is taken as it stands, extension and all.
std::string setup_path(const std::string& track, const std::string& setup);

// "TRACKS\<track>\<track>.TXT": the description file of `track`.
std::string description_path(const std::string& track);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_INSTALLATION_PATHS_H_
