/*
 * Checks the JSON of a comparison by its dumped text, so that key order and number form count as
 * well as values. Numbers are tried first on their own, against fixed texts and against
 * report::shortest_text. Whole objects then come from example setup files, which json_of decodes,
 * compares and converts in one step.
 */
#include "rigtool/comparison_json.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/example_setups.h"

namespace rigtool {
namespace {

using report::Decimal;
using test_support::indycar_example_file;
using test_support::nascar_example_file;

TEST(ComparisonJson, NumbersAreWrittenInTheirShortestExactForm) {
  const struct {
    Decimal value;
    const char* text;
  } cases[] = {
      {{3575, 2}, "35.75"},
      {{3550, 2}, "35.5"},
      {{3500, 2}, "35"},
      {{-25, 2}, "-0.25"},
      {{1, 3}, "0.001"},
      {{-1, 3}, "-0.001"},
      {{1, 1}, "0.1"},
      {{0, 2}, "0"},
      {{-2147483648, 2}, "-21474836.48"},
      {{4294967295, 2}, "42949672.95"},
      {{-4294967295, 3}, "-4294967.295"},
      {{4294967295, 0}, "4294967295"},
      {{1227133513, 1}, "122713351.3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json_number(c.value).dump(), c.text) << c.text;
  }
  // Every 32-bit value, and every difference of two, at every scale of the
  // field model.
  std::mt19937_64 random(14);
  // The bounds of 2^33 leave room for the widest difference of two 32-bit values: 4294967295 -
  // (-2147483648) is 6442450943, below 8589934592. The fixed seed makes a failure repeatable.
  std::uniform_int_distribution<std::int64_t> units(-(std::int64_t{1} << 33),
                                                    std::int64_t{1} << 33);
  for (int i = 0; i < 100000; ++i) {
    // i % 4 runs through 0 to 3 decimals in turn.
    const Decimal value{units(random), i % 4};
    ASSERT_EQ(json_number(value).dump(), report::shortest_text(value))
        << value.units << " " << value.decimals;
  }
}

// Decodes and compares the setup files `a` and `b`. The heads are short placeholders, as
// comparison_json takes them over unchanged.
nlohmann::ordered_json json_of(const std::string& a, const std::string& b,
                               bool all) {
  return comparison_json(
      compare_setups(report::decode_setup(a), report::decode_setup(b)),
      {{"setup", "A"}}, {{"setup", "B"}}, all);
}

TEST(ComparisonJson, TheObject) {
  const std::string a = indycar_example_file();
  // The second file differs from the first in three fields, and only these may appear. Fuel goes
  // from 3575 to 3550 at 2 decimals, so its change is -0.25. The compound is a name on one side
  // and the number 5 on the other, so it has no change.
  EXPECT_EQ(
      json_of(a, indycar_example_file({{32, 4, 3550}, {0, 2, 5}, {4, 4, 30}}),
              false)
          .dump(),
      R"({"a":{"setup":"A"},"b":{"setup":"B"},"fields":[)"
      R"({"key":"fuel","a":35.75,"b":35.5,"change":-0.25},)"
      R"({"key":"rf_compound","a":"Hard","b":5,"change":null},)"
      R"({"key":"rf_pressure","a":32,"b":30,"change":-2}]})");
  // Without differences "fields" is still written, as an empty array rather than null.
  EXPECT_EQ(json_of(a, a, false).dump(),
            R"({"a":{"setup":"A"},"b":{"setup":"B"},"fields":[]})");

  // With all, every field, the equal ones with the change 0 (a compound's
  // null).
  const nlohmann::ordered_json all = json_of(a, a, true);
  ASSERT_EQ(all["fields"].size(),
            report::setup_fields(report::SimKind::IndyCar).size());
  EXPECT_EQ(all["fields"][0].dump(),
            R"({"key":"fuel","a":35.75,"b":35.75,"change":0})");
  EXPECT_EQ(all["fields"][3].dump(),
            R"({"key":"rf_compound","a":"Hard","b":"Hard","change":null})");
}

TEST(ComparisonJson, AFieldOneSimulationLacksIsNull) {
  const nlohmann::ordered_json json =
      json_of(indycar_example_file(), nascar_example_file(), false);
  // The keys are gathered in the order of the rows, so the lists below check the order of the
  // fields as well as which side is null.
  std::vector<std::string> a_null;
  std::vector<std::string> b_null;
  for (const auto& field : json["fields"]) {
    if (field["a"].is_null()) a_null.push_back(field["key"]);
    if (field["b"].is_null()) b_null.push_back(field["key"]);
    // One missing side is enough to leave the change null. These rows appear although `all` is
    // false, so a field that only one setup has counts as differing.
    if (field["a"].is_null() || field["b"].is_null()) {
      EXPECT_TRUE(field["change"].is_null()) << field["key"];
    }
  }
  EXPECT_EQ(a_null, (std::vector<std::string>{
                        "air_dam", "rear_spoiler", "left_bias", "rear_bias",
                        "cross_weight", "left_bias_pct", "rear_bias_pct",
                        "cross_weight_pct"}));
  EXPECT_EQ(b_null,
            (std::vector<std::string>{
                "rf_compound", "rr_compound", "lr_compound", "lf_compound",
                "gear5", "gear6", "front_wing", "rear_wing", "boost_level",
                "anti_roll_front", "anti_roll_rear", "brake_bias"}));
}

}  // namespace
}  // namespace rigtool
