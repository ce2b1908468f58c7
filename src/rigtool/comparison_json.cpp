/*
 * Builds the JSON object of a comparison from its rows. comparison_json picks the rows and sends
 * both values of each through json_value, which passes numbers on to json_number; the change goes
 * to json_number directly. The ordered JSON type keeps keys in the order they are inserted here.
 */
#include "rigtool/comparison_json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace rigtool {

nlohmann::ordered_json json_number(report::Decimal value) {
  std::int64_t power = 1;
  for (int i = 0; i < value.decimals; ++i) power *= 10;
  // A whole value stays an integer, since a double would be written with ".0": 3500 at 2 decimals
  // gives 35, while 3575 leaves 75 and is divided.
  if (value.units % power == 0) return value.units / power;
  // Both are exact doubles (below 2^53), so the quotient is the double
  // nearest to the decimal value.
  return static_cast<double>(value.units) / static_cast<double>(power);
}

nlohmann::ordered_json json_value(
    const std::optional<report::FieldValue>& value) {
  if (!value) return nullptr;
  if (const auto* number = std::get_if<report::Decimal>(&*value)) {
    return json_number(*number);
  }
  return std::get<std::string>(*value);
}

nlohmann::ordered_json comparison_json(const SetupComparison& comparison,
                                       nlohmann::ordered_json a,
                                       nlohmann::ordered_json b, bool all) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::array();
  for (const FieldComparison& row : comparison.fields) {
    if (!all && !row.differs) continue;
    // A default-constructed JSON value is null, which marks a row without a change.
    fields.push_back({{"key", row.field->key},
                      {"a", json_value(row.a)},
                      {"b", json_value(row.b)},
                      {"change", row.change ? json_number(*row.change)
                                            : nlohmann::ordered_json()}});
  }
  return {
      {"a", std::move(a)}, {"b", std::move(b)}, {"fields", std::move(fields)}};
}

}  // namespace rigtool
