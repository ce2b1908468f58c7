/*
 * Runs the reference lookup over a small tree of real files and folders. resolve() turns a call of
 * visit_setups into a list of strings, either the visited setups or one fault text, and the larger
 * tests are tables fed through it or through the functions directly. The paths are relative, so
 * the tests depend on the current folder being the test's own. Some tests add files of their own,
 * such as a plain file in TRACKS, before they ask.
 */
#include "rigtool/setup_reference.h"

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "gtest/gtest.h"
#include "strings/string_utils.h"
#include "testing/test_folder.h"

namespace rigtool {
namespace {

// A tree stored in lower case, as a Linux user may copy it:
//   tracks/michigan/   MICHIGAN.TXT, ace.stg, Race.STG, notes.txt, X.STG/
//   tracks/atlanta/    (no setups)
//   own.stg, loose, downloads/fast.stg, sub.stg/ in the current folder
class SetupReference : public InTestFolder {
 protected:
  // The base set-up runs first because all the paths below are relative to the folder it provides.
  void SetUp() override {
    InTestFolder::SetUp();
    write_file("tracks/michigan/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
    write_file("tracks/michigan/ace.stg", "a");
    write_file("tracks/michigan/Race.STG", "r");
    write_file("tracks/michigan/notes.txt", "n");
    // A folder named like a setup: a single reference to it must give a fault, while ALL still
    // lists it because ALL goes by the name.
    std::filesystem::create_directories("tracks/michigan/X.STG");
    std::filesystem::create_directories("tracks/atlanta");
    write_file("own.stg", "o");
    write_file("loose", "l");
    write_file("downloads/fast.stg", "f");
    std::filesystem::create_directories("sub.stg");
  }

  // What `reference` resolves to: each setup visited as
  // "path|track|setup", or the fault.
  static std::vector<std::string> resolve(const std::string& reference,
                                          bool allow_all = true) {
    std::vector<std::string> seen;
    const Fault fault =
        visit_setups(reference, allow_all, [&](const SetupLocation& setup) {
          seen.push_back(setup.path + "|" + setup.track + "|" + setup.setup);
        });
    if (fault) {
      // A fault promises that no setup was visited, and this checks it for each reference that
      // fails.
      EXPECT_TRUE(seen.empty()) << reference;
      return {"fault: " + fault_text(fault)};
    }
    return seen;
  }
};

// Each reference is resolved with ALL allowed. The expected path shows the stored spelling, while
// the track and setup names come in upper case. A path that passes through another folder, such as
// atlanta\..\michigan, keeps its shown form but still belongs to MICHIGAN.
TEST_F(SetupReference, PathsTrackSetupsAndFaults) {
  struct Case {
    std::string reference;  // with backslashes, as the program gets it
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // A path names a file as given or with .STG added, spelled as stored.
      {"own", {"own.stg||OWN"}},
      {"OWN.STG", {"own.stg||OWN"}},
      {"loose", {"loose||LOOSE"}},
      {"Downloads\\FAST", {"downloads/fast.stg||FAST"}},
      {".\\own", {"./own.stg||OWN"}},
      {"tracks\\MICHIGAN\\ace.stg", {"tracks/michigan/ace.stg|MICHIGAN|ACE"}},
      {".\\tracks\\atlanta\\..\\michigan\\ace",
       {"./tracks/atlanta/../michigan/ace.stg|MICHIGAN|ACE"}},
      // TRACK/SETUP: the track by its first letters, .STG added if missing.
      {"mi\\ace", {"tracks/michigan/ace.stg|MICHIGAN|ACE"}},
      {"MICH\\race.stg", {"tracks/michigan/Race.STG|MICHIGAN|RACE"}},
      {"at\\all", {}},
      // Faults name what was looked for.
      {"mi\\missing",
       {"fault: mi/missing: no setup tracks/michigan/missing.STG"}},
      {"mi\\x", {"fault: mi/x: tracks/michigan/X.STG is a directory"}},
      {"zz\\ace", {"fault: zz/ace: no track under TRACKS begins with ZZ"}},
      {"nothing", {"fault: nothing: no file nothing or nothing.STG"}},
      {"sub", {"fault: sub: sub.STG is a directory"}},
      {"a\\b\\c", {"fault: a/b/c: no file a/b/c or a/b/c.STG"}},
      {"", {"fault: an empty reference names no setup"}},
      // Without ALL allowed, ALL is a setup's name.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve(c.reference), c.expected) << c.reference;
  }
  // The same reference with ALL refused is an ordinary setup name, so it gets .STG added and is
  // looked for in the track.
  EXPECT_EQ(resolve("mi\\all", false),
            std::vector<std::string>{
                "fault: mi/all: no setup tracks/michigan/all.STG"});
}

// A fault is a value: its kind, the reference as shown and what was looked
// for, which fault_text alone puts into words.
TEST_F(SetupReference, AFaultIsItsKindAndWhatWasLookedFor) {
  // Stands in TRACKS as the first entry beginning with PL, so the track is found by name and then
  // fails as a folder.
  write_file("tracks/plain", "a plain file is no track");
  using Kind = Fault::Kind;
  struct Case {
    std::string reference;
    Kind kind;
    const char* shown;
    const char* looked_for;
    const char* found;
  };
  // looked_for holds both candidates when .STG could be added, as for `nothing`, and only one when
  // it was typed, as for a\b\c.stg. `found` is filled only for kNoTrackFolder.
  const Case cases[] = {
      {"mi\\ace", Kind::kNone, "", "", ""},
      {"", Kind::kEmpty, "", "", ""},
      {"nothing", Kind::kNoFile, "nothing", "nothing or nothing.STG", ""},
      {"a\\b\\c.stg", Kind::kNoFile, "a/b/c.stg", "a/b/c.stg", ""},
      {"sub", Kind::kDirectory, "sub", "sub.STG", ""},
      {"zz\\ace", Kind::kNoTrack, "zz/ace", "ZZ", ""},
      {"pl\\ace", Kind::kNoTrackFolder, "pl/ace", "PL", "tracks/plain"},
      {"mi\\gone", Kind::kNoSetup, "mi/gone", "tracks/michigan/gone.STG", ""},
      {"mi\\x", Kind::kDirectory, "mi/x", "tracks/michigan/X.STG", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const Fault fault =
        visit_setups(c.reference, true, [](const SetupLocation&) {});
    EXPECT_EQ(fault.kind, c.kind);
    // A fault tests as true for each kind but kNone, which is what lets callers write `if
    // (fault)`.
    EXPECT_EQ(static_cast<bool>(fault), c.kind != Kind::kNone);
    EXPECT_EQ(fault.reference, c.shown);
    EXPECT_EQ(fault.looked_for, c.looked_for);
    EXPECT_EQ(fault.found, c.found);
  }
  // The same fault for a track named on its own, shown as the caller says.
  const Fault track = no_track_fault("pl", "pl");
  EXPECT_EQ(track.kind, Kind::kNoTrackFolder);
  EXPECT_EQ(fault_text(track),
            "pl: tracks/plain, the first entry of TRACKS that begins with PL, "
            "is no track folder");
  // With an empty reference the text begins with the reason itself, without a name and a colon
  // before it.
  EXPECT_EQ(fault_text(no_track_fault("", "zz")),
            "no track under TRACKS begins with ZZ");
}

TEST_F(SetupReference, TheFormThatNamesEverySetup) {
  write_file("tracks/michigan/all/x", "a folder ALL beside the setups");
  write_file("kept/all.stg", "a setup named ALL kept outside the tree");
  // `mi\all` counts although michigan has a folder ALL, because the path form looks from the
  // current folder, where there is no `mi`. `tracks\michigan\all` has one part too many, and
  // `mi\all.stg` names a setup that is not the bare word ALL.
  const struct {
    const char* reference;
    bool every;
  } cases[] = {
      {"mi\\all", true},    {"MI\\All", true},
      {"zz\\ALL", true},    {"tracks\\michigan\\all", false},
      {"mi\\ace", false},   {"all", false},
      {"kept\\all", false}, {"mi\\all.stg", false},
      {"\\all", false},     {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names_every_setup(c.reference), c.every) << c.reference;
  }
}

TEST_F(SetupReference, AllTakesEveryEntryEndingInStgInDirectoryOrder) {
  // Built by reading the same folder and left unsorted, since the order promised is the one the
  // host's directory gives.
  std::vector<std::string> expected;
  for (const auto& entry :
       std::filesystem::directory_iterator("tracks/michigan")) {
    std::string name = entry.path().filename().string();
    std::string upper = strings::upper_case(name);
    // The length is tested first, because size() - 4 would wrap around for a shorter name.
    if (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".STG") == 0) {
      expected.push_back("tracks/michigan/" + name + "|MICHIGAN|" +
                         upper.substr(0, upper.size() - 4));
    }
  }
  // Makes sure the list is not empty or short, which would let the comparison below prove little.
  ASSERT_EQ(expected.size(), 3u);  // ace.stg, Race.STG and the folder X.STG
  // One letter is enough for the track, as no other folder in TRACKS begins with M.
  EXPECT_EQ(resolve("M\\ALL"), expected);
}

#ifndef _WIN32
// A FIFO has a status but is no regular file, so both the path form and the track form must refuse
// it from the status alone; opening one for reading can wait for a writer.
TEST_F(SetupReference, AFifoIsNoSetup) {
  ASSERT_EQ(mkfifo("pipe.stg", 0644), 0);
  ASSERT_EQ(mkfifo("tracks/michigan/PIPE.STG", 0644), 0);
  // The path form shows the candidate it tried, so the added ending reads .STG although the entry
  // is stored as pipe.stg.
  EXPECT_EQ(resolve("pipe"),
            std::vector<std::string>{"fault: pipe: pipe.STG is not a "
                                     "regular file (a FIFO or a device)"});
  EXPECT_EQ(resolve("mi\\pipe"),
            std::vector<std::string>{
                "fault: mi/pipe: tracks/michigan/PIPE.STG is not a regular "
                "file (a FIFO or a device)"});
}
#endif

TEST_F(SetupReference, FindTrackGivesTheFolderAsStored) {
  std::optional<TrackLocation> track = find_track("mic");
  ASSERT_TRUE(track);
  EXPECT_EQ(track->track.name, "MICHIGAN");
  EXPECT_EQ(track->track.folder, "michigan");
  EXPECT_EQ(track->track.tracks, "tracks");
  // The host layer's path keeps TRACKS in upper case with the folder as stored, while the shown
  // path takes the stored spelling of both.
  EXPECT_EQ(track->dos_path, "TRACKS\\michigan");
  EXPECT_EQ(track->path, "tracks/michigan");
  write_file("tracks/plain", "a plain file is no track");
  // Added after the first lookup, so the only entry beginning with PL is a plain file, which is no
  // track.
  EXPECT_FALSE(find_track("pl"));
  EXPECT_FALSE(find_track("zz"));
  // "." is a folder and would exist under TRACKS, but it must not pass for a track.
  EXPECT_FALSE(find_track("."));
}

}  // namespace
}  // namespace rigtool
