#include "tracks/installation_paths.h"

#include <gtest/gtest.h>

namespace tracks {
namespace {

TEST(InstallationPaths, BuildsEveryPathBelowTheRoot) {
  EXPECT_EQ(track_folder("MICHIGAN"), "TRACKS\\MICHIGAN");
  EXPECT_EQ(track_folder(""), "TRACKS\\");
  EXPECT_EQ(setup_path("MICHIGAN", "ACE.STG"), "TRACKS\\MICHIGAN\\ACE.STG");
  EXPECT_EQ(setup_path("", "ACE.STG"), "ACE.STG");
  EXPECT_EQ(description_path("MICHIGAN"), "TRACKS\\MICHIGAN\\MICHIGAN.TXT");
}

}  // namespace
}  // namespace tracks
