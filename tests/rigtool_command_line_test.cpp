// rigtool's command line: what every subcommand takes alike. Messages quote
// what was typed, as it was typed, and leave the program as UTF-8 whatever
// bytes were typed.
#include <string>
#include <vector>

#ifndef _WIN32
#include <iconv.h>
#endif

#include "expected.h"
#include "installation.h"

namespace {

class RigtoolCommandLine : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
  }
};

TEST_F(RigtoolCommandLine, MessagesQuoteWhatWasTyped) {
  const std::string try_list =
      "Try 'rigtool list --help' for more information.\n";
  const std::string try_diff =
      "Try 'rigtool diff --help' for more information.\n";
  const Row rows[] = {
      {{"list", "--format", "x/y"},
       "",
       "rigtool: --format: no format x/y (text|json|csv)\n" + try_list,
       2},
      {{"diff", "--color", "a/b", "mi/ace", "mi/ace"},
       "",
       "rigtool: --color: no colour choice a/b (auto|always|never)\n" +
           try_diff,
       2},
      {{"copy", "mi/ace", "mi/michigan/ACE.STG"},
       "",
       "rigtool: mi/michigan/ACE.STG: \"michigan/ACE.STG\" is not a valid DOS "
       "name (at most 8 characters, a dot and 3, none that DOS refuses, no "
       "device name)\n",
       1},
      // A backslash typed is a separator as '/' is, and quoted as typed.
      {{"export", "zz\\ace"},
       "[]\n",
       "rigtool: zz\\ace: no track under TRACKS begins with ZZ\n",
       1},
      {{"diff", "mi/ace", "mi\\none"},
       "",
       "rigtool: mi\\none: no setup TRACKS/MICHIGAN/none.STG\n",
       2},
      {{"export", "-o", "mi/x.stg", "mi/ace"},
       "",
       "rigtool: mi/x.stg: is named as a setup or a backup is (.STG, .BAK); "
       "nothing written\n",
       1},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
}

#ifndef _WIN32
// True when `text` is well-formed UTF-8, as the C library's converter
// judges it.
bool is_utf8(const std::string& text) {
  iconv_t cd = iconv_open("UTF-8", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  std::string out(text.size() * 4 + 4, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  const bool ok = iconv(cd, &in_at, &in_left, &out_at, &out_left) !=
                      static_cast<std::size_t>(-1) &&
                  in_left == 0;
  iconv_close(cd);
  return ok;
}

// A byte typed that is not UTF-8 is read as code page 437, as a name from
// the disk is: 0xE9 is U+0398, capital theta.
TEST_F(RigtoolCommandLine, EveryMessageIsUtf8WhateverWasTyped) {
  const std::string typed = "\xe9";
  const std::string shown = "\xce\x98";
  const std::vector<std::vector<std::string>> command_lines = {
      {typed + "x"},
      {"--" + typed},
      {"list", typed},
      {"list", "--format", typed},
      {"list", "mi", typed},
      {"list", "--" + typed},
      {"export", typed},
      {"export", "-o", typed + ".stg", "mi/ace"},
      {"diff", typed + "/all", "mi/ace"},
      {"diff", "--color", typed, "mi/ace", "mi/ace"},
      {"copy", "mi/ace", typed},
      {"copy", typed + "/ace", "mi"},
      {"restore", typed + "/ace"},
  };
  for (const std::vector<std::string>& args : command_lines) {
    SCOPED_TRACE(command_line(args));
    const Result result = run(args);
    EXPECT_NE(result.status, 0);
    EXPECT_TRUE(is_utf8(result.err)) << result.err;
    EXPECT_NE(result.err.find(shown), std::string::npos) << result.err;
    EXPECT_TRUE(is_utf8(result.out)) << result.out;
  }
}
#endif

}  // namespace
