#include "report/setup_fields.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace report {

namespace {

// Where a field of one simulation comes from: a stored field, or a value
// worked out from one.
struct FieldSource {
  const StoredField* stored;
  const DerivedField* derived;
};

// The model: `fields` in key order, and for each simulation (indexed by its
// place in simulations()) the positions of its fields in `fields` with their
// sources, then the pointers setup_fields gives.
struct FieldTable {
  std::vector<SetupField> fields;
  std::array<std::vector<std::size_t>, kSimCount> rows;
  std::array<std::vector<FieldSource>, kSimCount> sources;
  std::array<std::vector<const SetupField*>, kSimCount> sim_fields;

  // Adds a field of simulation `s` to the model, or to the field of the same
  // key another simulation has, which it must equal.
  void add(std::size_t s, SimKind sim, const SetupField& field,
           FieldSource source) {
    std::size_t row = 0;
    while (row < fields.size() && fields[row].key != field.key) ++row;
    if (row == fields.size()) fields.push_back(field);
    SetupField& entry = fields[row];
    assert(entry.label == field.label && entry.decimals == field.decimals &&
           entry.unit == field.unit && entry.named == field.named &&
           entry.derived == field.derived &&
           entry.derived_from == field.derived_from);
    (sim == SimKind::IndyCar ? entry.indycar : entry.nascar) = true;
    rows[s].push_back(row);
    sources[s].push_back(source);
  }
};

// The field `key`; `from` is the stored field a derived one is worked out
// from, null for a stored one.
SetupField field_of(std::string_view key, std::string_view label, int scale,
                    Unit unit, bool named, const StoredField* from) {
  return SetupField{std::string(key),
                    std::string(label),
                    decimals_of(scale),
                    unit_symbol(unit),
                    false,
                    false,
                    named,
                    from != nullptr,
                    from != nullptr ? std::string(from->key) : std::string()};
}

FieldTable build_table() {
  FieldTable table;
  for (std::size_t s = 0; s < kSimCount; ++s) {
    const SimDescriptor& sim = *simulations()[s];
    for (const StoredField& stored : sim.fields) {
      table.add(s, sim.kind,
                field_of(stored.key, stored.label, stored.scale, stored.unit,
                         stored.compound, nullptr),
                FieldSource{&stored, nullptr});
    }
    for (const DerivedField& derived : sim.derived) {
      table.add(s, sim.kind,
                field_of(derived.key, derived.label, derived.scale,
                         derived.unit, false, derived.from),
                FieldSource{nullptr, &derived});
    }
  }
  // Only now that `fields` is complete do pointers into it stay valid.
  for (std::size_t s = 0; s < kSimCount; ++s) {
    for (std::size_t row : table.rows[s]) {
      table.sim_fields[s].push_back(&table.fields[row]);
    }
  }
  return table;
}

// Built once; every pointer into it stays valid for the whole run.
const FieldTable& field_table() {
  static const FieldTable table = build_table();
  return table;
}

std::size_t sim_index(SimKind sim) {
  std::size_t s = 0;
  while (simulations()[s]->kind != sim) ++s;
  return s;
}

}  // namespace

const std::vector<SetupField>& all_setup_fields() {
  return field_table().fields;
}

const std::vector<const SetupField*>& setup_fields(SimKind sim) {
  return field_table().sim_fields[sim_index(sim)];
}

const SetupField* find_setup_field(SimKind sim, std::string_view key) {
  for (const SetupField* field : setup_fields(sim)) {
    if (field->key == key) return field;
  }
  return nullptr;
}

std::string value_text(const FieldValue& value) {
  if (const Decimal* number = std::get_if<Decimal>(&value)) {
    return shortest_text(*number);
  }
  return std::get<std::string>(value);
}

FieldValue stored_value(const StoredField& field, std::int64_t integer) {
  if (field.compound) {
    // A compound is an unsigned 16-bit field.
    const char* name = compound_name(static_cast<std::uint16_t>(integer));
    if (name != nullptr) return std::string(name);
  }
  return Decimal{integer, decimals_of(field.scale)};
}

DecodedSetup decode_setup(std::string_view file) {
  const SetupBuffer buffer = setup_buffer_of(file);
  const SimKind sim = detect_sim(buffer);
  const std::size_t s = sim_index(sim);
  const FieldTable& table = field_table();
  DecodedSetup setup{sim, {}};
  setup.values.reserve(table.sources[s].size());
  for (std::size_t i = 0; i < table.sources[s].size(); ++i) {
    const FieldSource& source = table.sources[s][i];
    FieldValue value =
        source.stored != nullptr
            ? stored_value(*source.stored, read_integer(*source.stored, buffer))
            : FieldValue(read_value(*source.derived, buffer));
    setup.values.push_back(
        SetupValue{table.sim_fields[s][i], std::move(value)});
  }
  return setup;
}

}  // namespace report
