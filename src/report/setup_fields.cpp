#include "report/setup_fields.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace report {

namespace {

// Where a field's stored integer lies in each decoded record; empty for a
// simulation that lacks the field.
using IndyCarSource = std::function<std::int64_t(const IndyCarSetup&)>;
using NascarSource = std::function<std::int64_t(const NascarSetup&)>;

enum class ValueKind { kNumber, kCompound };

struct FieldSource {
  ValueKind kind;
  IndyCarSource indycar;
  NascarSource nascar;
};

// The table: fields[i] is read through sources[i]; the per-simulation lists
// hold the indices of their fields.
struct FieldTable {
  std::vector<SetupField> fields;
  std::vector<FieldSource> sources;
  std::vector<std::size_t> indycar_rows;
  std::vector<std::size_t> nascar_rows;
  std::vector<const SetupField*> indycar_fields;
  std::vector<const SetupField*> nascar_fields;

  void add(std::string key, std::string label, int decimals,
           IndyCarSource indycar, NascarSource nascar,
           ValueKind kind = ValueKind::kNumber) {
    const bool in_indycar = static_cast<bool>(indycar);
    const bool in_nascar = static_cast<bool>(nascar);
    fields.push_back(SetupField{std::move(key), std::move(label), decimals,
                                in_indycar, in_nascar,
                                kind == ValueKind::kCompound});
    sources.push_back(FieldSource{kind, std::move(indycar), std::move(nascar)});
  }

