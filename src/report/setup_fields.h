// The setup field model: every value a setup holds, for both simulations, in
// one ordered table built from the simulations' record tables
// (record_table.h). A field has a key (for data formats), a label (as a
// person reads it), its decimals (the stored integer is the value times
// 10^decimals), its unit and the simulations that have it. decode_setup
// turns the bytes of a setup file into its simulation and the exact value of
// each of its fields, so that a listing, an export format or a comparison is
// written once for all fields.
#ifndef RIGPRINT_REPORT_SETUP_FIELDS_H_
#define RIGPRINT_REPORT_SETUP_FIELDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/decimal.h"
#include "report/record_layout.h"
#include "report/record_table.h"

namespace report {

struct SetupField {
  std::string key;    // "rf_camber"
  std::string label;  // "RF camber"
  int decimals;       // the value is the stored integer / 10^decimals
  std::string unit;   // "gal", "psi", "%", "lb"; "" where the record names
                      // none (unit_symbol)
  bool indycar;       // IndyCar setups have it
  bool nascar;        // NASCAR setups have it
  bool named;         // its values are names (the IndyCar compounds), a
                      // number only where a stored value has no name: no
                      // quantity, so two values have no difference to count
  bool derived;       // worked out from a stored field (a weight's share),
                      // never stored itself
  std::string derived_from;  // the key of that stored field ("left_bias");
                             // "" for a stored field

  bool belongs_to(SimKind sim) const {
    return sim == SimKind::IndyCar ? indycar : nascar;
  }
};

// Every field of either simulation, in key order, which is also the column
// order of a sheet holding setups of both: each simulation's fields in the
// order of its table, IndyCar's first, then those only NASCAR has. So:
// fuel, stagger, steering_lock; tire by tire (rf, rr, lr, lf) its compound,
// pressure, camber and shocks; gear1 to gear6; front_wing, rear_wing,
// boost_level, anti_roll_front, anti_roll_rear, brake_bias; air_dam,
// rear_spoiler; left_bias, rear_bias, cross_weight and their percentages
// left_bias_pct, rear_bias_pct, cross_weight_pct.
const std::vector<SetupField>& all_setup_fields();

// The fields of `sim` in key order: pointers into all_setup_fields().
const std::vector<const SetupField*>& setup_fields(SimKind sim);

// The field of `sim` whose key is `key`; nullptr when it has none.
const SetupField* find_setup_field(SimKind sim, std::string_view key);

// A field's value: an exact number at the field's decimals, or the name of an
// IndyCar compound ("Soft", "Med", "Hard", "Rain"; a compound above 3 is its
// number). Values are equal when they are the same name or the same number.
using FieldValue = std::variant<Decimal, std::string>;

// The value as text: a number in its shortest exact form (shortest_text), a
// name as it is.
std::string value_text(const FieldValue& value);

// The value of the stored field `field` holding the stored integer
// `integer`: a compound's name where it has one, else the integer at the
// field's scale.
FieldValue stored_value(const StoredField& field, std::int64_t integer);

struct SetupValue {
  const SetupField* field;  // points into all_setup_fields()
  FieldValue value;
};

struct DecodedSetup {
  SimKind sim;
  std::vector<SetupValue> values;  // every field of sim, in key order
};

// The simulation and the field values of a setup file whose bytes, from its
// start, are `file`. The simulation is told and the record read as the
// report does: only the first 128 bytes count, bytes a shorter file lacks
// read as unread_setup_buffer() has them, and no value is checked. Never
// fails: any bytes, none included, are a setup.
//
// Values are the stored integers at their scale, exactly: fuel in gallons
// (hundredths / 100), stagger thousandths / 1000, cambers, gear ratios, wings
// and the rear spoiler hundredths / 100, the air dam tenths / 10; pressures,
// shocks, steering lock, the in-car settings and the weights as stored; each
// weight percentage is weight_share_tenths / 10 of its pounds (the cross
// weight's counted from the even split, cross weight plus 1750).
DecodedSetup decode_setup(std::string_view file);

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_FIELDS_H_
