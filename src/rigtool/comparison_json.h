// The JSON form of a comparison of two setups, as `rigtool diff --format
// json` writes it for a script: one object,
//
//   {"a": {...}, "b": {...},
//    "fields": [{"key": "fuel", "a": 35.75, "b": 36, "change": 0.25}, ...]}
//
// `a` and `b` describe the two setups as export does; `fields` holds, in
// key order, every field that differs (every field either setup has, when
// all are asked for). A number is its exact value in the shortest form, a
// compound its name; "a" or "b" is null where that setup's simulation lacks
// the field, "change" (b - a) null where no number applies.
#ifndef RIGPRINT_RIGTOOL_COMPARISON_JSON_H_
#define RIGPRINT_RIGTOOL_COMPARISON_JSON_H_

#include <optional>

#include <nlohmann/json.hpp>

#include "report/decimal.h"
#include "report/setup_fields.h"
#include "rigtool/setup_comparison.h"

namespace rigtool {

// `value` as a JSON number whose text is shortest_text(value): an integer
// when it is whole, else the double nearest to it, which JSON writes back
// as the same digits (every value of a setup field and every change of one
// has at most 11 significant digits, well within a double's 15).
nlohmann::ordered_json json_number(report::Decimal value);

// A field's value: a number, a name, or null when absent.
nlohmann::ordered_json json_value(
    const std::optional<report::FieldValue>& value);

// The object of `comparison`, with `a` and `b` as the two setups' heads.
nlohmann::ordered_json comparison_json(const SetupComparison& comparison,
                                       nlohmann::ordered_json a,
                                       nlohmann::ordered_json b, bool all);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_COMPARISON_JSON_H_
