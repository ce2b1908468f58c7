/*
 * Builds paths as text alone, joining a tracks folder, a track's folder and a file name. The
 * overloads that take plain names start from the fixed TRACKS, those that take a Track from its
 * own spelling of it, and both forms of the setup path to open share one helper. That helper
 * compares upper-cased texts but gives back the stored or typed spelling where the two agree.
 */
#include "tracks/installation_paths.h"

#include "strings/string_utils.h"
#include "tracks/path_text.h"
#include "tracks/setup_names.h"

namespace tracks {

const char kTracksFolder[] = "TRACKS";
const char kSetupExtension[] = ".STG";
const char kDescriptionExtension[] = ".TXT";

namespace {

// "<tracks>\<track>\<setup>", or `setup` alone when `track` is empty.
std::string setup_path_in(const std::string& tracks, const std::string& track,
                          const std::string& setup) {
  if (track.empty()) return setup;
  return join_dos(join_dos(tracks, track), setup);
}

// setup_file_path with TRACKS spelled `tracks` in what it gives; the rules
// are decided on the path as the output shows it, with TRACKS itself.
std::string setup_file_path_in(const std::string& tracks,
                               const std::string& track,
                               const std::string& folder,
                               const std::string& setup,
                               const std::string& spelling) {
  std::string shown = setup_path(track, setup);
  const bool append = !holds_setup_extension(shown);
  if (append) shown += kSetupExtension;
  // For track MICHIGAN in folder "michigan", setup ACE and spelling "ace", this lacks only the
  // extension of TRACKS\MICHIGAN\ACE.STG, so the spelled path is given with ".STG" added; with
  // "ace.stg" it matches at once and the path is given unchanged.
  const std::string spelled_upper =
      strings::upper_case(setup_path(folder, spelling));
  std::string spelled = setup_path_in(tracks, folder, spelling);
  if (spelled_upper == shown) return spelled;
  if (append && spelled_upper + kSetupExtension == shown) {
    return spelled + kSetupExtension;
  }
  // Here the spelling names some other path, so it is dropped for `setup`, while the folders keep
  // the spelling they were given in.
  std::string path = setup_path_in(tracks, folder, setup);
  if (append) path += kSetupExtension;
  return path;
}

}  // namespace

std::string track_folder(const std::string& track) {
  return join_dos(kTracksFolder, track);
}

std::string track_folder(const Track& track) {
  return join_dos(track.tracks, track.folder);
}

std::string setup_path(const std::string& track, const std::string& setup) {
  return setup_path_in(kTracksFolder, track, setup);
}

std::string setup_file_path(const std::string& track, const std::string& folder,
                            const std::string& setup,
                            const std::string& spelling) {
  return setup_file_path_in(kTracksFolder, track, folder, setup, spelling);
}

std::string setup_file_path(const Track& track, const std::string& setup,
                            const std::string& spelling) {
  return setup_file_path_in(track.tracks, track.name, track.folder, setup,
                            spelling);
}

std::string description_path(const std::string& track) {
  return description_path(track, track);
}

std::string description_path(const std::string& folder,
                             const std::string& track) {
  return join_dos(track_folder(folder), track + kDescriptionExtension);
}

std::string description_path(const Track& track) {
  // The folders are spelled as stored but the file after the upper-cased name, as in
  // tracks\michigan\MICHIGAN.TXT.
  return join_dos(track_folder(track), track.name + kDescriptionExtension);
}

}  // namespace tracks
