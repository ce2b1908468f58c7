/*
 * Holds the expected texts as literals and builds the variable ones from small parts, so that a
 * test compares the program's output byte for byte. Complete reports are written out once for one
 * header, and with_header and with_line derive the variants a test needs by cutting and rejoining
 * the text. Both throw when the place to change is not found. The strings are built during static
 * initialization, whose order across source files is not fixed, so other files should read them
 * from within functions and not from their own global initializers.
 */
#include "expected.h"

#include <stdexcept>

namespace expect {

const std::string kBanner =
    "RIGPRINT - NASCAR/IndyCar Racing Pitsheet Utility v2.0\n"
    "           Prints the car setups of both simulations as pit sheets.\n"
    "\n";

// The second line feed makes the empty line that separates the hint from the listing after it.
const std::string kHint = "**** Enter RIGPRINT /? for usage.\n\n";

// Adjacent literals are joined, so a line of the message ends only at a \n and not where the
// source line breaks.
const std::string kUsage =
    "USAGE:  RIGPRINT TRACK SETUP\n"
    "        TRACK is the directory name containing the track.\n"
    "        SETUP is base filename of the settings file (ALL shows all "
    "setups).\n"
    "\n"
    "        EXAMPLE:  RIGPRINT MICHIGAN ACE\n"
    "\n"
    "        This utility must be run from the root sim dir (\\INDYCAR or "
    "\\NASCAR).\n"
    "\n"
    "        For the TRACK argument, only enough letters need to be given so\n"
    "        that it uniquely indicates the desired track (i.e. MI for "
    "Michigan).\n";

namespace {

// Shared by the two listings only; the reports spell out their own rules, which have other widths.
const std::string kRule(79, '=');

}  // namespace

std::string error_message(const std::string& track, const std::string& setup) {
  // The extension is added whatever the setup looks like: NOTES and ACE.STG give
  // TRACKS\NOTES\ACE.STG.STG. An empty track leaves two backslashes in a row, as in
  // TRACKS\\ACE.TXT.STG.
  return "ERROR:  Unable to open TRACKS\\" + track + "\\" + setup + ".STG\n" +
         "        This utility must be run from the \\NASCAR directory.\n\n";
}

std::string track_listing(const std::vector<std::string>& lines) {
  // With no lines the heading and its rule still appear.
  std::string text = "Available Tracks\n" + kRule + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string setup_listing(const std::string& title,
                          const std::vector<std::string>& names) {
  std::string text = "Available setups for " + title + "\n" + kRule + "\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += names[i];
    // The last name of a line is padded too, so ACE.STG is followed by 9 blanks before the line
    // feed. The test on the size is needed because the subtraction is unsigned and would wrap for
    // a longer name; a name of 16 characters or more gets no blank after it.
    if (names[i].size() < 16) text += std::string(16 - names[i].size(), ' ');
    // Breaks after each fourth name and after the last. Five names break at i = 3 and i = 4; four
    // names break once, since both conditions hold at i = 3. An empty list adds nothing below the
    // rule.
    if (i % 4 == 3 || i + 1 == names.size()) text += "\n";
  }
  return text;
}

// The header must stay the second line of each report, because with_header finds it by position.
// Blanks matter throughout, including those that fill a line up to the GEARS column.
const std::string kIndyCarExample =
    " ========================================================================="
    "==\n"
    " IndyCar ACE Setup for Michigan Speedway\n"
    " ========================================================================="
    "==\n"
    " GENERAL                    TIRE  COMP   PSI   CAMBER  SHOCKS     GEARS\n"
    " ----------------------     ---------------------------------     "
    "----------\n"
    " Fuel:           35 gal     RF    Hard   32    -2.50     55%      1st:  "
    "3.50\n"
    " Stagger:       +0.500      RR    Hard   34    -1.25     60%      2nd:  "
    "2.45\n"
    " Steering Lock:  18         LR    Med    30    +0.75     45%      3rd:  "
    "1.90\n"
    "                            LF    Med    28    +1.50     50%      4th:  "
    "1.58\n"
    "                                                                  5th:  "
    "1.36\n"
    " WINGS                      IN-CAR SETTINGS                       6th:  "
    "1.22\n"
    " ----------------------     ----------------------\n"
    " Front:           12.50     Boost Level:       4\n"
    " Rear:             8.75     Anti-Roll (F/R):   6/4\n"
    "                            Brake Bias:        58\n"
    " ========================================================================="
    "==\n";

// Unlike the IndyCar report, this one has no COMP column and four gears, with an empty line where
// the fifth would be. The blank after PCT belongs to the expected text.
const std::string kNascarExample =
    " =====================================================================\n"
    " NASCAR ACE Setup for Michigan Speedway\n"
    " =====================================================================\n"
    " GENERAL                    TIRE   PSI   CAMBER  SHOCKS     GEARS\n"
    " ----------------------     ---------------------------     ----------\n"
    " Fuel:           22 gal     RF     45    -2.75     60%      1st:  2.95\n"
    " Stagger:       +0.750      RR     43    +0.50     55%      2nd:  1.95\n"
    " Steering Lock:  16         LR     30    +0.25     45%      3rd:  1.40\n"
    "                            LF     28    +2.25     40%      4th:  1.00\n"
    "\n"
    " SPOILERS                   WEIGHT BIAS    POUNDS   PCT \n"
    " ----------------------     ----------------------------\n"
    " Air Dam:           3.5     Left Bias:      1930   55.1%\n"
    " Rear Spoiler:       45     Rear Bias:      1682   48.0%\n"
    "                            Cross Weight:  +35     51.0%\n"
    " =====================================================================\n";

// Zero shows how narrow values are filled: the fuel is "0" and two blanks before "gal", and Brake
// Bias ends in a blank. A zero compound reads as Soft.
const std::string kIndyCarOfZeros =
    " ========================================================================="
    "==\n"
    " IndyCar ACE Setup for Michigan Speedway\n"
    " ========================================================================="
    "==\n"
    " GENERAL                    TIRE  COMP   PSI   CAMBER  SHOCKS     GEARS\n"
    " ----------------------     ---------------------------------     "
    "----------\n"
    " Fuel:           0  gal     RF    Soft   0     +0.00      0%      1st:  "
    "0.00\n"
    " Stagger:       +0.000      RR    Soft   0     +0.00      0%      2nd:  "
    "0.00\n"
    " Steering Lock:  0          LR    Soft   0     +0.00      0%      3rd:  "
    "0.00\n"
    "                            LF    Soft   0     +0.00      0%      4th:  "
    "0.00\n"
    "                                                                  5th:  "
    "0.00\n"
    " WINGS                      IN-CAR SETTINGS                       6th:  "
    "0.00\n"
    " ----------------------     ----------------------\n"
    " Front:            0.00     Boost Level:       0\n"
    " Rear:             0.00     Anti-Roll (F/R):   0/0\n"
    "                            Brake Bias:        0 \n"
    " ========================================================================="
    "==\n";

// The fuel and Rear Spoiler values are not filled to two places here, so the columns to their
// right start one place further left than on the lines around them. With all weights zero the two
// biases show 0.0%, but Cross Weight shows 50.0% and no sign.
const std::string kNascarOfZeros =
    " =====================================================================\n"
    " NASCAR ACE Setup for Michigan Speedway\n"
    " =====================================================================\n"
    " GENERAL                    TIRE   PSI   CAMBER  SHOCKS     GEARS\n"
    " ----------------------     ---------------------------     ----------\n"
    " Fuel:           0 gal     RF     0     +0.00      0%      1st:  0.00\n"
    " Stagger:       +0.000      RR     0     +0.00      0%      2nd:  0.00\n"
    " Steering Lock:  0          LR     0     +0.00      0%      3rd:  0.00\n"
    "                            LF     0     +0.00      0%      4th:  0.00\n"
    "\n"
    " SPOILERS                   WEIGHT BIAS    POUNDS   PCT \n"
    " ----------------------     ----------------------------\n"
    " Air Dam:           0.0     Left Bias:      0       0.0%\n"
    " Rear Spoiler:       0     Rear Bias:      0       0.0%\n"
    "                            Cross Weight:   0      50.0%\n"
    " =====================================================================\n";

// Fuel, stagger, pressures, cambers, shocks and the four gears agree with kNascarExample, so both
// layouts read them alike. The values below differ in scale: the air dam of 3.5 appears as a front
// wing of 0.35, and the spoiler of 45 as 45.00.
const std::string kIndyCarOfNascarExample =
    " ========================================================================="
    "==\n"
    " IndyCar ACE Setup for Michigan Speedway\n"
    " ========================================================================="
    "==\n"
    " GENERAL                    TIRE  COMP   PSI   CAMBER  SHOCKS     GEARS\n"
    " ----------------------     ---------------------------------     "
    "----------\n"
    " Fuel:           22 gal     RF    Soft   45    -2.75     60%      1st:  "
    "2.95\n"
    " Stagger:       +0.750      RR    Soft   43    +0.50     55%      2nd:  "
    "1.95\n"
    " Steering Lock:  16         LR    Soft   30    +0.25     45%      3rd:  "
    "1.40\n"
    "                            LF    Soft   28    +2.25     40%      4th:  "
    "1.00\n"
    "                                                                  5th:  "
    "0.00\n"
    " WINGS                      IN-CAR SETTINGS                       6th:  "
    "0.00\n"
    " ----------------------     ----------------------\n"
    " Front:            0.35     Boost Level:       0\n"
    " Rear:            45.00     Anti-Roll (F/R):   0/0\n"
    "                            Brake Bias:        0 \n"
    " ========================================================================="
    "==\n";

std::string with_header(const std::string& report, const std::string& header) {
  // Without a line feed, find gives npos, and adding 1 wraps it to 0; that is why start == 0 below
  // means that there is no first line. Otherwise start is at least 1.
  std::size_t start = report.find('\n') + 1;
  std::size_t end = report.find('\n', start);
  if (start == 0 || end == std::string::npos) {
    throw std::logic_error("a report without a header line");
  }
  // The rest is taken from the line feed at end, so the header must be passed without one. In "=\n
  // A\n=\n" start is 2 and end is 4, and only " A" is replaced.
  return report.substr(0, start) + " " + header + report.substr(end);
}

std::string with_line(const std::string& report, const std::string& line,
                      const std::string& replacement) {
  // The line feed put in front lets the first line match like any other, and only whole lines
  // match. It also makes the position right for the report itself: for line "b" in "a\nb\n" the
  // match is at 2 in the longer text, and "b" is at 2 in the report. Of several equal lines the
  // first is taken.
  const std::size_t at = ("\n" + report).find("\n" + line + "\n");
  if (at == std::string::npos) {
    // Returning the report unchanged would let a test go on with a text that lacks its
    // replacement.
    throw std::logic_error("a report without the line \"" + line + "\"");
  }
  return report.substr(0, at) + replacement + report.substr(at + line.size());
}

}  // namespace expect
