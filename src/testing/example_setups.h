// Test support: the two worked example setups, as the stored fields of
// their records and as the bytes of the files that hold them. A file
// stores each field little-endian at its offset; every byte no field names
// is 0. The report tests build records from the fields; the whole-program
// tests write the files. Nothing here uses the code under test.
#ifndef RIGPRINT_TESTING_EXAMPLE_SETUPS_H_
#define RIGPRINT_TESTING_EXAMPLE_SETUPS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A stored field: the low `bytes` bytes (2 or 4) of `value`, little-endian,
// at `offset`.
struct Field {
  std::size_t offset;
  int bytes;
  std::int32_t value;
};

// The fields of the worked IndyCar example: Hard, Hard, Med, Med tires at
// 32/34/30/28 psi, fuel 3575, and so on.
inline const std::vector<Field>& indycar_example_fields() {
  static const std::vector<Field> fields = {
      {0, 2, 2},     {4, 4, 32},   {8, 2, 2},     {12, 4, 34},   {16, 2, 1},
      {20, 4, 30},   {24, 2, 1},   {28, 4, 28},   {32, 4, 3575}, {36, 4, 1250},
      {40, 4, 875},  {44, 4, 500}, {48, 4, -250}, {52, 4, -125}, {56, 4, 75},
      {60, 4, 150},  {64, 4, 55},  {68, 4, 60},   {72, 4, 45},   {76, 4, 50},
      {80, 4, 350},  {84, 4, 245}, {88, 4, 190},  {92, 4, 158},  {96, 4, 136},
      {100, 4, 122}, {104, 2, 6},  {106, 2, 18},  {108, 2, 4},   {112, 2, 58},
      {114, 2, 4},
  };
  return fields;
}

// The fields of the worked NASCAR example.
inline const std::vector<Field>& nascar_example_fields() {
  static const std::vector<Field> fields = {
      {4, 4, 45},   {12, 4, 43},    {20, 4, 30},  {28, 4, 28},    {32, 4, 2200},
      {36, 4, 35},  {40, 4, 4500},  {44, 4, 750}, {48, 4, -275},  {52, 4, 50},
      {56, 4, 25},  {60, 4, 225},   {64, 4, 60},  {68, 4, 55},    {72, 4, 45},
      {76, 4, 40},  {80, 4, 295},   {84, 4, 195}, {88, 4, 140},   {92, 4, 100},
      {106, 2, 16}, {116, 4, 1930}, {120, 4, 35}, {124, 4, 1682},
  };
  return fields;
}

// The bytes of a file of `size` bytes holding `fields` (each must lie
// within it).
inline std::string setup_file(const std::vector<Field>& fields,
                              std::size_t size) {
  std::string bytes(size, '\0');
  for (const Field& field : fields) {
    const auto value = static_cast<std::uint32_t>(field.value);
    for (int i = 0; i < field.bytes; ++i) {
      bytes.at(field.offset + static_cast<std::size_t>(i)) =
          static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  }
  return bytes;
}

// The example files as the simulations save them: the IndyCar record in
// 124 bytes, the NASCAR record in 128; with `changes` stored over the
// example's fields (setup_file stores in order, so a change wins).
inline std::string indycar_example_file(
    const std::vector<Field>& changes = {}) {
  std::vector<Field> fields = indycar_example_fields();
  fields.insert(fields.end(), changes.begin(), changes.end());
  return setup_file(fields, 124);
}
inline std::string nascar_example_file(const std::vector<Field>& changes = {}) {
  std::vector<Field> fields = nascar_example_fields();
  fields.insert(fields.end(), changes.begin(), changes.end());
  return setup_file(fields, 128);
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_EXAMPLE_SETUPS_H_
