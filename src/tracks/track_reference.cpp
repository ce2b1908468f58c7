/*
 * Cuts references and destinations apart by the position of a backslash, without changing case or
 * checking the names.
 */
#include "tracks/track_reference.h"

namespace tracks {

std::optional<TrackAndName> split_setup_reference(
    const std::string& reference) {
  const std::size_t split = reference.find('\\');
  // For "MI\" the split is 2 and the size 3, so the name would be empty.
  if (split == std::string::npos || split == 0 ||
      split + 1 == reference.size() ||
      reference.find('\\', split + 1) != std::string::npos) {
    return std::nullopt;
  }
  return TrackAndName{reference.substr(0, split), reference.substr(split + 1)};
}

std::size_t destination_name_start(const std::string& dest) {
  const std::size_t split = dest.find('\\');
  return split == std::string::npos ? std::string::npos : split + 1;
}

}  // namespace tracks
