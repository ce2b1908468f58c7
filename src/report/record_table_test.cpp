/*
 * Checks the record tables of both simulations and the functions that read through them. Some
 * tests put known integers into a buffer and read them back through the real rows; others walk
 * whole tables for overlaps and repeated keys, or build rows of their own to try each width and
 * signedness at its limits. The case lists fetch their rows by key through one helper, which
 * reports a missing key as a test failure.
 */
#include "report/record_table.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/indycar_record.h"
#include "report/nascar_record.h"
#include "report/record_layout.h"
#include "report/setup_buffer.h"

namespace report {
namespace {

// Finds a row by key. A missing key is recorded as a failure, and the caller gets an empty row
// instead of a null dereference.
const StoredField& row(const SimDescriptor& sim, const std::string& key) {
  const StoredField* field = find_stored_field(sim, key);
  if (field == nullptr) ADD_FAILURE() << "no row " << key;
  // Static because the function returns a reference to it.
  static const StoredField kNone{};
  return field != nullptr ? *field : kNone;
}

// The two tables read the same bytes differently: the IndyCar compound and
// the NASCAR pressure-only tire entries, the wings and the spoilers.
TEST(RecordTables, EachRowReadsItsOwnBytes) {
  SetupBuffer buffer;
  for (std::size_t i = 0; i < SetupBuffer::kSize; i += 2) {
    // Each 16-bit word holds its own offset, so a value read back names the bytes it came from: a
    // 4-byte field at 28 gives 28 + (30 << 16) = 1966108. A wrong offset, a wrong width or swapped
    // words would give another number.
    buffer.write_int16(i, static_cast<std::int16_t>(i));
  }
  const struct {
    const SimDescriptor& sim;
    const char* key;
    std::int64_t expected;
  } cases[] = {
      {kIndyCar, "lf_compound", 24},
      {kIndyCar, "lf_pressure", 28 + (30 << 16)},
      {kIndyCar, "rr_camber", 52 + (54 << 16)},
      {kIndyCar, "lr_shocks", 72 + (74 << 16)},
      {kIndyCar, "fuel", 32 + (34 << 16)},
      {kIndyCar, "stagger", 44 + (46 << 16)},
      {kIndyCar, "front_wing", 36 + (38 << 16)},
      {kIndyCar, "rear_wing", 40 + (42 << 16)},
      {kIndyCar, "gear6", 100 + (102 << 16)},
      {kIndyCar, "anti_roll_front", 104},
      {kIndyCar, "steering_lock", 106},
      {kIndyCar, "anti_roll_rear", 108},
      {kIndyCar, "brake_bias", 112},
      {kIndyCar, "boost_level", 114},
      {kNascar, "rf_pressure", 4 + (6 << 16)},
      {kNascar, "air_dam", 36 + (38 << 16)},
      {kNascar, "rear_spoiler", 40 + (42 << 16)},
      {kNascar, "lf_camber", 60 + (62 << 16)},
      {kNascar, "rf_shocks", 64 + (66 << 16)},
      {kNascar, "gear4", 92 + (94 << 16)},
      {kNascar, "steering_lock", 106},
      {kNascar, "left_bias", 116 + (118 << 16)},
      {kNascar, "cross_weight", 120 + (122 << 16)},
      {kNascar, "rear_bias", 124 + (126 << 16)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_integer(row(c.sim, c.key), buffer), c.expected)
        << c.sim.key << " " << c.key;
  }
}

// Every row lies within its simulation's record, no two rows share a byte,
// and keys and labels are unique: a mistyped offset or a row given twice
// shows here.
TEST(RecordTables, RowsAreWellFormed) {
  for (const SimDescriptor* sim : simulations()) {
    SCOPED_TRACE(sim->key);
    // One entry for each byte of the record, holding the key of the row that claimed it. Bytes
    // that no row claims stay empty and are not reported, so gaps between fields are allowed.
    std::vector<std::string> owner(sim->layout_length);
    std::set<std::string_view> keys;
    std::set<std::string_view> labels;
    for (const StoredField& field : sim->fields) {
      const std::string key(field.key);
      EXPECT_TRUE(field.width == 2 || field.width == 4) << key;
      EXPECT_TRUE(field.scale == 1 || field.scale == 10 || field.scale == 100 ||
                  field.scale == 1000)
          << key;
      // An ASSERT, not an EXPECT: the loop below indexes owner with these offsets, so a row that
      // runs past the record must end the test first.
      ASSERT_LE(field.offset + field.width, sim->layout_length) << key;
      for (std::size_t i = field.offset; i < field.offset + field.width; ++i) {
        // On an overlap the failure shows both rows: the message names the later one, and the
        // compared value is the key of the earlier one.
        EXPECT_EQ(owner[i], "") << key << " shares byte " << i;
        owner[i] = key;
      }
      // compound_name() takes a std::uint16_t, so a compound row has to be an unsigned field of
      // two bytes.
      if (field.compound) {
        EXPECT_EQ(field.width, 2u) << key;
        EXPECT_EQ(field.signedness, kUnsigned) << key;
      }
      EXPECT_TRUE(keys.insert(field.key).second) << key;
      EXPECT_TRUE(labels.insert(field.label).second) << key;
    }
    // The same key and label sets are used again, so a derived row may not repeat a stored row's
    // key or label either.
    for (const DerivedField& field : sim->derived) {
      // The source must be a row of this simulation's own table; a row of the other one would read
      // bytes by the wrong layout.
      EXPECT_GE(field.from, sim->fields.begin()) << field.key;
      EXPECT_LT(field.from, sim->fields.end()) << field.key;
      EXPECT_TRUE(keys.insert(field.key).second) << field.key;
      EXPECT_TRUE(labels.insert(field.label).second) << field.key;
    }
  }
}

TEST(RecordTables, LookupsWhileCompiling) {
  // Declaring the results constexpr forces these lookups into the build, so a misspelled key here
  // stops compilation before any test runs.
  constexpr const StoredField& camber =
      field_of(kIndyCarFields, "rr_", "camber");
  EXPECT_EQ(camber.key, "rr_camber");
  constexpr auto shocks = tire_fields(kNascarFields, "shocks");
  EXPECT_EQ(shocks[0]->key, "rf_shocks");
  EXPECT_EQ(shocks[3]->key, "lf_shocks");
  constexpr const DerivedField& share =
      field_of(kNascarShares, "cross_weight_pct");
  EXPECT_EQ(share.from->key, "cross_weight");
  // Stored and derived rows are searched separately: the key of a share is not found among the
  // stored fields, only among the derived ones.
  EXPECT_EQ(find_stored_field(kNascar, "left_bias_pct"), nullptr);
  EXPECT_EQ(find_derived_field(kNascar, "left_bias_pct")->from->key,
            "left_bias");
  EXPECT_EQ(find_stored_field(kIndyCar, "air_dam"), nullptr);
}

// Fields of each width and signedness: their range, their bytes and the
// integer those give.
TEST(StoredFieldIntegers, WidthAndSignedness) {
  const struct {
    const char* name;
    std::size_t width;
    Signedness signedness;
    std::int64_t min;
    std::int64_t max;
  } cases[] = {
      {"signed 16", 2, kSigned, -32768, 32767},
      {"unsigned 16", 2, kUnsigned, 0, 65535},
      {"signed 32", 4, kSigned, -2147483648LL, 2147483647},
      {"unsigned 32", 4, kUnsigned, 0, 4294967295LL},
  };
  for (const auto& c : cases) {
    // Offset 10 leaves a byte on each side for the neighbour checks below. It is also not a
    // multiple of four, so the 4-byte cases show that a field needs no alignment.
    const StoredField field{"x",          "X", 10,         c.width,
                            c.signedness, 1,   Unit::kNone};
    EXPECT_EQ(min_integer(field), c.min) << c.name;
    EXPECT_EQ(max_integer(field), c.max) << c.name;
    for (std::int64_t integer : {c.min, c.max, std::int64_t{0}}) {
      // The fill lies from byte 124 on, so the bytes around this field start as zero.
      SetupBuffer buffer = unread_setup_buffer();
      write_integer(field, integer, buffer);
      EXPECT_EQ(read_integer(field, buffer), integer) << c.name;
      // The neighbours keep their bytes.
      EXPECT_EQ(buffer.data()[9], 0) << c.name;
      EXPECT_EQ(buffer.data()[10 + c.width], 0) << c.name;
    }
    // All bits set: -1 signed, the largest value unsigned.
    SetupBuffer ones;
    // Sets four bytes whatever the width; a 2-byte field must take only the first two.
    for (std::size_t i = 0; i < 4; ++i) ones.data()[10 + i] = 0xFF;
    EXPECT_EQ(read_integer(field, ones), c.signedness == kSigned ? -1 : c.max)
        << c.name;
  }
}

TEST(StoredFieldIntegers, ValuesAtTheirScale) {
  SetupBuffer buffer;
  // The offsets don't overlap, so one buffer can serve rows of both simulations. With their
  // decimals the integers stand for 35.75, -3.5 and 0.500; the pressure row reads bytes left at
  // zero.
  buffer.write_int32(32, 3575);
  buffer.write_int32(36, -35);
  buffer.write_int32(44, 500);
  const struct {
    const SimDescriptor& sim;
    const char* key;
    std::int64_t units;
    int decimals;
  } cases[] = {
      {kIndyCar, "fuel", 3575, 2},
      {kNascar, "air_dam", -35, 1},
      {kNascar, "stagger", 500, 3},
      {kIndyCar, "rf_pressure", 0, 0},
  };
  for (const auto& c : cases) {
    const Decimal value = read_value(row(c.sim, c.key), buffer);
    EXPECT_EQ(value.units, c.units) << c.key;
    EXPECT_EQ(value.decimals, c.decimals) << c.key;
  }
  EXPECT_EQ(decimals_of(1), 0);
  EXPECT_EQ(decimals_of(10), 1);
  EXPECT_EQ(decimals_of(100), 2);
  EXPECT_EQ(decimals_of(1000), 3);
}

// Covers each symbol and the empty one, with "%" taken from a stored row as well as a derived one.
TEST(RecordTables, Units) {
  const struct {
    const SimDescriptor& sim;
    const char* key;
    const char* unit;
  } cases[] = {
      {kIndyCar, "fuel", "gal"},        {kNascar, "fuel", "gal"},
      {kIndyCar, "lr_pressure", "psi"}, {kNascar, "rf_shocks", "%"},
      {kNascar, "left_bias", "lb"},     {kNascar, "cross_weight", "lb"},
      {kIndyCar, "rf_camber", ""},      {kIndyCar, "rf_compound", ""},
      {kIndyCar, "brake_bias", ""},     {kNascar, "air_dam", ""},
      {kNascar, "stagger", ""},         {kIndyCar, "gear1", ""},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(unit_symbol(row(c.sim, c.key).unit), c.unit) << c.key;
  }
  EXPECT_STREQ(unit_symbol(find_derived_field(kNascar, "rear_bias_pct")->unit),
               "%");
}

// 3 is the last compound with a name and 4 the first without, so the two pin the bound of the name
// table. 65535 is the largest integer a compound field can hold.
TEST(Compounds, NamesAndNumbers) {
  EXPECT_STREQ(compound_name(0), "Soft");
  EXPECT_STREQ(compound_name(3), "Rain");
  EXPECT_EQ(compound_name(4), nullptr);
  EXPECT_EQ(compound_text(2), "Hard");
  EXPECT_EQ(compound_text(65535), "65535");
}

}  // namespace
}  // namespace report
