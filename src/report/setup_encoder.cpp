/*
 * Turns a list of textual changes into the new bytes of a setup file. Each change passes through
 * the same steps: its key is looked up in the simulation's table, its text becomes an integer in
 * the field's units, that integer is checked against the field's range, and the result is tried on
 * a copy of the buffer before it is kept. The helpers hand back either an integer or a fault, and
 * the loop collects faults without stopping, so one call reports them all. Bytes are built once no
 * fault is left.
 */
#include "report/setup_encoder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "report/decimal.h"
#include "report/record_layout.h"
#include "report/setup_buffer.h"
#include "strings/string_utils.h"

namespace report {

namespace {

using Kind = ChangeFault::Kind;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLargestStep = std::int64_t{1} << 40;

// An exponent of 0 gives 1. The exponent must stay at 18 or below, as 10^19 does not fit 64 signed
// bits.
std::int64_t power_of_ten(int exponent) {
  std::int64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// How a field of `scale` is kept, for a message.
const char* kept_in(int scale) {
  switch (scale) {
    case 10: return "tenths";
    case 100: return "hundredths";
    case 1000: return "thousandths";
    default: return "whole numbers";
  }
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The field's new integer, or why there is none (`kind` and `message`, which
// mean nothing beside an integer).
struct Target {
  std::optional<std::int64_t> integer;
  Kind kind = Kind::kNotANumber;
  std::string message;
};

// The kind here is a filler, so a caller must look at `integer` before it trusts `kind`.
Target accepted(std::int64_t integer) {
  return Target{integer, Kind::kNotANumber, ""};
}

Target refused(Kind kind, std::string message) {
  return Target{std::nullopt, kind, std::move(message)};
}

Target not_at_scale(const StoredField& field) {
  return refused(Kind::kNotAtScale, std::string(field.key) + " is kept in " +
                                        kept_in(field.scale));
}

// "fuel holds -21474836.48 to 21474836.47", with ", not VALUE" when
// `value` is given.
Target out_of_range(const StoredField& field, const std::string& value) {
  const int decimals = decimals_of(field.scale);
  std::string message = std::string(field.key) + " holds " +
                        shortest_text(Decimal{min_integer(field), decimals}) +
                        " to " +
                        shortest_text(Decimal{max_integer(field), decimals});
  // The value is left out where no single result can be shown, as for a delta too large to add.
  if (!value.empty()) message += ", not " + value;
  return refused(Kind::kOutOfRange, message);
}

// `text` as a number of the field's units (the stored integer's), or why it
// is none; `range_value` is what an out-of-range message shows.
Target units_of(const StoredField& field, std::string_view text,
                const std::string& range_value) {
  // The result fits 64 bits but may still lie outside the field: "21474836.48" at scale 100 gives
  // 2147483648, one too many for 32 bits, and target_of refuses it.
  const ParsedDecimal parsed = parse_decimal(text);
  switch (parsed.fault) {
    case DecimalFault::kNone: break;
    case DecimalFault::kMalformed:
      return refused(Kind::kNotANumber, std::string(field.key) + ": " +
                                            quoted(text) + " is not a number");
    case DecimalFault::kTooPrecise: return not_at_scale(field);
    case DecimalFault::kTooLarge: return out_of_range(field, range_value);
  }
  const Decimal value = parsed.value;
  const int decimals = decimals_of(field.scale);
  // Surplus decimals are fine when they are zeros: 35750 with 3 decimals at scale 100 divides by
  // 10 into 3575, while 35555 leaves a remainder of 5 and is refused.
  if (value.decimals > decimals) {
    const std::int64_t power = power_of_ten(value.decimals - decimals);
    if (value.units % power != 0) return not_at_scale(field);
    return accepted(value.units / power);
  }
  const std::int64_t power = power_of_ten(decimals - value.decimals);
  // The limit is divided rather than the units multiplied, because the product itself could
  // overflow. Division truncates toward zero, so units that pass give a product within plus or
  // minus kInt64Max.
  if (value.units > kInt64Max / power || value.units < -kInt64Max / power) {
    return out_of_range(field, range_value);
  }
  return accepted(value.units * power);
}

// The compound `text` names, by name in any case or by number.
Target compound_of(const StoredField& field, std::string_view text) {
  const std::string upper = strings::upper_case(std::string(text));
  // A name's place in the list is the integer stored for it, so reordering kCompoundNames would
  // change what files mean. "hard" matches the third name and gives 2.
  for (std::size_t c = 0; c < kCompoundNames.size(); ++c) {
    if (upper == strings::upper_case(kCompoundNames[c])) {
      return accepted(static_cast<std::int64_t>(c));
    }
  }
  // Numbers beyond the named compounds are taken too, so 4 is accepted although it has no name.
  Target target = units_of(field, text, std::string(text));
  // Accepted targets also carry kNotANumber, hence the test of `integer`. Other refusals pass
  // through unchanged: "2.5" stays a matter of scale, not of an unknown name.
  if (target.kind == Kind::kNotANumber && !target.integer) {
    std::string names;
    for (const char* name : kCompoundNames) names += std::string(name) + ", ";
    target = refused(Kind::kNotACompound,
                     std::string(field.key) + ": " + quoted(text) +
                         " is no compound: " + names + "or a number from " +
                         std::to_string(min_integer(field)) + " to " +
                         std::to_string(max_integer(field)));
  }
  return target;
}

// The integer `change` gives the field that holds `stored` now.
Target target_of(const StoredField& field, const FieldChange& change,
                 std::int64_t stored) {
  if (change.op == FieldChange::Op::kSet) {
    Target target = field.compound
                        ? compound_of(field, change.value)
                        : units_of(field, change.value, change.value);
    // Names and numbers share this check; a compound such as "65536" parses well and is refused
    // here.
    if (target.integer && (*target.integer < min_integer(field) ||
                           *target.integer > max_integer(field))) {
      return out_of_range(field, change.value);
    }
    return target;
  }
  if (field.compound) {
    return refused(Kind::kCompoundDelta,
                   std::string(field.key) +
                       " is a compound, no quantity: set it by name or number");
  }
  // A delta is parsed in the field's units like a value, but has no range of its own. The empty
  // text keeps an oversized delta out of the message, which would otherwise show it as if it were
  // the field's new value.
  Target delta = units_of(field, change.value, "");
  if (!delta.integer) return delta;
  // Stored integers have at most 32 bits: a step beyond 2^40 leaves every
  // range, and a smaller one cannot overflow.
  const std::int64_t step = *delta.integer;
  if (step > kLargestStep || step < -kLargestStep) {
    return out_of_range(field, "");
  }
  const bool add = change.op == FieldChange::Op::kAdd;
  const std::int64_t result = add ? stored + step : stored - step;
  // The message shows the sum, not the delta: 35.75 plus 21474836 is reported as 21474871.75.
  if (result < min_integer(field) || result > max_integer(field)) {
    return out_of_range(
        field, shortest_text(Decimal{result, decimals_of(field.scale)}));
  }
  return accepted(result);
}

// The fault of a key `sim` does not store.
ChangeFault key_fault(const SimDescriptor& sim, std::size_t index,
                      const std::string& key) {
  // A derived key of this simulation is looked for first, so that the user is pointed to the field
  // behind it rather than told the key is unknown.
  if (const DerivedField* derived = find_derived_field(sim, key)) {
    const std::string from(derived->from->key);
    return ChangeFault{
        Kind::kDerived, index,
        key + " is worked out from " + from + ": set " + from + " instead"};
  }
  for (const SimDescriptor* other : simulations()) {
    if (other == &sim) continue;
    if (find_stored_field(*other, key) || find_derived_field(*other, key)) {
      return ChangeFault{Kind::kOtherSimulation, index,
                         key + " is a key of " + other->name +
                             " setups, not of " + sim.name + " ones"};
    }
  }
  std::string keys;
  for (const StoredField& field : sim.fields) {
    keys += (keys.empty() ? "" : ", ") + std::string(field.key);
  }
  return ChangeFault{Kind::kUnknownKey, index,
                     "unknown key " + quoted(key) + "; the keys of " +
                         sim.name + " setups are " + keys};
}

}  // namespace

EncodedSetup encode_changes(std::string_view file, SimKind sim_kind,
                            const std::vector<FieldChange>& changes) {
  const SimDescriptor& sim = simulation(sim_kind);
  // `original` stays untouched to the end, where it decides how far the file must grow; `buffer`
  // takes the changes.
  const SetupBuffer original = setup_buffer_of(file);
  SetupBuffer buffer = original;
  EncodedSetup result;

  for (std::size_t i = 0; i < changes.size(); ++i) {
    const FieldChange& change = changes[i];
    const StoredField* field = find_stored_field(sim, change.key);
    if (field == nullptr) {
      result.faults.push_back(key_fault(sim, i, change.key));
      continue;
    }
    // Read from `buffer`, not `original`, so a second delta on a field adds to the first one's
    // result.
    const std::int64_t stored = read_integer(*field, buffer);
    const Target target = target_of(*field, change, stored);
    if (!target.integer) {
      result.faults.push_back(ChangeFault{target.kind, i, target.message});
      continue;
    }
    // The change is made on a copy, so a refused one leaves nothing behind for the changes after
    // it.
    SetupBuffer changed = buffer;
    write_integer(*field, *target.integer, changed);
    const SimKind reads_as = detect_sim(changed);
    // A change is blamed only when it is the one that turns the file. If the buffer reads as
    // another simulation already, the check after the loop reports that for the whole file.
    if (detect_sim(buffer) == sim_kind && reads_as != sim_kind) {
      const FieldValue value = stored_value(*field, *target.integer);
      result.faults.push_back(ChangeFault{Kind::kChangesSimulation, i,
                                          change.key + " " + value_text(value) +
                                              " would make the file read as " +
                                              simulation(reads_as).name});
      continue;
    }
    buffer = changed;
    result.applied.push_back(AppliedChange{
        find_setup_field(sim_kind, field->key), stored_value(*field, stored),
        stored_value(*field, *target.integer)});
  }
  // Left out when a change was refused, so this fault comes alone. It also applies to an empty
  // list of changes.
  if (result.faults.empty() && detect_sim(buffer) != sim_kind) {
    result.faults.push_back(ChangeFault{
        Kind::kReadsAsOther, kWholeFile,
        std::string("the file reads as ") +
            simulation(detect_sim(buffer)).name + ", not as " + sim.name});
  }
  if (!result.faults.empty()) {
    result.applied.clear();
    return result;
  }

  // The file grows only as far as the fields whose integers differ now; its
  // first 128 bytes are then the buffer's, which holds its own bytes, the
  // ones the reader assumes beyond them, and the new values.
  std::size_t size = file.size();
  for (const StoredField& field : sim.fields) {
    // Comparing integers at the end, not counting writes, keeps a short file's length when a field
    // beyond its end is set and then set back.
    if (read_integer(field, buffer) != read_integer(field, original)) {
      size = std::max(size, field.offset + field.width);
    }
  }
  result.bytes.assign(file.data(), file.size());
  result.bytes.resize(size);
  const std::size_t head = std::min(size, SetupBuffer::kSize);
  // Bytes from 128 on come from the file itself, as the buffer never held them. In a file that
  // grew, this copy also replaces the zeros of resize with 0xAA where the detection slot's fill
  // belongs.
  std::copy_n(buffer.data(), head, result.bytes.begin());
  return result;
}

}  // namespace report
