#include "tracks/installation_paths.h"

namespace tracks {

const char kTracksFolder[] = "TRACKS";
const char kSetupExtension[] = ".STG";
const char kDescriptionExtension[] = ".TXT";

std::string track_folder(const std::string& track) {
  return std::string(kTracksFolder) + "\\" + track;
}

std::string setup_path(const std::string& track, const std::string& setup) {
  if (track.empty()) return setup;
  return track_folder(track) + "\\" + setup;
}

std::string description_path(const std::string& track) {
  return track_folder(track) + "\\" + track + kDescriptionExtension;
}

}  // namespace tracks
