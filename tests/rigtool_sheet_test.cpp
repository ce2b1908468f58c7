// rigtool sheet: the HTML pit sheets of setups, read as a browser shows
// their text. Every value is checked against the test's own reading of the
// bytes (testing/setup_values.h), with its label and unit; the document is
// checked to fetch nothing and to show markup from the tree as text; and
// the faults, each with its status and message. How a browser prints the
// sheet is checked on its own (rigtool_sheet_print_test.py).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "expected.h"
#include "installation.h"
#include "testing/setup_values.h"

namespace {

// --- Reading a sheet ---------------------------------------------------------

// The text of `html` as a page shows it: every tag a blank, the character
// references HTML text uses made characters again, blanks run together.
std::string shown_text(const std::string& html) {
  std::string text;
  bool in_tag = false;
  for (const char c : html) {
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') {
      in_tag = false;
      text += ' ';
    }
  }
  const std::pair<const char*, const char*> references[] = {{"&lt;", "<"},
                                                            {"&gt;", ">"},
                                                            {"&quot;", "\""},
                                                            {"&#39;", "'"},
                                                            {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1)) {
      text.replace(at, std::char_traits<char>::length(reference), character);
    }
  }
  std::string normal;
  for (const char c : text) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (normal.empty() || normal.back() == ' ')) continue;
    normal += blank ? ' ' : c;
  }
  if (!normal.empty() && normal.back() == ' ') normal.pop_back();
  return normal;
}

// The pages of a sheet: the markup of each <section class="sheet">.
std::vector<std::string> pages_of(const std::string& html) {
  const std::string open = "<section class=\"sheet\">";
  std::vector<std::string> pages;
  for (std::size_t at = html.find(open); at != std::string::npos;) {
    const std::size_t end = html.find("</section>", at);
    pages.push_back(html.substr(at, end - at));
    at = html.find(open, end);
  }
  return pages;
}

// The text of a page's first element `tag`.
std::string element_text(const std::string& page, const std::string& tag) {
  const std::size_t open = page.find("<" + tag);
  const std::size_t start = page.find('>', open) + 1;
  return page.substr(start, page.find("</" + tag + ">", start) - start);
}

// --- What a page must show ---------------------------------------------------

// units / 10^decimals with exactly `decimals` digits after the point.
std::string fixed(std::int64_t units, int decimals) {
  const bool negative = units < 0;
  std::string digits = std::to_string(negative ? -units : units);
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places)
    digits.insert(0, places + 1 - digits.size(), '0');
  if (places > 0) digits.insert(digits.size() - places, ".");
  return (negative ? "-" : "") + digits;
}

// What a sheet shows a key's value in, in US units as stored.
std::string us_unit(const std::string& key) {
  if (key == "fuel") return "gal";
  if (key.find("pressure") != std::string::npos) return "psi";
  if (key.find("shocks") != std::string::npos) return "%";
  if (key.size() > 4 && key.compare(key.size() - 4, 4, "_pct") == 0) {
    return "%";
  }
  if (key == "left_bias" || key == "rear_bias" || key == "cross_weight") {
    return "lb";
  }
  return "";
}

const std::map<std::string, std::string> kLabels = {
    {"fuel", "Fuel"},
    {"stagger", "Stagger"},
    {"steering_lock", "Steering lock"},
    {"front_wing", "Front wing"},
    {"rear_wing", "Rear wing"},
    {"boost_level", "Boost level"},
    {"anti_roll_front", "Front anti-roll"},
    {"anti_roll_rear", "Rear anti-roll"},
    {"brake_bias", "Brake bias"},
    {"air_dam", "Air dam"},
    {"rear_spoiler", "Rear spoiler"},
    {"left_bias", "Left bias"},
    {"rear_bias", "Rear bias"},
    {"cross_weight", "Cross weight"},
};

// A value as a page shows it: its number at its scale's decimals, or its
// compound's name, then its unit.
std::string shown_value(const test_support::StoredValue& value,
                        const std::string& unit) {
  const std::string number =
      value.is_name ? value.name : fixed(value.units, value.decimals);
  return unit.empty() ? number : number + " " + unit;
}

