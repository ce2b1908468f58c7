#include "rigtool/sheet_units.h"

#include <optional>
#include <variant>

#include "report/decimal.h"
#include "report/record_table.h"

namespace rigtool {

namespace {

// A metric unit: its factor from the US unit, its symbol and the decimals a
// sheet shows.
struct MetricUnit {
  report::Decimal factor;
  const char* symbol;
  int decimals;
};

// The metric unit of a field counted in `unit` (a symbol of
// report::unit_symbol); none for a field a sheet shows as stored. The
// factors are exact by definition.
std::optional<MetricUnit> metric_unit(const std::string& unit) {
  using report::Unit;
  using report::unit_symbol;
  if (unit == unit_symbol(Unit::kGallons)) {
    return MetricUnit{{3785411784, 9}, "L", 1};
  }
  if (unit == unit_symbol(Unit::kPsi)) {
    return MetricUnit{{6894757293168, 12}, "kPa", 0};
  }
  if (unit == unit_symbol(Unit::kPounds)) {
    return MetricUnit{{45359237, 8}, "kg", 0};
  }
  return std::nullopt;
}

}  // namespace

ShownValue shown_value(const report::SetupField& field,
                       const report::FieldValue& value, Units units) {
  const auto* number = std::get_if<report::Decimal>(&value);
  if (number == nullptr) return ShownValue{std::get<std::string>(value), ""};
  const std::optional<MetricUnit> metric =
      units == Units::kMetric ? metric_unit(field.unit) : std::nullopt;
  if (!metric) return ShownValue{report::fixed_text(*number), field.unit};
  const std::optional<report::Decimal> converted =
      report::rounded_product(*number, metric->factor, metric->decimals);
  // A number whose metric value would not fit in 64 bits (none of a setup's
  // 32-bit fields) keeps its stored unit rather than show a wrong one.
  if (!converted) return ShownValue{report::fixed_text(*number), field.unit};
  return ShownValue{report::fixed_text(*converted), metric->symbol};
}

std::string shown_text(const report::SetupField& field,
                       const report::FieldValue& value, Units units) {
  const ShownValue shown = shown_value(field, value, units);
  return shown.unit.empty() ? shown.number : shown.number + " " + shown.unit;
}

}  // namespace rigtool
