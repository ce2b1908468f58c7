#include "rigtool/record_setup.h"

#include <variant>

#include "report/decimal.h"
#include "report/record_layout.h"
#include "report/setup_buffer.h"
#include "report/setup_encoder.h"
#include "report/setup_fields.h"

namespace rigtool {

namespace {

// The simulation whose key is `key`; nullptr for none.
const report::SimDescriptor* simulation_of(const std::string& key) {
  for (const report::SimDescriptor* sim : report::simulations()) {
    if (key == sim->key) return sim;
  }
  return nullptr;
}

// "indycar or nascar".
std::string simulation_keys() {
  std::string keys;
  const auto& sims = report::simulations();
  for (std::size_t i = 0; i < sims.size(); ++i) {
    if (i > 0) keys += i + 1 == sims.size() ? " or " : ", ";
    keys += sims[i]->key;
  }
  return keys;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The values of `record` written over `base`, read as a setup of `sim`.
RecordSetup written_over(const SetupRecord& record,
                         const report::SimDescriptor& sim,
                         std::string_view base) {
  RecordSetup result;
  result.sim = sim.kind;
  std::vector<report::FieldChange> changes;
  std::vector<const RecordField*> derived;
  for (const RecordField& field : record.fields) {
    if (report::find_derived_field(sim, field.key)) {
      derived.push_back(&field);
      continue;
    }
    const report::StoredField* stored =
        report::find_stored_field(sim, field.key);
    const std::string* text = std::get_if<std::string>(&field.value);
    // A compound may be a name; every other value is a number, and text
    // that reads as one was written so by hand or by a tool that lost the
    // type.
    if (stored && !stored->compound && text) {
      result.faults.push_back(field.key + " takes a number, not the text " +
                              quoted(*text));
      continue;
    }
    changes.push_back({field.key, report::FieldChange::Op::kSet,
                       report::value_text(field.value)});
  }
  report::EncodedSetup encoded =
      report::encode_changes(base, sim.kind, changes);
  for (const report::ChangeFault& fault : encoded.faults) {
    result.faults.push_back(fault.message);
  }
  if (!result.faults.empty()) return result;

  const report::SetupBuffer buffer = report::setup_buffer_of(encoded.bytes);
  for (const RecordField* field : derived) {
    const report::DerivedField& row =
        *report::find_derived_field(sim, field->key);
    const report::Decimal given = report::read_value(row, buffer);
    const report::Decimal* number = std::get_if<report::Decimal>(&field->value);
    if (number && *number == given) continue;
    // The share follows its weight: an edit of the share alone would be
    // lost, and one of both is checked.
    const std::string from(row.from->key);
    const std::string share = report::shortest_text(given);
    std::string fault = field->key + " ";
    fault += number ? report::value_text(field->value)
                    : quoted(std::get<std::string>(field->value));
    fault += " is not the " + share;
    fault += " that " + from;
    fault += " gives: change " + from;
    fault += ", and give " + field->key;
    fault += " as " + share;
    fault += " or not at all";
    result.faults.push_back(fault);
  }
  if (result.faults.empty()) result.bytes = std::move(encoded.bytes);
  return result;
}

}  // namespace

RecordSetup setup_of_record(const SetupRecord& record) {
  if (!record.faults.empty()) return RecordSetup{record.faults, {}, {}};
  const report::SimDescriptor* sim = simulation_of(record.sim);
  if (!sim) {
    return RecordSetup{
        {record.sim.empty() ? "no sim given (" + simulation_keys() + ")"
                            : "sim " + quoted(record.sim) + " is none of " +
                                  simulation_keys()},
        {},
        {}};
  }
  if (record.raw || record.size == 0u) {
    RecordSetup result =
        written_over(record, *sim, record.raw.value_or(std::string()));
    result.whole = true;
    return result;
  }
  return written_over(record, *sim, std::string(sim->layout_length, '\0'));
}

bool changes_nothing_in(const SetupRecord& record, std::string_view file) {
  const report::SimDescriptor* sim = simulation_of(record.sim);
  if (!sim) return false;
  const RecordSetup written = written_over(record, *sim, file);
  return written.faults.empty() && written.bytes == file;
}

}  // namespace rigtool