// The runs of text a page of the setup `bytes` must hold, in US units:
// each corner's name and its values, labelled, as the picture shows them;
// each other value after its label; each weight with its share after it.
std::vector<std::string> expected_runs(const std::string& bytes) {
  const test_support::StoredSetup setup =
      test_support::read_stored_setup(bytes);
  std::vector<std::string> runs;
  for (const char* tire : {"lf", "rf", "lr", "rr"}) {
    std::string run = tire;
    for (char& c : run) c = static_cast<char>(std::toupper(c));
    for (const char* part : {"compound", "pressure", "camber", "shocks"}) {
      const std::string key = std::string(tire) + "_" + part;
      const auto value = setup.find(key);
      if (!value) continue;
      std::string label = part;
      label[0] = static_cast<char>(std::toupper(label[0]));
      run += " " + label + " " + shown_value(*value, us_unit(key));
    }
    runs.push_back(run);
  }
  for (const auto& [key, value] : setup.values) {
    if (key[1] == 'f' || key[1] == 'r') {
      if (key[2] == '_') continue;  // a tire's, in its corner
    }
    if (key.size() > 4 && key.compare(key.size() - 4, 4, "_pct") == 0) {
      continue;  // beside its weight
    }
    std::string label;
    if (key.compare(0, 4, "gear") == 0) {
      label = "Gear " + key.substr(4);
    } else {
      label = kLabels.at(key);
    }
    std::string run = label + " " + shown_value(value, us_unit(key));
    if (const auto share = setup.find(key + "_pct")) {
      run += " " + shown_value(*share, "%");
    }
    runs.push_back(run);
  }
  return runs;
}

// Expects `page` to show the heading `heading` and every value of the
// setup `bytes`.
void expect_page(const std::string& page, const std::string& heading,
                 const std::string& bytes) {
  SCOPED_TRACE(heading);
  EXPECT_EQ(shown_text(element_text(page, "h1")), heading);
  const std::string text = shown_text(page);
  for (const std::string& run : expected_runs(bytes)) {
    EXPECT_NE(text.find(run), std::string::npos) << run << "\nin: " << text;
  }
}

// Expects `html` to fetch nothing and run nothing: no script, no attribute
// or style that loads anything.
void expect_self_contained(const std::string& html) {
  std::string lower = html;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  for (const char* fetching :
       {"<script", " src=", " href=", "url(", "@import", "<link", "<iframe",
        "<object", "<embed", "<img", " on"}) {
    const std::size_t at = lower.find(fetching);
    EXPECT_EQ(at, std::string::npos)
        << fetching
        << " at: " << lower.substr(at == std::string::npos ? 0 : at, 60);
  }
}

// --- The whole program -------------------------------------------------------

// TRACKS/MICHIGAN with the IndyCar and NASCAR examples, ACE and FAST, and
// the IndyCar example outside the tree as OLD.STG.
class RigtoolSheet : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
    write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
    write_file("TRACKS/MICHIGAN/FAST.STG", expect::nascar_example_file());
    write_file("OLD.STG", expect::indycar_example_file());
    set_modified("TRACKS/MICHIGAN/ACE.STG", 1714552200);
  }
};

