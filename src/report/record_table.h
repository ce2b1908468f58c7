// The record table: how a simulation's setup record keeps its values. Each
// simulation lists every stored field once, one row each (its key, label,
// place, width, signedness, scale and unit), with the values worked out
// from them, and describes itself in a SimDescriptor (indycar_record.h,
// nascar_record.h; every simulation in record_layout.h). The report bodies,
// the field model and the encoder read the values through these rows, so a
// new field is one row and a new simulation one descriptor and its body.
//
// Fields are read and written byte by byte, little-endian, in a SetupBuffer;
// no value is checked or limited when it is read.
#ifndef RIGPRINT_REPORT_RECORD_TABLE_H_
#define RIGPRINT_REPORT_RECORD_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "report/decimal.h"
#include "report/setup_buffer.h"

namespace report {

// Which simulation wrote a setup file.
enum class SimKind { IndyCar, Nascar };

// What a value is counted in, where the reports and the manual name it.
enum class Unit { kNone, kGallons, kPsi, kPercent, kPounds };

// "gal", "psi", "%" or "lb"; "" for Unit::kNone.
const char* unit_symbol(Unit unit);

enum class Signedness { kSigned, kUnsigned };
constexpr Signedness kSigned = Signedness::kSigned;
constexpr Signedness kUnsigned = Signedness::kUnsigned;

// Both layouts keep four tires in the same order, RF, RR, LR, LF: the names
// the reports label them with, and the start of each tire's keys.
constexpr std::size_t kTireCount = 4;
constexpr std::array<const char*, kTireCount> kTireNames = {"RF", "RR", "LR",
                                                            "LF"};
constexpr std::array<std::string_view, kTireCount> kTireKeys = {"rf_", "rr_",
                                                                "lr_", "lf_"};

// The IndyCar compound names, indexed by the stored compound.
constexpr std::array<const char*, 4> kCompoundNames = {"Soft", "Med", "Hard",
                                                       "Rain"};

// The name of a stored compound, or nullptr when it has none (above 3).
const char* compound_name(std::uint16_t compound);

// The name of a stored compound, or its decimal number when it has no name
// ("4", "65535").
std::string compound_text(std::uint16_t compound);

// One stored field: a row of a simulation's table.
struct StoredField {
  std::string_view key;    // "rf_camber", as data formats name it
  std::string_view label;  // "RF camber", as a person reads it
  std::size_t offset;      // its first byte in the record
  std::size_t width;       // 2 or 4 bytes
  Signedness signedness;
  int scale;  // 1, 10, 100 or 1000: the value is the stored integer / scale
  Unit unit;
  bool compound = false;  // the integer is an IndyCar compound
};

// The digits after the point of a value kept at `scale`: 0 to 3 for 1 to
// 1000.
constexpr int decimals_of(int scale) {
  int decimals = 0;
  for (int power = 1; power < scale; power *= 10) ++decimals;
  return decimals;
}

// The stored integer of `field` in `buffer`, as its width and signedness
// read it.
std::int64_t read_integer(const StoredField& field, const SetupBuffer& buffer);

// That integer at the field's scale, exactly.
Decimal read_value(const StoredField& field, const SetupBuffer& buffer);

// The least and the greatest integer the field holds (-32768 to 32767 for a
// signed 16-bit field, 0 to 65535 for an unsigned one, and so on).
std::int64_t min_integer(const StoredField& field);
std::int64_t max_integer(const StoredField& field);

// Stores `integer`, which lies within the field's range, in its bytes.
void write_integer(const StoredField& field, std::int64_t integer,
                   SetupBuffer& buffer);

// A value worked out from a stored field and never stored itself (a NASCAR
// weight's share of the car).
struct DerivedField {
  std::string_view key;
  std::string_view label;
  const StoredField* from;                   // the field it is worked out from
  std::int64_t (*units)(std::int64_t from);  // its units, from that integer
  int scale;                                 // the value is units / scale
  Unit unit;
};

// The value of `field` in `buffer`.
Decimal read_value(const DerivedField& field, const SetupBuffer& buffer);

// The rows of a table, as the descriptor refers to them.
template <typename Row>
class Rows {
 public:
  // No rows.
  constexpr Rows() : first_(nullptr), size_(0) {}
  // Every row of `rows`.
  template <std::size_t N>
  constexpr Rows(const Row (&rows)[N]) : first_(rows), size_(N) {}  // NOLINT

  constexpr const Row* begin() const { return first_; }
  constexpr const Row* end() const { return first_ + size_; }
  constexpr std::size_t size() const { return size_; }

 private:
  const Row* first_;
  std::size_t size_;
};

// A simulation: its names, its report's frame and body, the length of the
// record it writes, how its files are told, and its table.
struct SimDescriptor {
  SimKind kind;
  const char* key;            // "indycar", in data formats
  const char* name;           // "IndyCar", in report headers
  std::size_t frame_width;    // the '=' of the report's separator lines
  std::size_t layout_length;  // the length of the files it writes
  // True when a file read into `buffer` (setup_buffer_of) is one of its.
  bool (*tells)(const SetupBuffer& buffer);
  // Writes the body of its report of `record`.
  void (*print_body)(std::ostream& out, const SetupBuffer& record);
  Rows<StoredField> fields;    // in key order
  Rows<DerivedField> derived;  // in key order, after the stored ones
};

// The stored field of `sim` whose key is `key`; nullptr when it has none.
const StoredField* find_stored_field(const SimDescriptor& sim,
                                     std::string_view key);

// The value of `sim` worked out under `key`; nullptr when it has none.
const DerivedField* find_derived_field(const SimDescriptor& sim,
                                       std::string_view key);

namespace table_internal {
// Reached only by a lookup of a key no row has: not a constant expression,
// so such a lookup made while compiling fails the build.
const StoredField& no_such_field();
const DerivedField& no_such_derived_field();

constexpr bool is_key(std::string_view key, std::string_view prefix,
                      std::string_view suffix) {
  return key.size() == prefix.size() + suffix.size() &&
         key.substr(0, prefix.size()) == prefix &&
         key.substr(prefix.size()) == suffix;
}
}  // namespace table_internal

// The row of `rows` whose key is `prefix` followed by `suffix`; for the
// report bodies, which look their rows up while compiling.
template <std::size_t N>
constexpr const StoredField& field_of(const StoredField (&rows)[N],
                                      std::string_view prefix,
                                      std::string_view suffix = {}) {
  for (const StoredField& row : rows) {
    if (table_internal::is_key(row.key, prefix, suffix)) return row;
  }
  return table_internal::no_such_field();
}

template <std::size_t N>
constexpr const DerivedField& field_of(const DerivedField (&rows)[N],
                                       std::string_view key) {
  for (const DerivedField& row : rows) {
    if (row.key == key) return row;
  }
  return table_internal::no_such_derived_field();
}

// The rows of one quantity of the four tires ("camber": rf_camber,
// rr_camber, lr_camber, lf_camber), in tire order.
template <std::size_t N>
constexpr std::array<const StoredField*, kTireCount> tire_fields(
    const StoredField (&rows)[N], std::string_view quantity) {
  std::array<const StoredField*, kTireCount> fields = {};
  for (std::size_t t = 0; t < kTireCount; ++t) {
    fields[t] = &field_of(rows, kTireKeys[t], quantity);
  }
  return fields;
}

}  // namespace report

#endif  // RIGPRINT_REPORT_RECORD_TABLE_H_
