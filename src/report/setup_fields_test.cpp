/*
 * Checks how setup files decode and what the field table behind decode_setup holds. Known records
 * are edited by changed, cut to a file's bytes by file_of, decoded, and flattened by listed to
 * "key=value" lines that are compared with a whole expected list. Random files are compared value
 * by value with a second reader instead, and the remaining tests look at the table, at value
 * comparison and at the simulation keys. The table is built on first use and constant afterwards,
 * so the tests can run in any order.
 */
#include "report/setup_fields.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/report_testing.h"
#include "report/setup_buffer.h"
#include "testing/setup_values.h"

namespace report {
namespace {

using testing::Field;

// The first `size` bytes of `record`, as a file of that length holds them.
std::string file_of(const SetupBuffer& record, std::size_t size) {
  // The length is passed because a record holds zero bytes, at which a plain C string would end.
  // `size` must not exceed the record's own size. The IndyCar cases pass 124, which leaves bytes
  // 124 to 127 out of the file; the NASCAR cases pass 128, since their rear bias is stored in
  // those four bytes.
  return std::string(reinterpret_cast<const char*>(record.data()), size);
}

// The decoded values as "key=value", a name in quotes.
std::vector<std::string> listed(const DecodedSetup& setup) {
  std::vector<std::string> lines;
  for (const SetupValue& entry : setup.values) {
    // value_text gives a name and a number alike as bare text, so the kind is taken from the
    // variant here. Compound 2 is listed as "Hard" in quotes and compound 4, which has no name, as
    // a bare 4.
    const bool name = std::holds_alternative<std::string>(entry.value);
    const std::string text = value_text(entry.value);
    lines.push_back(entry.field->key + "=" +
                    (name ? "\"" + text + "\"" : text));
  }
  return lines;
}

// Copies the keys out, so that a list of pointers can be compared by name and order, and a failure
// prints keys rather than addresses.
std::vector<std::string> keys_of(const std::vector<const SetupField*>& fields) {
  std::vector<std::string> keys;
  keys.reserve(fields.size());
  for (const SetupField* field : fields) keys.push_back(field->key);
  return keys;
}

// Lists are compared position by position, so this order must be the key order. Numbers stand in
// their shortest form, without trailing zeros: a stored fuel of 3575 at two decimals is 35.75, a
// stored stagger of 500 at three decimals is 0.5.
const std::vector<std::string> kIndyCarExampleValues = {
    "fuel=35.75",        "stagger=0.5",
    "steering_lock=18",  "rf_compound=\"Hard\"",
    "rf_pressure=32",    "rf_camber=-2.5",
    "rf_shocks=55",      "rr_compound=\"Hard\"",
    "rr_pressure=34",    "rr_camber=-1.25",
    "rr_shocks=60",      "lr_compound=\"Med\"",
    "lr_pressure=30",    "lr_camber=0.75",
    "lr_shocks=45",      "lf_compound=\"Med\"",
    "lf_pressure=28",    "lf_camber=1.5",
    "lf_shocks=50",      "gear1=3.5",
    "gear2=2.45",        "gear3=1.9",
    "gear4=1.58",        "gear5=1.36",
    "gear6=1.22",        "front_wing=12.5",
    "rear_wing=8.75",    "boost_level=4",
    "anti_roll_front=6", "anti_roll_rear=4",
    "brake_bias=58",
};

const std::vector<std::string> kNascarExampleValues = {
    "fuel=22",
    "stagger=0.75",
    "steering_lock=16",
    "rf_pressure=45",
    "rf_camber=-2.75",
    "rf_shocks=60",
    "rr_pressure=43",
    "rr_camber=0.5",
    "rr_shocks=55",
    "lr_pressure=30",
    "lr_camber=0.25",
    "lr_shocks=45",
    "lf_pressure=28",
    "lf_camber=2.25",
    "lf_shocks=40",
    "gear1=2.95",
    "gear2=1.95",
    "gear3=1.4",
    "gear4=1",
    "air_dam=3.5",
    "rear_spoiler=45",
    "left_bias=1930",
    "rear_bias=1682",
    "cross_weight=35",
    "left_bias_pct=55.1",
    "rear_bias_pct=48",
    "cross_weight_pct=51",
};

// `base` with the entries of `changes` (same key) replaced.
std::vector<std::string> with_values(
    std::vector<std::string> base, std::initializer_list<std::string> changes) {
  for (const std::string& change : changes) {
    // The key keeps its "=", so that "left_bias=" does not also match the line of left_bias_pct.
    // Every change needs an "=": without one, find gives npos, adding 1 wraps to 0, and the empty
    // key would match every line.
    const std::string key = change.substr(0, change.find('=') + 1);
    bool found = false;
    for (std::string& line : base) {
      if (line.compare(0, key.size(), key) == 0) {
        // Replaced in place, so the line keeps its position and the list stays in key order.
        line = change;
        found = true;
      }
    }
    // A change whose key is not in `base` is reported by its own text, for example a NASCAR key
    // used with the IndyCar list.
    EXPECT_TRUE(found) << change;
  }
  return base;
}

// Works on a copy of the record and writes the fields in turn. A Field is given as offset, size in
// bytes and value: {32, 4, 3550} writes 3550 to the four bytes from offset 32, which decodes as
// fuel=35.5.
SetupBuffer changed(SetupBuffer record, const std::vector<Field>& fields) {
  for (const Field& field : fields) testing::set_field(record, field);
  return record;
}

constexpr std::int32_t kInt32Max = 2147483647;
// Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign is
// applied only after the literal is read.
constexpr std::int32_t kInt32Min = -2147483647 - 1;

// Each case compares the full list, so a change that reached a neighbouring field would show as
// well. In the limits cases a compound of -1 reads as 65535, because compounds are unsigned, while
// a steering lock of -32768 keeps its sign. The largest cross weight plus 1750 is 2147485397, past
// the 32-bit range; over 3500 pounds it is 61356725.6 %. A cross weight of -1750 cancels the even
// split and gives 0 %.
TEST(SetupFields, DecodesKnownRecords) {
  const struct {
    const char* name;
    std::string file;
    SimKind sim;
    std::vector<std::string> values;
  } cases[] = {
      {"IndyCar example", file_of(testing::indycar_example_record(), 124),
       SimKind::IndyCar, kIndyCarExampleValues},
      {"NASCAR example", file_of(testing::nascar_example_record(), 128),
       SimKind::Nascar, kNascarExampleValues},
      // Every tire a compound of its own and a boost level unlike the
      // anti-roll bars: each value is seen to come from its own field.
      {"IndyCar fields told apart",
       file_of(changed(testing::indycar_example_record(),
                       {{0, 2, 4}, {8, 2, 3}, {16, 2, 0}, {114, 2, 9}}),
               124),
       SimKind::IndyCar,
       with_values(kIndyCarExampleValues,
                   {"rf_compound=4", "rr_compound=\"Rain\"",
                    "lr_compound=\"Soft\"", "boost_level=9"})},
      // The fuel exact, where the report shows whole gallons; the spoiler
      // exact, where the report rounds it.
      {"exact where the report rounds",
       file_of(changed(testing::nascar_example_record(),
                       {{32, 4, 3550}, {40, 4, 4550}, {44, 4, 1}}),
               128),
       SimKind::Nascar,
       with_values(kNascarExampleValues,
                   {"fuel=35.5", "rear_spoiler=45.5", "stagger=0.001"})},
      {"IndyCar limits",
       file_of(changed(testing::indycar_example_record(), {{0, 2, -1},
                                                           {32, 4, kInt32Min},
                                                           {44, 4, kInt32Max},
                                                           {48, 4, -1},
                                                           {80, 4, 1},
                                                           {106, 2, -32768},
                                                           {114, 2, 32767}}),
               124),
       SimKind::IndyCar,
       with_values(kIndyCarExampleValues,
                   {"rf_compound=65535", "fuel=-21474836.48",
                    "stagger=2147483.647", "rf_camber=-0.01", "gear1=0.01",
                    "steering_lock=-32768", "boost_level=32767"})},
      // The percentages in 64 bits, as the report computes them.
      {"NASCAR limits",
       file_of(changed(testing::nascar_example_record(), {{36, 4, -5},
                                                          {116, 4, kInt32Min},
                                                          {120, 4, kInt32Max},
                                                          {124, 4, -7}}),
               128),
       SimKind::Nascar,
       with_values(kNascarExampleValues,
                   {"air_dam=-0.5", "left_bias=-2147483648",
                    "left_bias_pct=-61356675.7", "cross_weight=2147483647",
                    "cross_weight_pct=61356725.6", "rear_bias=-7",
                    "rear_bias_pct=-0.2"})},
      {"smallest cross weight",
       file_of(changed(testing::nascar_example_record(), {{120, 4, kInt32Min}}),
               128),
       SimKind::Nascar,
       with_values(kNascarExampleValues, {"cross_weight=-2147483648",
                                          "cross_weight_pct=-61356625.7"})},
      {"cross weight of all the car",
       file_of(changed(testing::nascar_example_record(), {{120, 4, -1750}}),
               128),
       SimKind::Nascar,
       with_values(kNascarExampleValues,
                   {"cross_weight=-1750", "cross_weight_pct=0"})},
      // Bytes an empty file lacks read as zero.
      {"empty file",
       "",
       SimKind::IndyCar,
       {"fuel=0",
        "stagger=0",
        "steering_lock=0",
        "rf_compound=\"Soft\"",
        "rf_pressure=0",
        "rf_camber=0",
        "rf_shocks=0",
        "rr_compound=\"Soft\"",
        "rr_pressure=0",
        "rr_camber=0",
        "rr_shocks=0",
        "lr_compound=\"Soft\"",
        "lr_pressure=0",
        "lr_camber=0",
        "lr_shocks=0",
        "lf_compound=\"Soft\"",
        "lf_pressure=0",
        "lf_camber=0",
        "lf_shocks=0",
        "gear1=0",
        "gear2=0",
        "gear3=0",
        "gear4=0",
        "gear5=0",
        "gear6=0",
        "front_wing=0",
        "rear_wing=0",
        "boost_level=0",
        "anti_roll_front=0",
        "anti_roll_rear=0",
        "brake_bias=0"}},
  };
  for (const auto& c : cases) {
    // The result does not depend on the file's bytes staying alive: its numbers and names are held
    // by value and its field pointers lead into the static table.
    const DecodedSetup setup = decode_setup(c.file);
    EXPECT_EQ(setup.sim, c.sim) << c.name;
    EXPECT_EQ(listed(setup), c.values) << c.name;
  }
}

// Bytes past the first 128 are never read.
TEST(SetupFields, ReadsOnlyTheFirst128Bytes) {
  const std::string file = file_of(testing::nascar_example_record(), 128);
  // The 72 added bytes have the value of the IndyCar fill. They must change neither the simulation
  // nor a value, although the file is now 200 bytes long.
  EXPECT_EQ(listed(decode_setup(file + std::string(72, '\xAA'))),
            kNascarExampleValues);
}

// Random files of every length from 0 to 200 bytes decode as a reader of its
// own reads them from the bytes (testing/setup_values.h). Some files get
// the IndyCar fill in bytes 124 to 127 and small compounds, so that both
// simulations and the compound names come up often.
TEST(SetupFields, AgreeWithAnIndependentReader) {
  const std::vector<test_support::StoredKey>& keys =
      test_support::stored_keys();
  // Fatal on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(keys.size(), all_setup_fields().size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(all_setup_fields()[i].key, keys[i].key);
    EXPECT_EQ(all_setup_fields()[i].indycar, keys[i].indycar) << keys[i].key;
    EXPECT_EQ(all_setup_fields()[i].nascar, keys[i].nascar) << keys[i].key;
  }
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(13);
  // The distribution is over int because the standard does not allow character types there; each
  // draw is narrowed to a byte afterwards.
  std::uniform_int_distribution<int> byte(0, 255);
  // The range takes in files that end inside a field, files of exactly 128 bytes and longer ones.
  // With 20 rounds for each length, 4020 files are decoded.
  for (std::size_t size = 0; size <= 200; ++size) {
    for (int round = 0; round < 20; ++round) {
      std::string file(size, '\0');
      for (char& c : file) c = static_cast<char>(byte(random));
      // Even rounds get the adjusted bytes, odd rounds stay fully random. The four fill bytes
      // would come up by chance only once in 2^32 files, so without this step files of 128 bytes
      // or more would practically never be IndyCar.
      if (round % 2 == 0) {
        for (std::size_t i = 124; i < 128 && i < size; ++i) file[i] = '\xAA';
        // The compounds are two-byte fields at offsets 0, 8, 16 and 24, low byte first. Clearing
        // the high byte here and drawing the low byte from 0 to 4 below gives the four named
        // compounds and 4, the first without a name. The bound on `size` keeps both loops inside
        // short files.
        for (std::size_t i = 1; i < 32 && i < size; i += 8) file[i] = '\0';
        for (std::size_t i = 0; i < 32 && i < size; i += 8) {
          file[i] = static_cast<char>(byte(random) % 5);
        }
      }
      // Adds the length and round to any failure below, since the file itself is not printed.
      SCOPED_TRACE(std::to_string(size) + " bytes, round " +
                   std::to_string(round));
      const test_support::StoredSetup expected =
          test_support::read_stored_setup(file);
      const DecodedSetup setup = decode_setup(file);
      EXPECT_EQ(sim_key(setup.sim), expected.sim);
      ASSERT_EQ(setup.values.size(), expected.values.size());
      for (std::size_t i = 0; i < setup.values.size(); ++i) {
        const auto& [key, value] = expected.values[i];
        EXPECT_EQ(setup.values[i].field->key, key);
        // The kind is checked apart from the text, which would be the same for a name "4" and the
        // number 4.
        EXPECT_EQ(std::holds_alternative<std::string>(setup.values[i].value),
                  value.is_name)
            << key;
        EXPECT_EQ(value_text(setup.values[i].value),
                  test_support::stored_text(value))
            << key;
      }
    }
  }
}

TEST(SetupFields, KeysInTheirOrder) {
  const std::vector<std::string> indycar = {
      "fuel",        "stagger",         "steering_lock",
      "rf_compound", "rf_pressure",     "rf_camber",
      "rf_shocks",   "rr_compound",     "rr_pressure",
      "rr_camber",   "rr_shocks",       "lr_compound",
      "lr_pressure", "lr_camber",       "lr_shocks",
      "lf_compound", "lf_pressure",     "lf_camber",
      "lf_shocks",   "gear1",           "gear2",
      "gear3",       "gear4",           "gear5",
      "gear6",       "front_wing",      "rear_wing",
      "boost_level", "anti_roll_front", "anti_roll_rear",
      "brake_bias",
  };
  // These are the 31 fields of IndyCar's own table, the first to be entered in the model.
  EXPECT_EQ(keys_of(setup_fields(SimKind::IndyCar)), indycar);

  // The whole table: IndyCar's fields, then those only NASCAR has.
  std::vector<std::string> all = indycar;
  // A key that is already present gains no second entry, so NASCAR's table adds only these eight,
  // for 39 in all.
  all.insert(all.end(), {"air_dam", "rear_spoiler", "left_bias", "rear_bias",
                         "cross_weight", "left_bias_pct", "rear_bias_pct",
                         "cross_weight_pct"});
  std::vector<std::string> all_keys;
  for (const SetupField& field : all_setup_fields()) {
    all_keys.push_back(field.key);
  }
  EXPECT_EQ(all_keys, all);

  const std::vector<std::string> nascar = {
      "fuel",          "stagger",       "steering_lock",
      "rf_pressure",   "rf_camber",     "rf_shocks",
      "rr_pressure",   "rr_camber",     "rr_shocks",
      "lr_pressure",   "lr_camber",     "lr_shocks",
      "lf_pressure",   "lf_camber",     "lf_shocks",
      "gear1",         "gear2",         "gear3",
      "gear4",         "air_dam",       "rear_spoiler",
      "left_bias",     "rear_bias",     "cross_weight",
      "left_bias_pct", "rear_bias_pct", "cross_weight_pct",
  };
  // This list follows NASCAR's own record table, not the whole table. The check therefore also
  // holds the shared fields to the same relative order in both, which key order relies on.
  EXPECT_EQ(keys_of(setup_fields(SimKind::Nascar)), nascar);
}

// A simulation's fields and a decoded setup's values point into the one
// table, so a sheet of both simulations can match them to its columns.
TEST(SetupFields, EveryListPointsIntoTheOneTable) {
  const std::vector<SetupField>& all = all_setup_fields();
  for (SimKind sim : {SimKind::IndyCar, SimKind::Nascar}) {
    for (const SetupField* field : setup_fields(sim)) {
      // The two bounds together show that the pointer lies within the vector's storage, so it is
      // not a copy of an entry.
      EXPECT_GE(field, all.data());
      EXPECT_LT(field, all.data() + all.size());
      EXPECT_TRUE(field->belongs_to(sim)) << field->key;
    }
    // An empty file decodes as IndyCar, while 128 zero bytes are NASCAR: the simulation depends on
    // bytes 124 to 127, and those the file lacks do not read as zeros there.
    const std::string file(sim == SimKind::IndyCar ? 0 : 128, '\0');
    const DecodedSetup setup = decode_setup(file);
    ASSERT_EQ(setup.sim, sim);
    ASSERT_EQ(setup.values.size(), setup_fields(sim).size());
    for (std::size_t i = 0; i < setup.values.size(); ++i) {
      // Compares addresses, not keys: value i must refer to the very entry that setup_fields lists
      // at i.
      EXPECT_EQ(setup.values[i].field, setup_fields(sim)[i]);
    }
  }
}

TEST(SetupFields, LabelsScalesAndUnits) {
  const struct {
    const char* key;
    const char* label;
    int decimals;
    const char* unit;
    bool indycar;
    bool nascar;
  } cases[] = {
      {"fuel", "Fuel", 2, "gal", true, true},
      {"stagger", "Stagger", 3, "", true, true},
      {"steering_lock", "Steering lock", 0, "", true, true},
      {"lr_compound", "LR compound", 0, "", true, false},
      {"rf_pressure", "RF pressure", 0, "psi", true, true},
      {"rf_camber", "RF camber", 2, "", true, true},
      {"lf_shocks", "LF shocks", 0, "%", true, true},
      {"gear1", "Gear 1", 2, "", true, true},
      {"gear4", "Gear 4", 2, "", true, true},
      {"gear5", "Gear 5", 2, "", true, false},
      {"front_wing", "Front wing", 2, "", true, false},
      {"anti_roll_rear", "Rear anti-roll", 0, "", true, false},
      {"air_dam", "Air dam", 1, "", false, true},
      {"rear_spoiler", "Rear spoiler", 2, "", false, true},
      {"cross_weight", "Cross weight", 0, "lb", false, true},
      {"left_bias_pct", "Left bias %", 1, "%", false, true},
  };
  for (const auto& c : cases) {
    const SetupField* found = nullptr;
    // Searches the whole table rather than one simulation's fields, since the cases mix fields of
    // either. A key has one entry, so there is at most one match.
    for (const SetupField& field : all_setup_fields()) {
      if (field.key == c.key) found = &field;
    }
    ASSERT_NE(found, nullptr) << c.key;
    EXPECT_EQ(found->label, c.label) << c.key;
    EXPECT_EQ(found->decimals, c.decimals) << c.key;
    EXPECT_EQ(found->unit, c.unit) << c.key;
    EXPECT_EQ(found->indycar, c.indycar) << c.key;
    EXPECT_EQ(found->nascar, c.nascar) << c.key;
  }
  std::set<std::string> labels;
  for (const SetupField& field : all_setup_fields()) {
    // insert reports false for a label already in the set. Labels must be unique across both
    // simulations, because a sheet of both has all the fields side by side.
    EXPECT_TRUE(labels.insert(field.label).second) << field.label;
  }
}

// A key both simulations have is one field of the model: both tables give
// it the same label, scale, unit and meaning.
TEST(SetupFields, ASharedKeyIsTheSameFieldInBothTables) {
  int shared = 0;
  for (const SetupField& field : all_setup_fields()) {
    if (!field.indycar || !field.nascar) continue;
    ++shared;
    // Reads the two record tables directly. The model keeps only the first entry of a shared key
    // and compares the second by assert, which a build with NDEBUG drops; this check holds in
    // every build.
    const StoredField* indycar =
        find_stored_field(simulation(SimKind::IndyCar), field.key);
    const StoredField* nascar =
        find_stored_field(simulation(SimKind::Nascar), field.key);
    ASSERT_NE(indycar, nullptr) << field.key;
    ASSERT_NE(nascar, nullptr) << field.key;
    EXPECT_EQ(indycar->label, nascar->label) << field.key;
    EXPECT_EQ(indycar->scale, nascar->scale) << field.key;
    EXPECT_EQ(indycar->unit, nascar->unit) << field.key;
    EXPECT_EQ(indycar->compound, nascar->compound) << field.key;
  }
  // Three general fields, pressure, camber and shocks for four tires, and four gears: 3 + 12 + 4.
  EXPECT_EQ(shared, 19);
}

TEST(SetupFields, OnlyTheSharesAreDerived) {
  std::vector<std::string> derived;
  std::vector<std::string> from;
  for (const SetupField& field : all_setup_fields()) {
    if (field.derived) derived.push_back(field.key);
    // Gathered separately from the flag, so that a derived field without a source, or a stored
    // field with one, makes one of the two lists differ.
    if (!field.derived_from.empty()) from.push_back(field.derived_from);
  }
  EXPECT_EQ(derived, (std::vector<std::string>{"left_bias_pct", "rear_bias_pct",
                                               "cross_weight_pct"}));
  EXPECT_EQ(from, (std::vector<std::string>{"left_bias", "rear_bias",
                                            "cross_weight"}));
  EXPECT_EQ(find_setup_field(SimKind::Nascar, "rear_bias_pct")->label,
            "Rear bias %");
  // The key is in the table, but the lookup covers only the fields of the simulation asked for.
  EXPECT_EQ(find_setup_field(SimKind::IndyCar, "rear_bias_pct"), nullptr);
  // Equal pointers: a shared key leads to one entry, whichever simulation it is looked up for.
  EXPECT_EQ(find_setup_field(SimKind::IndyCar, "fuel"),
            find_setup_field(SimKind::Nascar, "fuel"));
}

// The mark belongs to the field, not to a value: rf_compound stays named even when a setup holds 4
// there and decodes to a number.
TEST(SetupFields, OnlyTheCompoundsAreNamed) {
  std::vector<std::string> named;
  for (const SetupField& field : all_setup_fields()) {
    if (field.named) named.push_back(field.key);
  }
  EXPECT_EQ(named, (std::vector<std::string>{"rf_compound", "rr_compound",
                                             "lr_compound", "lf_compound"}));
}

TEST(SetupFields, ValuesCompareExactly) {
  // 35 at one decimal and 350 at two are both 3.5, so equality goes by the number and not by the
  // stored integer and scale.
  EXPECT_EQ(FieldValue(Decimal{35, 1}), FieldValue(Decimal{350, 2}));
  // 0.1 against 0.11: the values must not be cut to the coarser scale before they are compared.
  EXPECT_NE(FieldValue(Decimal{1, 1}), FieldValue(Decimal{11, 2}));
  EXPECT_EQ(FieldValue(std::string("Soft")), FieldValue(std::string("Soft")));
  EXPECT_NE(FieldValue(std::string("Soft")), FieldValue(std::string("Med")));
  // A variant compares which alternative it holds first, so a name never equals a number, even
  // with the same text.
  EXPECT_NE(FieldValue(std::string("4")), FieldValue(Decimal{4, 0}));
}

// The random-file test compares these strings with the simulation its own reader reports, so they
// must match exactly, in lower case.
TEST(SetupFields, SimKeys) {
  EXPECT_STREQ(sim_key(SimKind::IndyCar), "indycar");
  EXPECT_STREQ(sim_key(SimKind::Nascar), "nascar");
}

}  // namespace
}  // namespace report