  // A field at the same place in both decoded records.
  template <typename Source>
  void add_both(const std::string& key, const std::string& label, int decimals,
                Source source) {
    add(key, label, decimals, source, source);
  }
};

// The source of a field that is `member` of one simulation's decoded
// record.
template <typename Setup, typename Value>
std::function<std::int64_t(const Setup&)> stored(Value Setup::*member) {
  return [member](const Setup& s) -> std::int64_t { return s.*member; };
}

std::string lower_case(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

FieldTable build_table() {
  FieldTable table;
  table.add_both("fuel", "Fuel", 2,
                 [](const auto& s) -> std::int64_t { return s.fuel; });
  table.add_both("stagger", "Stagger", 3,
                 [](const auto& s) -> std::int64_t { return s.stagger; });
  table.add_both("steering_lock", "Steering lock", 0,
                 [](const auto& s) -> std::int64_t { return s.steering_lock; });

  for (std::size_t t = 0; t < kTireCount; ++t) {
    const std::string name = kTireNames[t];
    const std::string key = lower_case(name) + "_";
    table.add(
        key + "compound", name + " compound", 0,
        [t](const IndyCarSetup& s) -> std::int64_t {
          return s.tire[t].compound;
        },
        nullptr, ValueKind::kCompound);
    table.add_both(
        key + "pressure", name + " pressure", 0,
        [t](const auto& s) -> std::int64_t { return s.tire[t].pressure; });
    table.add_both(
        key + "camber", name + " camber", 2,
        [t](const auto& s) -> std::int64_t { return s.tire[t].camber; });
    table.add_both(
        key + "shocks", name + " shocks", 0,
        [t](const auto& s) -> std::int64_t { return s.tire[t].shocks; });
  }

  for (std::size_t g = 0; g < kIndyCarGearCount; ++g) {
    const std::string number = std::to_string(g + 1);
    NascarSource nascar;
    if (g < kNascarGearCount) {
      nascar = [g](const NascarSetup& s) -> std::int64_t {
        return s.gear_ratio[g];
      };
    }
    table.add(
        "gear" + number, "Gear " + number, 2,
        [g](const IndyCarSetup& s) -> std::int64_t { return s.gear_ratio[g]; },
        nascar);
  }

  const auto indycar = [&table](const char* key, const char* label,
                                int decimals, IndyCarSource source) {
    table.add(key, label, decimals, std::move(source), nullptr);
  };
  indycar("front_wing", "Front wing", 2, stored(&IndyCarSetup::front_wing));
  indycar("rear_wing", "Rear wing", 2, stored(&IndyCarSetup::rear_wing));
  indycar("boost_level", "Boost level", 0, stored(&IndyCarSetup::boost_level));
  indycar("anti_roll_front", "Front anti-roll", 0,
          stored(&IndyCarSetup::anti_roll_front));
  indycar("anti_roll_rear", "Rear anti-roll", 0,
          stored(&IndyCarSetup::anti_roll_rear));
  indycar("brake_bias", "Brake bias", 0, stored(&IndyCarSetup::brake_bias));

  const auto nascar = [&table](const char* key, const char* label, int decimals,
                               NascarSource source) {
    table.add(key, label, decimals, nullptr, std::move(source));
  };
  nascar("air_dam", "Air dam", 1, stored(&NascarSetup::air_dam));
  nascar("rear_spoiler", "Rear spoiler", 2, stored(&NascarSetup::rear_spoiler));
  nascar("left_bias", "Left bias", 0, stored(&NascarSetup::left_bias));
  nascar("rear_bias", "Rear bias", 0, stored(&NascarSetup::rear_bias));
  nascar("cross_weight", "Cross weight", 0, stored(&NascarSetup::cross_weight));
  // The percentages are the report's: tenths, rounded down.
  nascar("left_bias_pct", "Left bias %", 1,
         [](const NascarSetup& s) -> std::int64_t {
           return weight_share_tenths(s.left_bias);
         });
  nascar("rear_bias_pct", "Rear bias %", 1,
         [](const NascarSetup& s) -> std::int64_t {
           return weight_share_tenths(s.rear_bias);
         });
  nascar(
      "cross_weight_pct", "Cross weight %", 1,
      [](const NascarSetup& s) -> std::int64_t {
        return weight_share_tenths(std::int64_t{s.cross_weight} + kEvenSplit);
      });

  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (table.fields[i].indycar) {
      table.indycar_rows.push_back(i);
      table.indycar_fields.push_back(&table.fields[i]);
    }
    if (table.fields[i].nascar) {
      table.nascar_rows.push_back(i);
      table.nascar_fields.push_back(&table.fields[i]);
    }
  }
  return table;
}

// Built once; every pointer into it stays valid for the whole run.
const FieldTable& field_table() {
  static const FieldTable table = build_table();
  return table;
}

FieldValue value_of(const SetupField& field, ValueKind kind,
                    std::int64_t stored) {
  if (kind == ValueKind::kCompound) {
    // The source of a compound is its unsigned 16-bit field.
    const char* name = compound_name(static_cast<std::uint16_t>(stored));
    if (name != nullptr) return std::string(name);
  }
  return Decimal{stored, field.decimals};
}

template <typename Setup, typename Source>
std::vector<SetupValue> values_of(const Setup& setup,
                                  const std::vector<std::size_t>& rows,
                                  Source FieldSource::*source) {
  const FieldTable& table = field_table();
  std::vector<SetupValue> values;
  values.reserve(rows.size());
  for (std::size_t row : rows) {
    const SetupField& field = table.fields[row];
    const FieldSource& from = table.sources[row];
    values.push_back(
        SetupValue{&field, value_of(field, from.kind, (from.*source)(setup))});
  }
  return values;
}

}  // namespace

const char* sim_key(SimKind sim) {
  return sim == SimKind::IndyCar ? "indycar" : "nascar";
}

const std::vector<SetupField>& all_setup_fields() {
  return field_table().fields;
}

const std::vector<const SetupField*>& setup_fields(SimKind sim) {
  const FieldTable& table = field_table();
  return sim == SimKind::IndyCar ? table.indycar_fields : table.nascar_fields;
}

std::string value_text(const FieldValue& value) {
  if (const Decimal* number = std::get_if<Decimal>(&value)) {
    return shortest_text(*number);
  }
  return std::get<std::string>(value);
}

DecodedSetup decode_setup(std::string_view file) {
  const SetupBuffer buffer = setup_buffer_of(file);
  const SimKind sim = detect_sim(buffer);
  const FieldTable& table = field_table();
  if (sim == SimKind::IndyCar) {
    return DecodedSetup{
        sim, values_of(decode_indycar_setup(buffer), table.indycar_rows,
                       &FieldSource::indycar)};
  }
  return DecodedSetup{sim, values_of(decode_nascar_setup(buffer),
                                     table.nascar_rows, &FieldSource::nascar)};
}

}  // namespace report
