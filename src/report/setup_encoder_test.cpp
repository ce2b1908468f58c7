/*
 * Tests encode_changes on example files of both simulations, on cut and padded copies of them and
 * on an empty file. Successful results are read back with the reader in test_support and compared
 * byte by byte with the input, so that a wrong offset or scale in the record table shows up
 * instead of being used on both sides. The tests go from single values through sequences of
 * changes, short files and bytes no field covers to the refusals, where the kind, the index and
 * the exact message are checked and no bytes may be returned.
 */
#include "report/setup_encoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/example_setups.h"
#include "testing/setup_values.h"

namespace report {
namespace {

using Op = FieldChange::Op;
using Kind = ChangeFault::Kind;

// This and the two helpers after it keep the operation visible in the case tables below, where the
// changes are listed as data.
FieldChange set(const std::string& key, const std::string& value) {
  return FieldChange{key, Op::kSet, value};
}
FieldChange add(const std::string& key, const std::string& value) {
  return FieldChange{key, Op::kAdd, value};
}
FieldChange subtract(const std::string& key, const std::string& value) {
  return FieldChange{key, Op::kSubtract, value};
}

using test_support::bytes_outside_keys;
using test_support::differing_bytes;
using test_support::value_in;

// Both files are shared by all the tests and are const; a test that needs a cut or altered file
// makes its own copy.
const std::string kIndyCarFile = test_support::indycar_example_file();
const std::string kNascarFile = test_support::nascar_example_file();

// Every key, read by the test's reader, holds the same value in `a` and `b`
// but for those in `except`.
void expect_same_values(const std::string& a, const std::string& b,
                        const std::vector<std::string>& except = {}) {
  const test_support::StoredSetup before = test_support::read_stored_setup(a);
  const test_support::StoredSetup after = test_support::read_stored_setup(b);
  EXPECT_EQ(before.sim, after.sim);
  // The loop below indexes both lists by the same position, so unequal lengths must end the helper
  // here. An ASSERT in a helper returns from the helper alone, and the calling test goes on.
  ASSERT_EQ(before.values.size(), after.values.size());
  for (std::size_t i = 0; i < before.values.size(); ++i) {
    const std::string& key = before.values[i].first;
    // A derived value moves with the field it comes from, so a caller that changes cross_weight
    // must list cross_weight_pct here as well.
    if (std::find(except.begin(), except.end(), key) != except.end()) continue;
    EXPECT_EQ(test_support::stored_text(before.values[i].second),
              test_support::stored_text(after.values[i].second))
        << key;
  }
}

// Setting any stored key of either simulation to any value its field holds
// changes that field's bytes and no other byte, and the test's own reader
// reads the value back. The keys, places and scales are the test reader's,
// not the table's.
TEST(EncodeChanges, EveryStoredKeyTakesAnyValueItsFieldHolds) {
  // The fixed seed makes a failure repeat on the next run with the same library.
  std::mt19937 random(22);
  const struct {
    SimKind sim;
    bool indycar;
    std::string base;
  } sims[] = {
      {SimKind::IndyCar, true, kIndyCarFile},
      {SimKind::Nascar, false, kNascarFile},
  };
  for (const auto& s : sims) {
    // Read just to learn how many decimals each key has. The input decides the simulation: an
    // empty file leaves the slot's fill and reads as IndyCar, while 128 zero bytes overwrite it
    // and read as NASCAR.
    const test_support::StoredSetup zero =
        test_support::read_stored_setup(s.indycar ? "" : std::string(128, 0));
    for (const test_support::StoredKey& key : test_support::stored_keys()) {
      const auto place = test_support::stored_place(key.key);
      // Skips keys the simulation lacks and keys without bytes of their own, which cannot be set.
      if ((s.indycar ? !key.indycar : !key.nascar) || !place) continue;
      SCOPED_TRACE(key.key);
      // Compounds are the unsigned fields here, 0 to 65535; the rest are signed and take their
      // range from their width.
      const bool compound = key.key.find("_compound") != std::string::npos;
      const int decimals = zero.find(key.key)->decimals;
      const int bits = static_cast<int>(8 * place->bytes);
      // A field of 2 bytes gives 16 bits and -32768 to 32767, one of 4 bytes -2147483648 to
      // 2147483647. The shift is done in 64 bits because 1 shifted by 31 would not fit a 32-bit
      // int.
      const std::int64_t min = compound ? 0 : -(std::int64_t{1} << (bits - 1));
      const std::int64_t max = compound ? 65535 : -min - 1;
      std::uniform_int_distribution<std::int64_t> any(min, max);
      // The ends of the range and the values around zero are tried by name, as random draws from a
      // 32-bit range would hardly hit them.
      std::vector<std::int64_t> integers = {min, max, 0, 1, -1};
      for (int round = 0; round < 40; ++round) integers.push_back(any(random));
      for (std::int64_t integer : integers) {
        // Drops -1 for compounds, whose range starts at 0.
        if (integer < min || integer > max) continue;
        // The one value of the rear bias that would tell IndyCar.
        if (key.key == "rear_bias" && integer == -1431655766) continue;
        std::string text = test_support::exact_text(integer, decimals);
        std::string expected = text;
        // Integers 0 to 3 have names and read back as such, so the expected text is the table's
        // spelling whatever case was given. From 4 on, the number itself comes back.
        if (compound && integer < 4) {
          // By name, in any case.
          const char* given[] = {"sOFT", "med", "HARD", "Rain"};
          const char* names[] = {"Soft", "Med", "Hard", "Rain"};
          text = given[integer];
          expected = names[integer];
        }
        // Starts from the untouched base each time, so no round depends on the one before it.
        const EncodedSetup encoded =
            encode_changes(s.base, s.sim, {set(key.key, text)});
        // The message after the failed check reads faults[0], which is there exactly when the
        // check fails, since the streamed part is evaluated on failure only.
        ASSERT_TRUE(encoded.faults.empty())
            << text << ": " << encoded.faults[0].message;
        EXPECT_EQ(encoded.bytes.size(), s.base.size());
        // An empty list means that no byte outside the key's own place differs from the base.
        EXPECT_EQ(bytes_outside_keys(s.base, encoded.bytes, {key.key}),
                  std::vector<std::size_t>())
            << text;
        EXPECT_EQ(value_in(encoded.bytes, key.key), expected);
        ASSERT_EQ(encoded.applied.size(), 1u);
        EXPECT_EQ(encoded.applied[0].field->key, key.key);
        EXPECT_EQ(value_text(encoded.applied[0].after), expected);
        // `before` must be the value in the base file, which the test reader supplies
        // independently of the encoder.
        EXPECT_EQ(value_text(encoded.applied[0].before),
                  value_in(s.base, key.key));
      }
    }
  }
}

TEST(EncodeChanges, AValueEqualToTheStoredOneChangesNothing) {
  // The values are those of the example file in other spellings: a trailing zero in 35.750, a
  // lower-case compound name and a delta of zero. They must compare as integers, not as text.
  const EncodedSetup encoded =
      encode_changes(kIndyCarFile, SimKind::IndyCar,
                     {set("fuel", "35.750"), set("rf_compound", "hard"),
                      set("gear1", "3.5"), add("stagger", "0")});
  ASSERT_TRUE(encoded.faults.empty());
  EXPECT_EQ(encoded.bytes, kIndyCarFile);
  // Changes without effect are still reported, one entry for each, so a caller can match entries
  // to its changes by position.
  ASSERT_EQ(encoded.applied.size(), 4u);
  for (const AppliedChange& change : encoded.applied) {
    EXPECT_FALSE(change.changed()) << change.field->key;
  }
}

// Changes are made in order, each on what the ones before it left, and
// report the value before and after each.
TEST(EncodeChanges, SetsAndDeltasInOrder) {
  // The forms of number are mixed on purpose: subtracting -5 raises lf_shocks from 40 to 45, 3.5e1
  // is 35, and +1.05 has an explicit sign. Taking 100 from a cross weight of 35 goes below zero to
  // -65, which a signed field holds.
  const EncodedSetup encoded =
      encode_changes(kNascarFile, SimKind::Nascar,
                     {add("fuel", "2"), add("fuel", "0.25"),
                      subtract("rf_camber", "0.25"), set("steering_lock", "-3"),
                      subtract("lf_shocks", "-5"), set("air_dam", "3.5e1"),
                      add("cross_weight", "-100"), set("gear4", "+1.05")});
  ASSERT_TRUE(encoded.faults.empty());
  std::vector<std::string> steps;
  for (const AppliedChange& change : encoded.applied) {
    steps.push_back(change.field->key + " " + value_text(change.before) +
                    " -> " + value_text(change.after));
  }
  // The two fuel lines show the chain: the second change starts from 24, where the first one
  // ended, not from the file's 22.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "fuel 22 -> 24", "fuel 24 -> 24.25",
                       "rf_camber -2.75 -> -3", "steering_lock 16 -> -3",
                       "lf_shocks 40 -> 45", "air_dam 3.5 -> 35",
                       "cross_weight 35 -> -65", "gear4 1 -> 1.05"}));
  // The derived cross_weight_pct stands in the list beside cross_weight, though no change names
  // it.
  expect_same_values(kNascarFile, encoded.bytes,
                     {"fuel", "rf_camber", "steering_lock", "lf_shocks",
                      "air_dam", "cross_weight", "cross_weight_pct", "gear4"});
  EXPECT_EQ(value_in(encoded.bytes, "fuel"), "24.25");
  EXPECT_EQ(value_in(encoded.bytes, "cross_weight_pct"), "48.1");
  EXPECT_EQ(value_in(encoded.bytes, "gear4"), "1.05");
}

