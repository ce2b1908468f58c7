/*
 * Checks how a typed text, a full name or a file path leads to a track, and how a track gets its
 * title from its description file. The tests build small TRACKS trees by relative path in the test
 * folder, call the lookup and compare the result with the spelling on disk. The title tests must
 * also steer time, because a long name once read may be kept: a file has to settle before it is
 * read, and a change must get a later stamp than the one before it. The clock offset used for this
 * is shared state that the TrackTitle fixture resets.
 */
#include "tracks/track_lookup.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "host/host.h"
#include "host/host_testing.h"
#include "strings/string_utils.h"
#include "testing/test_folder.h"

namespace tracks {
namespace {

class ResolveTrack : public InTestFolder {
 protected:
  // The upper-cased names below TRACKS in the order the host delivers them.
  static std::vector<std::string> entry_order() {
    std::vector<std::string> names;
    // The order of a directory_iterator is unspecified, so the names are not sorted here; sorting
    // would hide which entry really comes first. The iterator throws if TRACKS is missing, so a
    // test must create it before calling this.
    for (const auto& entry : std::filesystem::directory_iterator("TRACKS")) {
      names.push_back(strings::upper_case(entry.path().filename().string()));
    }
    return names;
  }
};

TEST_F(ResolveTrack, TakesTheFirstEntryThatBeginsWithTheText) {
  std::filesystem::create_directories("TRACKS/MICHIGAN");
  std::filesystem::create_directories("TRACKS/milwaukee");
  write_file("TRACKS/POCONO", "a plain file counts like a directory");

  // MICHIGAN and MILWAUKEE both begin with MI, and which comes first depends on the host, so the
  // expected answer is worked out at run time. Searching backwards from position 0 can match only
  // there, which makes rfind a test for a prefix.
  std::string first_mi;
  for (const std::string& name : entry_order()) {
    if (first_mi.empty() && name.rfind("MI", 0) == 0) first_mi = name;
  }
  ASSERT_FALSE(first_mi.empty());

  struct Case {
    const char* typed;
    std::string expected;
  };
  // A text that begins no entry comes back as it was typed: ZZ matches nothing, and MICHIGANX is
  // longer than the name it resembles.
  const Case cases[] = {
      {"MI", first_mi},           {"MIC", "MICHIGAN"}, {"MIL", "MILWAUKEE"},
      {"MICHIGAN", "MICHIGAN"},   {"PO", "POCONO"},    {"ZZ", "ZZ"},
      {"MICHIGANX", "MICHIGANX"}, {"ICH", "ICH"},  // must begin the name, not
                                                   // only occur in it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_track(c.typed), c.expected) << c.typed;
  }
}

TEST_F(ResolveTrack, GivesTheTextBackWithoutTracks) {
  // With no TRACKS folder there is nothing to search, so the typed text serves as both name and
  // folder.
  EXPECT_EQ(resolve_track("MI"), "MI");
  const Track track = find_track("MI");
  EXPECT_EQ(track.name, "MI");
  EXPECT_EQ(track.folder, "MI");
}

TEST_F(ResolveTrack, FindsTheFolderAsStored) {
  std::filesystem::create_directories("TRACKS/milwaukee");
  const Track track = find_track("MIL");
  // The name is upper-cased for display and comparison, while the folder keeps its spelling on
  // disk, which a case-sensitive host needs to open it.
  EXPECT_EQ(track.name, "MILWAUKEE");
  EXPECT_EQ(track.folder, "milwaukee");
  EXPECT_EQ(track.tracks, "TRACKS");

  // The old tree has to go first: where case is ignored, creating "tracks" beside it would just
  // reuse the folder spelled TRACKS. A text without a match reports TRACKS, even though the folder
  // on disk is now lower-case.
  std::filesystem::remove_all("TRACKS");
  std::filesystem::create_directories("tracks/milwaukee");
  EXPECT_EQ(find_track("MIL").tracks, "tracks");
  EXPECT_EQ(find_track("NONE").tracks, "TRACKS");
}

// A track named in full: the whole name, never a prefix; a plain file is no
// track.
TEST_F(ResolveTrack, TrackNamedTakesTheWholeName) {
  std::filesystem::create_directories("tracks/michigan");
  // A folder "mi" beside "michigan" shows that MI selects the entry of exactly that name and not a
  // longer one it begins.
  std::filesystem::create_directories("tracks/mi");
  write_file("tracks/pocono", "a plain file");
  struct Case {
    const char* text;
    const char* folder;  // nullptr: none
  };
  // The text must already be upper-cased: "michigan" finds nothing although a folder is spelled
  // just so, while MICHIGAN finds it.
  const Case cases[] = {
      {"MICHIGAN", "michigan"}, {"MI", "mi"},        {"MIC", nullptr},
      {"michigan", nullptr},    {"POCONO", nullptr}, {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Track> track = track_named(c.text);
    ASSERT_EQ(track.has_value(), c.folder != nullptr);
    if (track) {
      EXPECT_EQ(track->folder, c.folder);
    }
  }
#ifndef _WIN32
  // A name in code page 437 reads as its text.
  std::filesystem::create_directories("tracks/n\x8erburg");
  // Byte 8E is the letter Ä in code page 437, and C3 84 is the same letter in UTF-8. The lookup
  // matches the two, but the folder keeps its raw byte so that it still names the entry on disk.
  const std::optional<Track> track = track_named("N\xc3\x84RBURG");
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(track->folder, "n\x8erburg");
#endif
}

using TrackOf = InTestFolder;

// A file's track is told by its folder's identity, so every spelling of its
// path finds it.
TEST_F(TrackOf, EverySpellingOfAPathIntoATrackFindsIt) {
  write_file("tracks/michigan/ace.stg", "a");
  write_file("tracks/michigan/sub/ace.stg", "a folder below a track's");
  // Gives the path TRACKS\X\..\MICHIGAN a real folder to step into and out of again.
  std::filesystem::create_directories("tracks/x");
  write_file("tracks/ace.stg", "in TRACKS itself");
  write_file("ace.stg", "in the root");
#ifndef _WIN32
  std::filesystem::create_directory_symlink("tracks/michigan", "elsewhere");
#endif
  struct Case {
    std::string path;
    bool in_michigan;
  };
  // Only the folder directly holding the file decides. SUB\.. leads back to michigan and counts,
  // whereas a file in SUB itself does not; GONE.STG may be missing, but the folder NOPE may not.
  const Case cases[] = {
      {"TRACKS\\MICHIGAN\\ACE.STG", true},
      {"tracks\\michigan\\ace.stg", true},
      {".\\TRACKS\\MICHIGAN\\ACE.STG", true},
      {cur_ + "\\TRACKS\\MICHIGAN\\ACE.STG", true},
      {"TRACKS\\X\\..\\MICHIGAN\\ACE.STG", true},
      {"TRACKS\\MICHIGAN\\SUB\\..\\ACE.STG", true},
      {"TRACKS\\MICHIGAN\\GONE.STG", true},  // the file need not exist
#ifndef _WIN32
      {"elsewhere\\ace.stg", true},  // through a link
#endif
      {"TRACKS\\MICHIGAN\\SUB\\ACE.STG", false},
      {"TRACKS\\ACE.STG", false},
      {"ACE.STG", false},
      {"TRACKS\\NOPE\\ACE.STG", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<Track> track = track_of(c.path);
    ASSERT_EQ(track.has_value(), c.in_michigan);
    if (!track) continue;
    // Whatever the spelling of the path, even through the link, the result carries the names
    // stored under tracks.
    EXPECT_EQ(track->name, "MICHIGAN");
    EXPECT_EQ(track->folder, "michigan");
    EXPECT_EQ(track->tracks, "tracks");
  }
}

class TrackTitle : public InTestFolder {
 protected:
  void TearDown() override {
#ifndef _WIN32
    // Takes back the offset let_settle may have set, so that it does not carry over into the next
    // test.
    host::run_clock_ahead(std::chrono::nanoseconds(0));
#endif
    InTestFolder::TearDown();
  }

  // Lets the description file `relative` settle, so that a long name read
  // from it is kept (host::settled_version): on POSIX the host layer's clock
  // is run ahead; on Windows the test waits, five seconds at most.
  static void let_settle(const std::string& relative) {
#ifndef _WIN32
    (void)relative;
    host::run_clock_ahead(std::chrono::seconds(3));
#else
    // The steady clock is not moved by changes to the system time, so the limit holds. Running out
    // of time is not reported here; the loop just ends.
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!host::settled_version(relative) &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
#endif
  }
};

TEST_F(TrackTitle, FallsBackToTheTrackName) {
  struct Case {
    const char* name;
    const char* description;  // null: no description file
    const char* expected;
  };
  // Two literals make up the end-of-file row because F is a hex digit: in one literal the escape
  // would run on into FNAME. The FNAMES row shows that the rest of the word is skipped, giving
  // "Long Name" and not "S Long Name".
  const Case cases[] = {
      {"no description file", nullptr, "MICHIGAN"},
      {"no FNAME line", "TRACK MICHIGAN\nLENGTH 2.0\n", "MICHIGAN"},
      {"FNAME after the end-of-file byte",
       "LENGTH 2.0\n\x1a"
       "FNAME Late\n",
       "MICHIGAN"},
      {"FNAME not at the start", "TRACK FNAME Michigan\n", "MICHIGAN"},
      {"FNAME followed by letters", "FNAMES Long Name\n", "Long Name"},
      {"last line without a line feed", "LENGTH 2.0\nFNAME Michigan",
       "Michigan"},
      {"blanks inside kept", "FNAME Michigan  International\n",
       "Michigan  International"},
      {"empty file", "", "MICHIGAN"},
  };
  for (const Case& c : cases) {
    // Each row starts from a new tree, so that the file written for one row cannot answer for the
    // next.
    std::filesystem::remove_all("TRACKS");
    std::filesystem::create_directories("TRACKS/MICHIGAN");
    // A null description writes no file, while an empty one writes a file of no bytes; both rows
    // exist because these are different paths to the same fallback.
    if (c.description)
      write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", c.description);
    EXPECT_EQ(track_title("MICHIGAN"), c.expected) << c.name;
  }
}

#ifndef _WIN32
// Two folders whose names differ only in case cannot exist on Windows.
TEST_F(TrackTitle, ReadsTheFolderAsStored) {
  write_file("TRACKS/T/T.TXT", "FNAME Upper\n");
  write_file("TRACKS/t/t.txt", "FNAME Lower\n");
  // Both tracks have the name T, so only the folder member can select the right description.
  EXPECT_EQ(track_title(Track{"T", "T"}), "Upper");
  EXPECT_EQ(track_title(Track{"T", "t"}), "Lower");
}
#endif

// The ALL form asks for the long name once per setup; a description file
// changed between two of them is read anew.
TEST_F(TrackTitle, ADescriptionFileChangedSinceItWasReadIsReadAgain) {
  const char kFile[] = "TRACKS/MICHIGAN/MICHIGAN.TXT";
  struct Case {
    const char* what;
    void (*change)(const std::filesystem::path& file);
    const char* expected;
  };
  // The rows run in this order on one file, each starting from what the last one left: "made
  // again" depends on "removed" before it.
  const Case cases[] = {
      {"rewritten, same size",
       [](const std::filesystem::path& f) {
         // "FNAME One" and "FNAME Two" take 10 bytes each with the line feed, so the size cannot
         // give the change away.
         test_support::write_file(f, "FNAME Two\n");
       },
       "Two"},
      {"rewritten, longer",
       [](const std::filesystem::path& f) {
         test_support::write_file(f, "FNAME Three\n");
       },
       "Three"},
      {"replaced",
       [](const std::filesystem::path& f) {
         test_support::write_file(f.string() + ".new", "FNAME Four\n");
         // The rename puts a different file under the old name instead of rewriting the old one in
         // place.
         std::filesystem::rename(f.string() + ".new", f);
       },
       "Four"},
      {"without its long name",
       [](const std::filesystem::path& f) {
         test_support::write_file(f, "LENGTH 2.0\n");
       },
       "MICHIGAN"},
      {"removed",
       [](const std::filesystem::path& f) { std::filesystem::remove(f); },
       "MICHIGAN"},
      {"made again",
       [](const std::filesystem::path& f) {
         test_support::write_file(f, "FNAME Five\n");
       },
       "Five"},
  };
  write_file(kFile, "FNAME One\n");
  let_settle(kFile);
  EXPECT_EQ(track_title("MICHIGAN"), "One");
  // Asked a second time with nothing changed, so that a kept name is put to use before the changes
  // begin.
  EXPECT_EQ(track_title("MICHIGAN"), "One");
  for (const Case& c : cases) {
    const std::filesystem::path file = folder_ / kFile;
    // A change within the same clock tick could leave the stamp as it was and pass unnoticed. When
    // the file is gone, its folder is watched instead, since creating the file changes the
    // folder's stamp.
    test_support::wait_for_a_later_stamp(
        std::filesystem::exists(file) ? file : file.parent_path());
    c.change(file);
    if (std::filesystem::exists(file)) let_settle(kFile);
    EXPECT_EQ(track_title("MICHIGAN"), c.expected) << c.what;
    // The second call checks the answer after the first has had the chance to keep it.
    EXPECT_EQ(track_title("MICHIGAN"), c.expected) << c.what;
  }
}

#ifndef _WIN32
// A file of the exact spelling made beside the one found without regard
// to case is the description file from then on.
TEST_F(TrackTitle, AnExactSpellingMadeLaterIsReadFromThenOn) {
  write_file("TRACKS/t/t.txt", "FNAME Lower\n");
  let_settle("TRACKS/t/t.txt");
  EXPECT_EQ(track_title(Track{"T", "t"}), "Lower");
  EXPECT_EQ(track_title(Track{"T", "t"}), "Lower");
  // The folder's new entry must give it a later stamp than the one the
  // long name was kept with.
  test_support::wait_for_a_later_stamp(folder_ / "TRACKS/t");
  write_file("TRACKS/t/T.TXT", "FNAME Exact\n");
  // t.txt is still there and unchanged, so its own stamp cannot show that T.TXT now takes its
  // place.
  EXPECT_EQ(track_title(Track{"T", "t"}), "Exact");
}
#endif

TEST_F(TrackTitle, IsUnknownForAnEmptyTrack) {
  EXPECT_EQ(track_title(""), "UNKNOWN");
}

TEST_F(TrackTitle, ReadsOnlyARegularFile) {
  // A folder stands where the description file would be, and the title falls back to the track's
  // name.
  std::filesystem::create_directories("TRACKS/MICHIGAN/MICHIGAN.TXT");
  EXPECT_EQ(track_title("MICHIGAN"), "MICHIGAN");
}

TEST_F(TrackTitle, LongNameTellsANameSpelledLikeItsTrackFromNone) {
  std::filesystem::create_directories("TRACKS/MICHIGAN");
  std::filesystem::create_directories("TRACKS/NOTES");
  std::filesystem::create_directories("TRACKS/EMPTY");
  std::filesystem::create_directories("TRACKS/PLAIN");
  write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME MICHIGAN\n");
  write_file("TRACKS/EMPTY/EMPTY.TXT", "FNAME\n");
  write_file("TRACKS/PLAIN/PLAIN.TXT", "LENGTH 2.0\n");
  // Three outcomes are kept apart: a name equal to the track's is still a long name, a bare FNAME
  // gives an empty one, and a missing file or FNAME line gives none. The title alone cannot tell
  // the first from the last.
  EXPECT_EQ(long_name(Track{"MICHIGAN", "MICHIGAN"}),
            std::optional<std::string>("MICHIGAN"));
  EXPECT_EQ(long_name(Track{"EMPTY", "EMPTY"}), std::optional<std::string>(""));
  EXPECT_EQ(long_name(Track{"NOTES", "NOTES"}), std::nullopt);
  EXPECT_EQ(long_name(Track{"PLAIN", "PLAIN"}), std::nullopt);
  EXPECT_EQ(long_name(Track{"", ""}), std::nullopt);
  EXPECT_EQ(track_title("MICHIGAN"), "MICHIGAN");
  EXPECT_EQ(track_title("NOTES"), "NOTES");
}

}  // namespace
}  // namespace tracks
