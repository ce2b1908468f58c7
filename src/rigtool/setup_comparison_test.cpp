/*
 * Checks compare_setups on the example files, changed by small patches whose third number is the
 * integer stored in the file. One test lists the rows that a patch should produce, one compares a
 * setup with itself, and one sets the two simulations against each other in both orders. The first
 * and last turn the differing rows into text through differing_rows, so an expected row reads like
 * a line of a report; the other checks look at the row's members directly.
 */
#include "rigtool/setup_comparison.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/example_setups.h"

namespace rigtool {
namespace {

using test_support::indycar_example_file;
using test_support::nascar_example_file;

// Both decoded setups are temporaries that end with this call. The result may outlive them because
// its rows hold their own copies of the values and point into the field list, not into the setups.
SetupComparison compare_files(const std::string& a, const std::string& b) {
  return compare_setups(report::decode_setup(a), report::decode_setup(b));
}

// The rows that differ, each as "key a b change", "-" for what is absent.
std::vector<std::string> differing_rows(const SetupComparison& comparison) {
  std::vector<std::string> rows;
  for (const FieldComparison& row : comparison.fields) {
    // Equal rows are left out, so two equal setups give an empty list, and the length of the list
    // can be checked against the comparison's own count.
    if (!row.differs) continue;
    rows.push_back(row.field->key + " " +
                   (row.a ? report::value_text(*row.a) : "-") + " " +
                   (row.b ? report::value_text(*row.b) : "-") + " " +
                   (row.change ? report::shortest_text(*row.change) : "-"));
  }
  return rows;
}

// Each case patches one or both files and expects exactly the rows listed, in order. The stored
// integers are scaled by the field: fuel 3600 reads as 36 and stagger 501 as 0.501, so the changes
// are 0.25 and 0.001 with no rounding error.
TEST(SetupComparison, DifferingFieldsAndTheirChange) {
  // The limits make the change wider than the values: from kMin to kMax is 4294967295, which does
  // not fit in 32 bits, so the subtraction must be done in a wider type.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // One patch can move two rows, since a percentage is derived from the same stored number:
  // left_bias 1930 to 1937 also moves left_bias_pct from 55.1 to 55.3. Rows follow the keys and
  // not the patches, so air_dam comes first although it is patched second.
  const struct {
    const char* name;
    std::string a;
    std::string b;
    std::vector<std::string> rows;
  } cases[] = {
      {"equal", indycar_example_file(), indycar_example_file(), {}},
      {"fuel up a quarter gallon",
       indycar_example_file(),
       indycar_example_file({{32, 4, 3600}}),
       {"fuel 35.75 36 0.25"}},
      {"a pressure down",
       nascar_example_file(),
       nascar_example_file({{12, 4, 41}}),
       {"rr_pressure 43 41 -2"}},
      {"stagger in thousandths",
       indycar_example_file(),
       indycar_example_file({{44, 4, 501}}),
       {"stagger 0.5 0.501 0.001"}},
      {"two fields, in key order",
       nascar_example_file(),
       nascar_example_file({{116, 4, 1937}, {36, 4, 36}}),
       {"air_dam 3.5 3.6 0.1", "left_bias 1930 1937 7",
        "left_bias_pct 55.1 55.3 0.2"}},
      {"a compound changes: no number",
       indycar_example_file(),
       indycar_example_file({{0, 2, 0}}),
       {"rf_compound Hard Soft -"}},
      {"a compound outside the names against a name",
       indycar_example_file(),
       indycar_example_file({{8, 2, 4}}),
       {"rr_compound Hard 4 -"}},
      {"two compounds outside the names: still no number",
       indycar_example_file({{8, 2, 4}}),
       indycar_example_file({{8, 2, 65535}}),
       {"rr_compound 4 65535 -"}},
      {"the same compound outside the names is equal",
       indycar_example_file({{8, 2, 9}}),
       indycar_example_file({{8, 2, 9}}),
       {}},
      {"32-bit limits: the change is exact",
       indycar_example_file({{32, 4, kMin}}),
       indycar_example_file({{32, 4, kMax}}),
       {"fuel -21474836.48 21474836.47 42949672.95"}},
      {"32-bit limits the other way",
       nascar_example_file({{44, 4, kMax}}),
       nascar_example_file({{44, 4, kMin}}),
       {"stagger 2147483.647 -2147483.648 -4294967.295"}},
      // The cross weight's share counts from the even split: its change is
      // the shares', not the pounds'.
      {"cross weight at its limits",
       nascar_example_file({{120, 4, kMin}}),
       nascar_example_file({{120, 4, kMax}}),
       {"cross_weight -2147483648 2147483647 4294967295",
        "cross_weight_pct -61356625.7 61356725.6 122713351.3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SetupComparison comparison = compare_files(c.a, c.b);
    EXPECT_EQ(differing_rows(comparison), c.rows);
    // The count is kept apart from the rows, so it is checked on its own.
    EXPECT_EQ(comparison.differing, c.rows.size());
  }
}

TEST(SetupComparison, EveryFieldOfOneSimulationOnceInKeyOrder) {
  for (const std::string& file :
       {indycar_example_file(), nascar_example_file()}) {
    const report::DecodedSetup setup = report::decode_setup(file);
    // The same object on both sides leaves no room for a difference, so each row must hold both
    // values and the count must be 0.
    const SetupComparison comparison = compare_setups(setup, setup);
    EXPECT_EQ(comparison.a_sim, setup.sim);
    EXPECT_EQ(comparison.b_sim, setup.sim);
    EXPECT_EQ(comparison.differing, 0u);
    const auto& fields = report::setup_fields(setup.sim);
    // The loop below indexes both lists and setup.values by one number, so a wrong size has to
    // stop the test here.
    ASSERT_EQ(comparison.fields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const FieldComparison& row = comparison.fields[i];
      // Compares pointers: the row must refer to the very field of the list, not to an equal copy.
      EXPECT_EQ(row.field, fields[i]);
      EXPECT_FALSE(row.differs) << row.field->key;
      ASSERT_TRUE(row.a && row.b) << row.field->key;
      EXPECT_EQ(*row.a, setup.values[i].value) << row.field->key;
      // An equal number has the change 0; a name has none.
      if (row.field->named) {
        EXPECT_FALSE(row.change) << row.field->key;
      } else {
        ASSERT_TRUE(row.change) << row.field->key;
        EXPECT_EQ(row.change->units, 0) << row.field->key;
        // A zero change keeps the field's decimals, so an unchanged fuel is 0 units with 2
        // decimals and not a bare 0.
        EXPECT_EQ(row.change->decimals, row.field->decimals);
      }
    }
  }
}

TEST(SetupComparison, TwoSimulationsOnTheFieldsTheyShare) {
  // Both orders are run, so a mix-up of the two sides would show in one of them.
  for (bool indycar_first : {true, false}) {
    SCOPED_TRACE(indycar_first ? "IndyCar against NASCAR"
                               : "NASCAR against IndyCar");
    const std::string first =
        indycar_first ? indycar_example_file() : nascar_example_file();
    const std::string second =
        indycar_first ? nascar_example_file() : indycar_example_file();
    const SetupComparison comparison = compare_files(first, second);
    EXPECT_EQ(comparison.a_sim, indycar_first ? report::SimKind::IndyCar
                                              : report::SimKind::Nascar);
    EXPECT_NE(comparison.a_sim, comparison.b_sim);
    // Between them the two simulations have every field.
    ASSERT_EQ(comparison.fields.size(), report::all_setup_fields().size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < comparison.fields.size(); ++i) {
      const FieldComparison& row = comparison.fields[i];
      const report::SetupField& field = report::all_setup_fields()[i];
      EXPECT_EQ(row.field, &field);
      // A side has a value exactly when the field belongs to that side's simulation, whichever
      // order the setups came in.
      EXPECT_EQ(row.a.has_value(), field.belongs_to(comparison.a_sim));
      EXPECT_EQ(row.b.has_value(), field.belongs_to(comparison.b_sim));
      if (field.indycar && field.nascar) {
        EXPECT_EQ(row.differs, !(*row.a == *row.b)) << field.key;
        // Expecting a change on each shared row also says that no shared field is a compound,
        // since named fields have none.
        EXPECT_TRUE(row.change) << field.key;
      } else {
        EXPECT_TRUE(row.differs) << field.key;
        EXPECT_FALSE(row.change) << field.key;
      }
      // Counted again from the rows, to check the total that compare_setups adds up by itself.
      if (row.differs) ++differing;
    }
    EXPECT_EQ(comparison.differing, differing);
  }
  // Shared fields that are equal stay equal across the simulations: the
  // examples' LR pressure is 30 in both.
  const SetupComparison comparison =
      compare_files(indycar_example_file(), nascar_example_file());
  const std::vector<std::string> rows = differing_rows(comparison);
  // The text is what the row would read if it were wrongly taken as differing, so it must not
  // occur.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "lr_pressure 30 30 0"), 0);
  // The change is second minus first: 22 - 35.75 = -13.75.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "fuel 35.75 22 -13.75"), 1);
  // A field of one simulation shows "-" for the missing side and for the change: gear5 lacks the
  // second value, air_dam the first.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "gear5 1.36 - -"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "air_dam - 3.5 -"), 1);
}

}  // namespace
}  // namespace rigtool
