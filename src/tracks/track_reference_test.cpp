/*
 * Pins down both ways of splitting, and above all where they differ: a second backslash rules out
 * a setup reference but is let through in a destination.
 */
#include "tracks/track_reference.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(TrackReference, ASetupReferenceHasOneBackslashWithANameOnBothSides) {
  struct Case {
    std::string reference;
    bool split;
    std::string track;
    std::string name;
  };
  const Case cases[] = {
      {"MI\\ACE", true, "MI", "ACE"},
      {"mi\\all", true, "mi", "all"},
      {"MI\\ACE.STG", true, "MI", "ACE.STG"},
      // Anything else is a path.
      {"ACE", false, "", ""},
      {"\\ACE", false, "", ""},
      {"MI\\", false, "", ""},
      {"TRACKS\\MI\\ACE", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto split = tracks::split_setup_reference(c.reference);
    ASSERT_EQ(split.has_value(), c.split);
    // Rows that are refused have no parts to compare; their empty track and name are only fillers.
    if (!split) continue;
    EXPECT_EQ(split->track, c.track);
    EXPECT_EQ(split->name, c.name);
  }
}

TEST(TrackReference, ADestinationsNameBeginsAfterItsFirstBackslash) {
  EXPECT_EQ(tracks::destination_name_start("MI"), std::string::npos);
  EXPECT_EQ(tracks::destination_name_start("MI\\FAST"), 3u);
  // A further backslash stays in the name, which is then no DOS name.
  EXPECT_EQ(tracks::destination_name_start("MI\\A\\B"), 3u);
  // An empty track is not refused here as it is in a setup reference: the backslash at 0 puts the
  // name at 1.
  EXPECT_EQ(tracks::destination_name_start("\\FAST"), 1u);
}

}  // namespace
