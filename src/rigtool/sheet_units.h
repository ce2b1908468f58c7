// The units a pit sheet shows a setup's values in: as the setup stores them
// (US units) or metric. The metric conversions are exact decimal products,
// each rounded half away from zero once, so that a sheet shows the same
// digits on every host.
#ifndef RIGPRINT_RIGTOOL_SHEET_UNITS_H_
#define RIGPRINT_RIGTOOL_SHEET_UNITS_H_

#include <string>

#include "report/setup_fields.h"

namespace rigtool {

// The units a pit sheet shows its values in.
enum class Units { kUs, kMetric };

// A value as a sheet shows it: its number (or compound name) and its unit
// symbol ("" for none).
struct ShownValue {
  std::string number;
  std::string unit;
};

// `value` of `field` (report/setup_fields.h) as the sheet shows it. kUs: as
// stored, the number at the field's decimals (report::fixed_text, as diff
// prints values), the unit the record table gives (field.unit). kMetric:
// fuel (gal) in litres, "L", one decimal (1 US gallon = 3.785411784 L);
// pressures (psi) in kilopascals, "kPa", whole (1 psi = 6.894757293168 kPa);
// weights (lb) in kilograms, "kg", whole (1 lb = 0.45359237 kg); each
// rounded half away from zero; every other field (%, shares, unitless) as
// kUs shows it. A compound's name (the string alternative of FieldValue) is
// shown as it is with no unit. A number whose metric value would not fit in
// 64 bits keeps its stored unit (no value report::decode_setup gives, from
// at most 32 bits, is one).
ShownValue shown_value(const report::SetupField& field,
                       const report::FieldValue& value, Units units);

// The shown value as one text: "35 psi", "-1.25", "Soft".
std::string shown_text(const report::SetupField& field,
                       const report::FieldValue& value, Units units);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SHEET_UNITS_H_
