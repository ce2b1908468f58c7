// The helpers through which every subcommand takes its arguments, tried on
// a CLI11 app of the test's own; how main reports what they refuse is the
// whole-program tests' (tests/rigtool_*_test.cpp).
#include "rigtool/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "rigtool/argument_fault.h"
#include "testing/test_folder.h"

namespace rigtool {
namespace {

// Parses `args` as the command line of `app`, as main passes it to CLI11.
void parse(CLI::App& app, std::vector<std::string> args) {
  std::reverse(args.begin(), args.end());
  app.parse(args);
}

// "typed -> dos".
std::string forms(const host::Argument& argument) {
  return argument.typed + " -> " + argument.dos;
}

TEST(CommandArguments, EachIsKeptAsTypedBesideItsDosForm) {
  CLI::App app;
  host::Argument from;
  std::vector<host::Argument> to;
  host::Argument output;
  add_argument(app, "REF", from, "");
  add_arguments(app, "DEST", to, "");
  add_path_option(app, "-o,--output", "FILE", output, "");
  parse(app,
        {"mi/ace", "-o", "a/x.json", "naz/ace", "Race", "--output=b/y.json"});
  EXPECT_EQ(forms(from), "mi/ace -> mi\\ace");
  ASSERT_EQ(to.size(), 2u);
  EXPECT_EQ(forms(to[0]), "naz/ace -> naz\\ace");
  EXPECT_EQ(forms(to[1]), "Race -> Race");
  // Given twice, the last counts.
  EXPECT_EQ(forms(output), "b/y.json -> b\\y.json");
}

TEST(CommandArguments, RequiredUnlessOptional) {
  CLI::App required;
  host::Argument ref;
  add_argument(required, "REF", ref, "");
  EXPECT_THROW(parse(required, {}), CLI::RequiredError);

  CLI::App several;
  std::vector<host::Argument> refs;
  add_arguments(several, "REF", refs, "");
  EXPECT_THROW(parse(several, {}), CLI::RequiredError);

  CLI::App optional;
  host::Argument track{"kept", "kept"};
  add_argument(optional, "TRACK", track, "", true);
  EXPECT_NO_THROW(parse(optional, {}));
  EXPECT_EQ(forms(track), "kept -> kept");
}

enum class When { kAuto, kAlways, kNever };

const Choices<When> kWhen = {
    {"auto", When::kAuto}, {"always", When::kAlways}, {"never", When::kNever}};

TEST(CommandChoice, EachWordChoosesWhatItStandsFor) {
  const std::vector<std::vector<std::string>> lines = {
      {"--color", "never"},
      {"--color", "always"},
      {"--color=auto"},
      {"--color", "never", "--color", "always"},  // the last counts
  };
  const When chosen[] = {When::kNever, When::kAlways, When::kAuto,
                         When::kAlways};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CLI::App app;
    When when = When::kNever;
    add_choice_option(app, "--color", "WHEN", "colour choice", kWhen, when,
                      "When to colour", "auto");
    parse(app, lines[i]);
    EXPECT_EQ(when, chosen[i]) << lines[i].back();
  }
}

TEST(CommandChoice, AnyOtherWordIsRefusedWithTheWordsToChooseFrom) {
  for (const char* word : {"x/y", "Always", "alway", ""}) {
    CLI::App app;
    When when = When::kNever;
    add_choice_option(app, "--color", "WHEN", "colour choice", kWhen, when,
                      "When to colour", "auto");
    try {
      parse(app, {"--color", word});
      ADD_FAILURE() << word << " was taken";
    } catch (const CLI::ValidationError& error) {
      EXPECT_EQ(std::string(error.what()), "--color: no colour choice " +
                                               std::string(word) +
                                               " (auto|always|never)");
    }
    EXPECT_EQ(when, When::kNever) << word;
  }
}

TEST(CommandChoice, TheHelpListsTheWordsAndTheDefault) {
  CLI::App app;
  When when = When::kNever;
  add_choice_option(app, "--color", "WHEN", "colour choice", kWhen, when,
                    "When to colour", "auto on a terminal");
  const CLI::Option* option = app.get_option("--color");
  EXPECT_EQ(option->get_description(),
            "When to colour: auto|always|never (default auto on a terminal)");
  EXPECT_EQ(option->get_type_name(), "WHEN");
}

// Where one setup is taken, TRACK/ALL is refused before anything is
// resolved: quoting the reference as typed, with the subcommand's reason.
using RefuseEverySetup = InTestFolder;

TEST_F(RefuseEverySetup, TrackAllIsAnArgumentFault) {
  for (const char* typed : {"mi/all", "MI/All"}) {
    const host::Argument reference{typed, host::dos_form(typed)};
    try {
      refuse_every_setup(reference, "diff compares two setups");
      ADD_FAILURE() << typed << " was taken";
    } catch (const ArgumentFault& fault) {
      EXPECT_EQ(std::string(fault.what()),
                std::string(typed) +
                    " names every setup of a track: diff compares two setups");
    }
  }
  for (const char* typed : {"mi/ace", "all", "mi/all.stg"}) {
    const host::Argument reference{typed, host::dos_form(typed)};
    EXPECT_NO_THROW(refuse_every_setup(reference, "why")) << typed;
  }
}

// The words of the footer, each line filled as far as the width of the
// help allows (72): no line could have taken the next one's first word,
// and only a word longer than a line stands out of it. The word of n x's
// puts the line ends at every column in turn, and is longer than a line at
// last.
TEST(ReferenceFooter, WrappedToTheWidthOfTheHelp) {
  for (bool every : {false, true}) {
    for (std::size_t n = 1; n <= 80; ++n) {
      const std::string exit_status =
          "Exit status: " + std::string(n, 'x') + " 0 done, 2 a usage error.";
      SCOPED_TRACE(std::string(every ? "every, " : "") + exit_status);
      const std::string footer = reference_footer(every, exit_status);
      std::vector<std::string> lines;
      std::istringstream in(footer);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      ASSERT_FALSE(lines.empty());
      std::string joined;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_TRUE(line.size() <= 72 || line.find(' ') == std::string::npos)
            << line;
        EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ')
            << line;
        if (i + 1 < lines.size()) {
          const std::string next_word =
              lines[i + 1].substr(0, lines[i + 1].find(' '));
          EXPECT_GT(line.size() + 1 + next_word.size(), 72u) << line;
        }
        joined += (i == 0 ? "" : " ") + line;
      }
      EXPECT_EQ(joined.rfind("A setup reference is a path to a setup file", 0),
                0u);
      EXPECT_EQ(joined.find("TRACK/ALL names every setup of the track.") !=
                    std::string::npos,
                every);
      ASSERT_GE(joined.size(), exit_status.size());
      EXPECT_EQ(joined.substr(joined.size() - exit_status.size()), exit_status);
    }
  }
}

}  // namespace
}  // namespace rigtool
