// Two setups compared field by field, exactly: what `rigtool diff` shows.
// The comparison runs over the field model (report/setup_fields.h), so every
// field of either simulation is compared by one rule and no field has code
// of its own.
//
// Two setups of one simulation have the same fields. An IndyCar and a NASCAR
// setup compare on the fields both have; a field only one of them has is a
// difference, with no value on the other side.
#ifndef RIGPRINT_RIGTOOL_SETUP_COMPARISON_H_
#define RIGPRINT_RIGTOOL_SETUP_COMPARISON_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "report/decimal.h"
#include "report/record_layout.h"
#include "report/setup_fields.h"

namespace rigtool {

// One field of the two setups.
struct FieldComparison {
  const report::SetupField* field;  // points into report::all_setup_fields()
  std::optional<report::FieldValue> a;  // empty when A's simulation lacks it
  std::optional<report::FieldValue> b;  // empty when B's simulation lacks it
  // b - a, exactly, when both values are numbers of a field whose values are
  // quantities (0 when they are equal); empty when no number applies: a
  // field one side lacks, or a compound, whose values are names (or, stored
  // outside the names, numbers that count nothing).
  std::optional<report::Decimal> change;
  bool differs;  // the values are not equal, or one side lacks the field
};

struct SetupComparison {
  report::SimKind a_sim;
  report::SimKind b_sim;
  // Every field that either setup has, in key order.
  std::vector<FieldComparison> fields;
  std::size_t differing;  // how many of `fields` differ
};

// The comparison of setup `a` with setup `b`. Values are equal when they are
// the same number, whatever its decimals, or the same name; a name never
// equals a number.
SetupComparison compare_setups(const report::DecodedSetup& a,
                               const report::DecodedSetup& b);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SETUP_COMPARISON_H_
