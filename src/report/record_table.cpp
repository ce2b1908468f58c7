/*
 * Turns table rows into values and back. A stored row's offset, width and signedness select bytes
 * of a SetupBuffer, and the integer they give is widened to 64 bits, so signed and unsigned 32-bit
 * fields share one type. The decimal readers build on that integer and only attach the digit count
 * of the scale; they divide and round nothing.
 */
#include "report/record_table.h"

#include <cassert>
#include <cstdlib>

namespace report {

const char* unit_symbol(Unit unit) {
  switch (unit) {
    case Unit::kGallons: return "gal";
    case Unit::kPsi: return "psi";
    case Unit::kPercent: return "%";
    case Unit::kPounds: return "lb";
    // No default case, so a compiler can warn when a new Unit is not handled here.
    case Unit::kNone: break;
  }
  return "";
}

const char* compound_name(std::uint16_t compound) {
  return compound < kCompoundNames.size() ? kCompoundNames[compound] : nullptr;
}

std::string compound_text(std::uint16_t compound) {
  const char* name = compound_name(compound);
  return name != nullptr ? name : std::to_string(compound);
}

std::int64_t read_integer(const StoredField& field, const SetupBuffer& buffer) {
  assert(field.width == 2 || field.width == 4);
  const bool is_signed = field.signedness == Signedness::kSigned;
  if (field.width == 2) {
    return is_signed ? std::int64_t{buffer.read_int16(field.offset)}
                     : std::int64_t{buffer.read_uint16(field.offset)};
  }
  return is_signed ? std::int64_t{buffer.read_int32(field.offset)}
                   : std::int64_t{buffer.read_uint32(field.offset)};
}

Decimal read_value(const StoredField& field, const SetupBuffer& buffer) {
  return Decimal{read_integer(field, buffer), decimals_of(field.scale)};
}

std::int64_t min_integer(const StoredField& field) {
  if (field.signedness == Signedness::kUnsigned) return 0;
  // Width 2 gives -(1 << 15) = -32768. The 1 is 64 bits wide because width 4 needs 1 << 31, which
  // a 32-bit int cannot hold.
  return -(std::int64_t{1} << (8 * field.width - 1));
}

std::int64_t max_integer(const StoredField& field) {
  // Width 4 gives 32 bits: at most 4294967295 unsigned, or 2147483647 when one bit goes to the
  // sign.
  const std::size_t bits = 8 * field.width;
  return field.signedness == Signedness::kUnsigned
             ? (std::int64_t{1} << bits) - 1
             : (std::int64_t{1} << (bits - 1)) - 1;
}

void write_integer(const StoredField& field, std::int64_t integer,
                   SetupBuffer& buffer) {
  assert(integer >= min_integer(field) && integer <= max_integer(field));
  // The two's complement bits of a negative value are its low bytes.
  const auto bits = static_cast<std::uint64_t>(integer);
  if (field.width == 2) {
    // For example, -35 is cut to 0xFFDD and stored as the bytes DD FF.
    buffer.write_uint16(field.offset, static_cast<std::uint16_t>(bits));
  } else {
    buffer.write_uint32(field.offset, static_cast<std::uint32_t>(bits));
  }
}

Decimal read_value(const DerivedField& field, const SetupBuffer& buffer) {
  // The function gets the source field's integer before any scaling, and its result counts in this
  // field's own scale, not the source's.
  return Decimal{field.units(read_integer(*field.from, buffer)),
                 decimals_of(field.scale)};
}

const StoredField* find_stored_field(const SimDescriptor& sim,
                                     std::string_view key) {
  for (const StoredField& field : sim.fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

const DerivedField* find_derived_field(const SimDescriptor& sim,
                                       std::string_view key) {
  for (const DerivedField& field : sim.derived) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

namespace table_internal {

const StoredField& no_such_field() { std::abort(); }
const DerivedField& no_such_derived_field() { std::abort(); }

}  // namespace table_internal

}  // namespace report