// A field beyond the end of a short file extends the file as far as that
// field needs, with the bytes the reader assumes there, so every other
// value reads as before; a value the file already gives extends nothing.
TEST(EncodeChanges, AShortFileGrowsOnlyAsFarAsTheFieldNeeds) {
  // These 126 bytes end in the middle of the detection slot and of the rear bias: bytes 124 and
  // 125 are the file's, and 126 and 127 read as 0xAA.
  const std::string short_nascar = kNascarFile.substr(0, 126);
  const struct {
    const char* name;
    std::string file;
    // The empty files are given as IndyCar, since nothing overwrites the slot's fill and that is
    // how they read.
    SimKind sim;
    std::vector<FieldChange> changes;
    // The expected length is the old one or the end of the furthest field whose integer changed,
    // whichever is larger. Fuel alone takes an empty file to 36 bytes; boost level and a tire
    // pressure together take it to 116, the further of their two ends.
    std::size_t size;
    // Keys whose values may differ, including derived ones. It stays empty where the file gives
    // the values already or gets them back.
    std::vector<std::string> changed_keys;
  } cases[] = {
      {"a NASCAR file of 126 bytes, a field within it",
       short_nascar,
       SimKind::Nascar,
       {set("fuel", "40"), set("cross_weight", "-20")},
       126,
       {"fuel", "cross_weight", "cross_weight_pct"}},
      {"a NASCAR file of 126 bytes, its rear bias",
       short_nascar,
       SimKind::Nascar,
       {set("rear_bias", "1700")},
       128,
       {"rear_bias", "rear_bias_pct"}},
      {"a NASCAR file of 126 bytes, its rear bias as the file gives it",
       short_nascar,
       SimKind::Nascar,
       {set("rear_bias", value_in(short_nascar, "rear_bias"))},
       126,
       {}},
      {"an empty file, its fuel",
       "",
       SimKind::IndyCar,
       {set("fuel", "35.75")},
       36,
       {"fuel"}},
      {"an empty file, its boost level and a tire",
       "",
       SimKind::IndyCar,
       {set("boost_level", "4"), set("rr_pressure", "30")},
       116,
       {"boost_level", "rr_pressure"}},
      {"an empty file, values it already gives",
       "",
       SimKind::IndyCar,
       {set("fuel", "0"), set("lf_compound", "Soft"), add("brake_bias", "0")},
       0,
       {}},
      {"an empty file, a value set and set back",
       "",
       SimKind::IndyCar,
       {set("brake_bias", "58"), set("brake_bias", "0")},
       0,
       {}},
      {"an IndyCar file of 100 bytes, past its end",
       kIndyCarFile.substr(0, 100),
       SimKind::IndyCar,
       {set("anti_roll_rear", "-3")},
       110,
       {"anti_roll_rear"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodedSetup encoded = encode_changes(c.file, c.sim, c.changes);
    ASSERT_TRUE(encoded.faults.empty()) << encoded.faults[0].message;
    EXPECT_EQ(encoded.bytes.size(), c.size);
    // Beside the changed fields, each byte is the file's or, beyond its
    // end, the one the reader assumes.
    std::string assumed = c.file.substr(0, c.size);
    // Builds the expected file by hand instead of asking setup_buffer_of, so the padding rule is
    // stated a second time and independently. For the 126-byte file grown to 128 it adds two 0xAA
    // bytes; for the others it adds zeros.
    for (std::size_t i = assumed.size(); i < c.size; ++i) {
      assumed.push_back(i >= 124 ? '\xAA' : '\0');
    }
    EXPECT_EQ(bytes_outside_keys(assumed, encoded.bytes, c.changed_keys),
              std::vector<std::size_t>());
    // Compares against the original short file, not the padded one: growing must not alter what
    // any other key reads, nor which simulation the file reads as.
    expect_same_values(c.file, encoded.bytes, c.changed_keys);
  }
}

TEST(EncodeChanges, BytesNoFieldReadsAreKept) {
  // The 72 extra bytes lie beyond the buffer, so they can reach the result only by being copied
  // from the file.
  std::string file = kNascarFile + std::string(72, '\x5A');
  file[0] = '\x77';    // a tire entry's first half, not read for NASCAR
  file[110] = '\x66';  // between the steering lock and the left bias
  const EncodedSetup encoded = encode_changes(
      file, SimKind::Nascar, {set("rf_pressure", "50"), set("left_bias", "1")});
  ASSERT_TRUE(encoded.faults.empty());
  // The list holds bytes whose content differs, not all bytes written. A left bias of 1 is stored
  // as 01 00 00 00, and its upper two bytes, 118 and 119, were zero before, so just 116 and 117
  // appear.
  EXPECT_EQ(differing_bytes(file, encoded.bytes),
            (std::vector<std::size_t>{4, 116, 117}));
  EXPECT_EQ(encoded.bytes.substr(128), file.substr(128));
  EXPECT_EQ(value_in(encoded.bytes, "left_bias"), "1");
}

TEST(EncodeChanges, CompoundsByNameInAnyCaseOrByNumber) {
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {
      {"hard", "Hard"}, {"RAIN", "Rain"}, {"mEd", "Med"},
      {"soft", "Soft"}, {"0", "Soft"},    {"2.0", "Hard"},
      {"3e0", "Rain"},  {"4", "4"},       {"65535", "65535"},
  };
  // "2.0" and "3e0" are whole numbers in another form and give Hard and Rain. 4 and 65535 are
  // valid integers without a name and read back as digits.
  for (const auto& c : cases) {
    const EncodedSetup encoded = encode_changes(kIndyCarFile, SimKind::IndyCar,
                                                {set("lr_compound", c.given)});
    ASSERT_TRUE(encoded.faults.empty()) << c.given;
    EXPECT_EQ(value_in(encoded.bytes, "lr_compound"), c.stored) << c.given;
    // With one compound changed, the other tires' compounds and all other keys must stay as they
    // were.
    expect_same_values(kIndyCarFile, encoded.bytes, {"lr_compound"});
  }
}

// Written out by hand in the order in which the unknown-key message lists them. A field added to
// the record table, removed or moved has to be changed here too. Derived keys are not listed, as
// they cannot be set.
const char kIndyCarKeys[] =
    "fuel, stagger, steering_lock, rf_compound, rf_pressure, rf_camber, "
    "rf_shocks, rr_compound, rr_pressure, rr_camber, rr_shocks, lr_compound, "
    "lr_pressure, lr_camber, lr_shocks, lf_compound, lf_pressure, lf_camber, "
    "lf_shocks, gear1, gear2, gear3, gear4, gear5, gear6, front_wing, "
    "rear_wing, boost_level, anti_roll_front, anti_roll_rear, brake_bias";
const char kNascarKeys[] =
    "fuel, stagger, steering_lock, rf_pressure, rf_camber, rf_shocks, "
    "rr_pressure, rr_camber, rr_shocks, lr_pressure, lr_camber, lr_shocks, "
    "lf_pressure, lf_camber, lf_shocks, gear1, gear2, gear3, gear4, air_dam, "
    "rear_spoiler, left_bias, rear_bias, cross_weight";

// Each refusal: its kind, the change it names and its message; nothing is
// given back but the faults.
TEST(EncodeChanges, Refusals) {
  // Byte 124 is the one slot byte this file holds. Setting it to 0x01 makes the slot differ from
  // the fill, so the file reads as NASCAR although the three bytes after it are assumed to be
  // 0xAA.
  std::string short_nascar = kNascarFile.substr(0, 125);
  short_nascar[124] = '\x01';
  // Each case is built to cause exactly one fault. Most make a single change; the rear bias set to
  // 0 and then lowered by 1431655766 needs two, and there the fault must name index 1, as the
  // first change is fine.
  const struct {
    const char* name;
    std::string file;
    SimKind sim;
    std::vector<FieldChange> changes;
    Kind kind;
    std::size_t change;
    // Compared whole, so a change of wording shows up here. A sum out of range shows its result,
    // as with a steering lock of 18 less 40000, which gives -39982. A value of 1e30 is shown as it
    // was typed, and a delta of 1e30 is not shown at all.
    std::string message;
  } cases[] = {
      {"too many decimals",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuel", "35.555")},
       Kind::kNotAtScale,
       0,
       "fuel is kept in hundredths"},
      {"thousandths",
       kNascarFile,
       SimKind::Nascar,
       {set("stagger", "0.0005")},
       Kind::kNotAtScale,
       0,
       "stagger is kept in thousandths"},
      {"tenths",
       kNascarFile,
       SimKind::Nascar,
       {set("air_dam", "3.55")},
       Kind::kNotAtScale,
       0,
       "air_dam is kept in tenths"},
      {"whole numbers",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("steering_lock", "16.5")},
       Kind::kNotAtScale,
       0,
       "steering_lock is kept in whole numbers"},
      {"more decimals than any number keeps",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuel", "1e-30")},
       Kind::kNotAtScale,
       0,
       "fuel is kept in hundredths"},
      {"a delta with too many decimals",
       kIndyCarFile,
       SimKind::IndyCar,
       {add("fuel", "0.001")},
       Kind::kNotAtScale,
       0,
       "fuel is kept in hundredths"},
      {"beyond 16 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("steering_lock", "32768")},
       Kind::kOutOfRange,
       0,
       "steering_lock holds -32768 to 32767, not 32768"},
      {"beyond 32 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuel", "21474836.48")},
       Kind::kOutOfRange,
       0,
       "fuel holds -21474836.48 to 21474836.47, not 21474836.48"},
      {"below 32 bits",
       kNascarFile,
       SimKind::Nascar,
       {set("left_bias", "-2147483649")},
       Kind::kOutOfRange,
       0,
       "left_bias holds -2147483648 to 2147483647, not -2147483649"},
      {"beyond 64 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuel", "1e30")},
       Kind::kOutOfRange,
       0,
       "fuel holds -21474836.48 to 21474836.47, not 1e30"},
      {"a sum beyond 32 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {add("fuel", "21474836")},
       Kind::kOutOfRange,
       0,
       "fuel holds -21474836.48 to 21474836.47, not 21474871.75"},
      {"a difference beyond 16 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {subtract("steering_lock", "40000")},
       Kind::kOutOfRange,
       0,
       "steering_lock holds -32768 to 32767, not -39982"},
      {"a delta beyond 64 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {subtract("fuel", "1e30")},
       Kind::kOutOfRange,
       0,
       "fuel holds -21474836.48 to 21474836.47"},
      {"a compound beyond 16 bits",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("rf_compound", "65536")},
       Kind::kOutOfRange,
       0,
       "rf_compound holds 0 to 65535, not 65536"},
      {"a negative compound",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("lf_compound", "-1")},
       Kind::kOutOfRange,
       0,
       "lf_compound holds 0 to 65535, not -1"},
      {"a compound of no name",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("rr_compound", "Sfot")},
       Kind::kNotACompound,
       0,
       "rr_compound: \"Sfot\" is no compound: Soft, Med, Hard, Rain, or a "
       "number from 0 to 65535"},
      {"a compound in part",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("rr_compound", "2.5")},
       Kind::kNotAtScale,
       0,
       "rr_compound is kept in whole numbers"},
      {"a compound's delta",
       kIndyCarFile,
       SimKind::IndyCar,
       {add("rf_compound", "1")},
       Kind::kCompoundDelta,
       0,
       "rf_compound is a compound, no quantity: set it by name or number"},
      {"not a number",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuel", "abc")},
       Kind::kNotANumber,
       0,
       "fuel: \"abc\" is not a number"},
      {"an empty value",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuel", "")},
       Kind::kNotANumber,
       0,
       "fuel: \"\" is not a number"},
      {"a delta that is not a number",
       kNascarFile,
       SimKind::Nascar,
       {subtract("fuel", "1,5")},
       Kind::kNotANumber,
       0,
       "fuel: \"1,5\" is not a number"},
      {"a derived key",
       kNascarFile,
       SimKind::Nascar,
       {set("left_bias_pct", "50")},
       Kind::kDerived,
       0,
       "left_bias_pct is worked out from left_bias: set left_bias instead"},
      {"the cross weight's share",
       kNascarFile,
       SimKind::Nascar,
       {add("cross_weight_pct", "1")},
       Kind::kDerived,
       0,
       "cross_weight_pct is worked out from cross_weight: set cross_weight "
       "instead"},
      {"an IndyCar key in a NASCAR setup",
       kNascarFile,
       SimKind::Nascar,
       {set("front_wing", "12")},
       Kind::kOtherSimulation,
       0,
       "front_wing is a key of IndyCar setups, not of NASCAR ones"},
      {"a NASCAR key in an IndyCar setup",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("air_dam", "3")},
       Kind::kOtherSimulation,
       0,
       "air_dam is a key of NASCAR setups, not of IndyCar ones"},
      {"a NASCAR share in an IndyCar setup",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("rear_bias_pct", "3")},
       Kind::kOtherSimulation,
       0,
       "rear_bias_pct is a key of NASCAR setups, not of IndyCar ones"},
      {"an unknown IndyCar key",
       kIndyCarFile,
       SimKind::IndyCar,
       {set("fuels", "3")},
       Kind::kUnknownKey,
       0,
       std::string("unknown key \"fuels\"; the keys of IndyCar setups are ") +
           kIndyCarKeys},
      {"an unknown NASCAR key, as keys are spelled",
       kNascarFile,
       SimKind::Nascar,
       {set("Fuel", "3")},
       Kind::kUnknownKey,
       0,
       std::string("unknown key \"Fuel\"; the keys of NASCAR setups are ") +
           kNascarKeys},
      {"a rear bias that tells IndyCar",
       kNascarFile,
       SimKind::Nascar,
       {set("rear_bias", "-1431655766")},
       Kind::kChangesSimulation,
       0,
       "rear_bias -1431655766 would make the file read as IndyCar"},
      {"a rear bias that tells IndyCar, by a delta",
       kNascarFile,
       SimKind::Nascar,
       {set("rear_bias", "0"), subtract("rear_bias", "1431655766")},
       Kind::kChangesSimulation,
       1,
       "rear_bias -1431655766 would make the file read as IndyCar"},
      {"a rear bias that tells IndyCar in a file of 125 bytes",
       short_nascar,
       SimKind::Nascar,
       {set("rear_bias", "-1431655766")},
       Kind::kChangesSimulation,
       0,
       "rear_bias -1431655766 would make the file read as IndyCar"},
      {"a file that reads as the other simulation",
       kIndyCarFile,
       SimKind::Nascar,
       {set("fuel", "1")},
       Kind::kReadsAsOther,
       kWholeFile,
       "the file reads as IndyCar, not as NASCAR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodedSetup encoded = encode_changes(c.file, c.sim, c.changes);
    // Ends the test unless there is one fault, as the lines below read faults[0].
    ASSERT_EQ(encoded.faults.size(), 1u);
    EXPECT_EQ(encoded.faults[0].kind, c.kind);
    EXPECT_EQ(encoded.faults[0].change, c.change);
    EXPECT_EQ(encoded.faults[0].message, c.message);
    // A refusal returns no bytes, not even the unchanged file, so a caller cannot mistake it for a
    // result.
    EXPECT_EQ(encoded.bytes, "");
    EXPECT_TRUE(encoded.applied.empty());
  }
}

// Every change is checked, and one refused change refuses them all.
TEST(EncodeChanges, EveryFaultIsReportedAndNothingIsChanged) {
  // Three of the four changes are refused for different reasons. The rf_pressure of 33 is valid by
  // itself and must be dropped with them. For air_dam the key is refused before its value "x" is
  // looked at, so it yields one fault, not two.
  const EncodedSetup encoded =
      encode_changes(kIndyCarFile, SimKind::IndyCar,
                     {set("fuel", "35.555"), set("rf_pressure", "33"),
                      set("air_dam", "x"), add("brake_bias", "abc")});
  std::vector<std::size_t> changes;
  for (const ChangeFault& fault : encoded.faults)
    changes.push_back(fault.change);
  // The indices are positions in the caller's list, in rising order; 1 is absent because that
  // change had no fault.
  EXPECT_EQ(changes, (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(encoded.bytes, "");
  EXPECT_TRUE(encoded.applied.empty());
}

}  // namespace
}  // namespace report
