/*
 * Walks the full field list once and looks each field up in both setups, so rows come out in that
 * list's order whichever simulations the setups belong to.
 */
#include "rigtool/setup_comparison.h"

#include <string>
#include <variant>

namespace rigtool {

namespace {

// The value `setup` holds for `field`; empty when its simulation lacks it.
std::optional<report::FieldValue> value_of(const report::DecodedSetup& setup,
                                           const report::SetupField& field) {
  for (const report::SetupValue& entry : setup.values) {
    // Fields are matched by address, so an entry must point into the same field table that
    // all_setup_fields() returns.
    if (entry.field == &field) return entry.value;
  }
  return std::nullopt;
}

}  // namespace

SetupComparison compare_setups(const report::DecodedSetup& a,
                               const report::DecodedSetup& b) {
  SetupComparison result{a.sim, b.sim, {}, 0};
  for (const report::SetupField& field : report::all_setup_fields()) {
    FieldComparison row{&field, value_of(a, field), value_of(b, field),
                        std::nullopt, false};
    if (!row.a && !row.b) continue;
    if (!row.a || !row.b) {
      row.differs = true;
    } else {
      row.differs = !(*row.a == *row.b);
      const auto* a_number = std::get_if<report::Decimal>(&*row.a);
      const auto* b_number = std::get_if<report::Decimal>(&*row.b);
      // The type alone does not decide: a named field can hold a plain number too, such as
      // compound 4, and still gets no change.
      if (!field.named && a_number && b_number) {
        row.change = report::difference(*a_number, *b_number);
      }
    }
    if (row.differs) ++result.differing;
    result.fields.push_back(std::move(row));
  }
  return result;
}

}  // namespace rigtool