TEST_F(RigtoolSheet, APagePerSetupInTheReferencesOrderWithEveryValue) {
  const Result result = run({"sheet", "MI/ACE", "mi/fast", "old"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  expect_self_contained(result.out);
  const std::vector<std::string> pages = pages_of(result.out);
  ASSERT_EQ(pages.size(), 3u);
  expect_page(pages[0], "IndyCar ACE Setup for Michigan Speedway",
              expect::indycar_example_file());
  expect_page(pages[1], "NASCAR FAST Setup for Michigan Speedway",
              expect::nascar_example_file());
  expect_page(pages[2], "IndyCar OLD Setup", expect::indycar_example_file());
  // The file's path as stored, and its time as list gives it.
  EXPECT_NE(shown_text(pages[0]).find(
                "TRACKS/MICHIGAN/ACE.STG · modified 2024-05-01T08:30:00Z"),
            std::string::npos);
  EXPECT_NE(shown_text(pages[2]).find("OLD.STG · modified "),
            std::string::npos);
  // The letter paper by default, the first page's own document.
  EXPECT_NE(result.out.find("@page { size: letter;"), std::string::npos);
  EXPECT_EQ(result.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(result.out.substr(result.out.size() - 8), "</html>\n");
}

TEST_F(RigtoolSheet, AllOfATrackAndEveryValueOfRandomBytes) {
  // Bytes no car would use still show, each value at its place.
  std::uint32_t state = 20261225;
  std::vector<std::string> files;
  for (const std::size_t length : {0, 1, 60, 124, 127, 128, 200}) {
    std::string bytes(length, '\0');
    for (char& c : bytes) {
      state = state * 1103515245 + 12345;
      c = static_cast<char>(state >> 24);
    }
    const std::string name = "R" + std::to_string(length);
    write_file("TRACKS/RANDOM/" + name + ".STG", bytes);
    files.push_back(name);
  }
  const Result result = run({"sheet", "RANDOM/ALL"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  const std::vector<std::string> pages = pages_of(result.out);
  std::vector<std::string> order;
  for (const std::string& entry : entries("TRACKS/RANDOM")) {
    order.push_back(entry.substr(0, entry.size() - 4));
  }
  ASSERT_EQ(pages.size(), order.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string bytes = read_file("TRACKS/RANDOM/" + order[i] + ".STG");
    const std::string sim =
        test_support::read_stored_setup(bytes).sim == "indycar" ? "IndyCar"
                                                                : "NASCAR";
    expect_page(pages[i], sim + " " + order[i] + " Setup for RANDOM", bytes);
  }
}

// Fuel in litres with one decimal, pressures in kilopascals and weights in
// kilograms whole, each rounded half away from zero; the rest as stored.
TEST_F(RigtoolSheet, MetricUnitsAreConvertedByTheirFactors) {
  // value × factor / 10^places, rounded half away from zero, for the small
  // positive values of the examples.
  const auto converted = [](std::int64_t value, std::int64_t factor,
                            std::int64_t divisor) {
    return (value * factor + divisor / 2) / divisor;
  };
  const Result result =
      run({"sheet", "--units", "metric", "MI/ACE", "MI/FAST"});
  EXPECT_EQ(result.status, 0);
  const std::vector<std::string> pages = pages_of(result.out);
  ASSERT_EQ(pages.size(), 2u);
  const struct {
    std::size_t page;
    std::string bytes;
  } setups[] = {{0, expect::indycar_example_file()},
                {1, expect::nascar_example_file()}};
  for (const auto& setup : setups) {
    const test_support::StoredSetup stored =
        test_support::read_stored_setup(setup.bytes);
    const std::string text = shown_text(pages[setup.page]);
    SCOPED_TRACE(stored.sim);
    // Hundredths of a gallon to tenths of a litre: × 3.785411784 / 10.
    const std::int64_t litres =
        converted(stored.find("fuel")->units, 3785411784, 10000000000);
    EXPECT_NE(text.find("Fuel " + fixed(litres, 1) + " L"), std::string::npos)
        << text;
    for (const char* tire : {"rf", "rr", "lr", "lf"}) {
      const std::int64_t kpa =
          converted(stored.find(std::string(tire) + "_pressure")->units,
                    6894757293168, 1000000000000);
      EXPECT_NE(text.find("Pressure " + std::to_string(kpa) + " kPa"),
                std::string::npos)
          << tire;
    }
    EXPECT_EQ(text.find(" psi"), std::string::npos);
    EXPECT_EQ(text.find(" gal"), std::string::npos);
    if (stored.sim == "nascar") {
      for (const auto& [key, label] :
           {std::pair<std::string, std::string>{"left_bias", "Left bias"},
            {"rear_bias", "Rear bias"},
            {"cross_weight", "Cross weight"}}) {
        const std::int64_t pounds = stored.find(key)->units;
        // Negative pounds round away from zero too.
        const std::int64_t kg = pounds < 0
                                    ? -converted(-pounds, 45359237, 100000000)
                                    : converted(pounds, 45359237, 100000000);
        const test_support::StoredValue share = *stored.find(key + "_pct");
        EXPECT_NE(text.find(label + " " + std::to_string(kg) + " kg " +
                            fixed(share.units, share.decimals) + " %"),
                  std::string::npos)
            << key << "\nin: " << text;
      }
      EXPECT_EQ(text.find(" lb"), std::string::npos);
    }
    // Shocks, cambers and gears as stored.
    EXPECT_NE(text.find("Shocks " +
                        std::to_string(stored.find("rf_shocks")->units) + " %"),
              std::string::npos);
    EXPECT_NE(text.find("Gear 1 " + fixed(stored.find("gear1")->units, 2)),
              std::string::npos);
  }
}

TEST_F(RigtoolSheet, NamesFromTheTreeAreShownAsText) {
  write_file("TRACKS/MARKUP/MARKUP.TXT",
             "FNAME <b>Bold</b> & \"Quoted\" <script>x</script>\r\n");
  write_file("TRACKS/MARKUP/ACE.STG", expect::indycar_example_file());
  write_file(
      "TRACKS/LONG/LONG.TXT",
      "FNAME Circuit of a name far too long for the heading of a sheet\r\n");
  write_file("TRACKS/LONG/ACE.STG", expect::indycar_example_file());
  const Result result = run({"sheet", "MA/ACE", "LO/ACE"});
  EXPECT_EQ(result.status, 0);
  expect_self_contained(result.out);
  EXPECT_EQ(result.out.find("<b>"), std::string::npos);
  const std::vector<std::string> pages = pages_of(result.out);
  ASSERT_EQ(pages.size(), 2u);
  // The heading cut to its line, whole in its title; the markup as text.
  const std::string markup_heading =
      "IndyCar ACE Setup for <b>Bold</b> & \"Quoted\" <script>x</script>";
  const std::string long_heading =
      "IndyCar ACE Setup for Circuit of a name far too long for the heading "
      "of a sheet";
  const struct {
    const std::string& page;
    const std::string& heading;
  } cases[] = {{pages[0], markup_heading}, {pages[1], long_heading}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const std::string h1 = element_text(c.page, "h1");
    const std::string shown = shown_text(h1);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "…");
    EXPECT_EQ(c.heading.rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    const std::size_t title = c.page.find("<h1 title=\"");
    ASSERT_NE(title, std::string::npos);
    const std::size_t start = title + 11;
    EXPECT_EQ(shown_text(c.page.substr(start, c.page.find('"', start) - start)),
              c.heading);
  }
  EXPECT_NE(pages[0].find("&lt;b&gt;Bold&lt;/b&gt; &amp; &quot;Quoted&quot;"),
            std::string::npos);
}

TEST_F(RigtoolSheet, PaperAndOutputFile) {
  const Result a4 =
      run({"sheet", "--paper", "a4", "-o", "sheet.html", "MI/ACE"});
  EXPECT_EQ(a4.out, "");
  EXPECT_EQ(a4.err, "");
  EXPECT_EQ(a4.status, 0);
  const std::string html = read_file("sheet.html");
  EXPECT_NE(html.find("@page { size: A4;"), std::string::npos);
  EXPECT_EQ(pages_of(html).size(), 1u);
  EXPECT_EQ(html, run({"sheet", "--paper=a4", "MI/ACE"}).out);
}

TEST_F(RigtoolSheet, FaultsAreReportedAndTheRestIsWritten) {
  make_directory("TRACKS/MICHIGAN/X.STG");
  write_file("own.html", "own, read as a setup");
  const std::string try_sheet =
      "Try 'rigtool sheet --help' for more information.\n";
  const Row usage[] = {
      {{"sheet"},
       "",
       "rigtool: no setup reference given (REF)\n" + try_sheet,
       2},
      {{"sheet", "--units", "imperial", "MI/ACE"},
       "",
       "rigtool: --units: no units imperial (us|metric)\n" + try_sheet,
       2},
      {{"sheet", "--paper", "b5", "MI/ACE"},
       "",
       "rigtool: --paper: no paper b5 (letter|a4)\n" + try_sheet,
       2},
      {{"sheet", "-o", "TRACKS/MICHIGAN/SHEET.HTM", "MI/ACE"},
       "",
       "rigtool: TRACKS/MICHIGAN/SHEET.HTM: lies in the TRACKS folder, among "
       "the setups; nothing written\n",
       1},
      {{"sheet", "-o", "OLD.STG", "MI/ACE"},
       "",
       "rigtool: OLD.STG: is named as a setup or a backup is (.STG, .BAK); "
       "nothing written\n",
       1},
      {{"sheet", "-o", "own.html", "MI/ACE", "own.html"},
       "",
       "rigtool: own.html: is one of the files read; nothing written\n",
       1},
  };
  for (const Row& row : usage) expect_row(row, run(row.args));
  EXPECT_EQ(read_file("own.html"), "own, read as a setup");
  EXPECT_EQ(entries("").size(), 3u);  // TRACKS, OLD.STG and own.html alone

  const Result result = run({"sheet", "ZZ/ACE", "MI/ALL", "MI/RACE", "NONE"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            expect::host_text(
                "rigtool: ZZ/ACE: no track under TRACKS begins with ZZ\n"
                "rigtool: TRACKS/MICHIGAN/X.STG: cannot be read as a setup\n"
                "rigtool: MI/RACE: no setup TRACKS/MICHIGAN/RACE.STG\n"
                "rigtool: NONE: no file NONE or NONE.STG\n"));
  const std::vector<std::string> pages = pages_of(result.out);
  ASSERT_EQ(pages.size(), 2u);  // ACE and FAST, in the folder's order
  EXPECT_EQ(result.out.substr(result.out.size() - 8), "</html>\n");
}

}  // namespace
