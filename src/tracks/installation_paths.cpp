#include "tracks/installation_paths.h"

#include "strings/string_utils.h"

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

std::string setup_file_path(const std::string& track, const std::string& folder,
                            const std::string& setup,
                            const std::string& spelling) {
  std::string shown = setup_path(track, setup);
  const bool append = shown.find(kSetupExtension) == std::string::npos;
  if (append) shown += kSetupExtension;
  std::string spelled = setup_path(folder, spelling);
  const std::string spelled_upper = strings::upper_case(spelled);
  if (spelled_upper == shown) return spelled;
  if (append && spelled_upper + kSetupExtension == shown) {
    return spelled + kSetupExtension;
  }
  std::string path = setup_path(folder, setup);
  if (append) path += kSetupExtension;
  return path;
}

std::string description_path(const std::string& track) {
  return description_path(track, track);
}

std::string description_path(const std::string& folder,
                             const std::string& track) {
  return track_folder(folder) + "\\" + track + kDescriptionExtension;
}

}  // namespace tracks
