// Test support for the report bodies: records edited field by field, and
// output captured together with the places where the stream was flushed.
#ifndef RIGPRINT_REPORT_REPORT_TESTING_H_
#define RIGPRINT_REPORT_REPORT_TESTING_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/setup_buffer.h"

namespace report {
namespace testing {

// A stored field: `bytes` (2 or 4) at `offset`.
struct Field {
  std::size_t offset;
  int bytes;
  std::int32_t value;
};

inline void set_field(SetupBuffer& buffer, const Field& field) {
  if (field.bytes == 2) {
    buffer.write_int16(field.offset, static_cast<std::int16_t>(field.value));
  } else {
    buffer.write_int32(field.offset, field.value);
  }
}

inline SetupBuffer make_record(const std::vector<Field>& fields) {
  SetupBuffer buffer;
  for (const Field& field : fields) set_field(buffer, field);
  return buffer;
}

// The stored values of the worked IndyCar example: Hard, Hard, Med, Med
// tires at 32/34/30/28 psi, fuel 3575, and so on.
inline SetupBuffer indycar_example_record() {
  return make_record({
      {0, 2, 2},     {4, 4, 32},   {8, 2, 2},     {12, 4, 34},   {16, 2, 1},
      {20, 4, 30},   {24, 2, 1},   {28, 4, 28},   {32, 4, 3575}, {36, 4, 1250},
      {40, 4, 875},  {44, 4, 500}, {48, 4, -250}, {52, 4, -125}, {56, 4, 75},
      {60, 4, 150},  {64, 4, 55},  {68, 4, 60},   {72, 4, 45},   {76, 4, 50},
      {80, 4, 350},  {84, 4, 245}, {88, 4, 190},  {92, 4, 158},  {96, 4, 136},
      {100, 4, 122}, {104, 2, 6},  {106, 2, 18},  {108, 2, 4},   {112, 2, 58},
      {114, 2, 4},
  });
}

// The stored values of the worked NASCAR example (all other bytes 0).
inline SetupBuffer nascar_example_record() {
  return make_record({
      {4, 4, 45},   {12, 4, 43},    {20, 4, 30},  {28, 4, 28},    {32, 4, 2200},
      {36, 4, 35},  {40, 4, 4500},  {44, 4, 750}, {48, 4, -275},  {52, 4, 50},
      {56, 4, 25},  {60, 4, 225},   {64, 4, 60},  {68, 4, 55},    {72, 4, 45},
      {76, 4, 40},  {80, 4, 295},   {84, 4, 195}, {88, 4, 140},   {92, 4, 100},
      {106, 2, 16}, {116, 4, 1930}, {120, 4, 35}, {124, 4, 1682},
  });
}

// A string buffer that notes its length at every flush.
class FlushRecorder : public std::stringbuf {
 public:
  std::vector<std::size_t> flushes;

 protected:
  int sync() override {
    flushes.push_back(str().size());
    return 0;
  }
};

struct Output {
  std::string text;
  std::vector<std::size_t> flushes;  // text length at each flush
};

template <typename Print>
Output capture(Print print, const SetupBuffer& record) {
  FlushRecorder recorder;
  std::ostream out(&recorder);
  print(out, record);
  return Output{recorder.str(), recorder.flushes};
}

// The lines of `text`, each without its newline; text after the last
// newline, if any, is a last line.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines, each followed by a newline.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The text length after each newline of `text`.
inline std::vector<std::size_t> line_ends(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ends.push_back(i + 1);
  }
  return ends;
}

// One field changed on a base record, and the one body line it changes.
struct LineCase {
  const char* name;
  Field field;
  std::size_t line;
  const char* expected;
};

// Prints `base` with the case's field changed and expects `base_lines` with
// only the case's line replaced.
template <typename Print>
void expect_line_change(Print print, const SetupBuffer& base,
                        const std::vector<std::string>& base_lines,
                        const LineCase& line_case) {
  SetupBuffer record = base;
  set_field(record, line_case.field);
  std::vector<std::string> expected = base_lines;
  expected[line_case.line] = line_case.expected;
  EXPECT_EQ(split_lines(capture(print, record).text), expected)
      << line_case.name;
}

}  // namespace testing
}  // namespace report

#endif  // RIGPRINT_REPORT_REPORT_TESTING_H_
