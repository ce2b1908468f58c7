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
#include "testing/example_setups.h"
#include "testing/text_lines.h"

namespace report {
namespace testing {

// A stored field: `bytes` (2 or 4) at `offset`.
using test_support::Field;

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

// The records of the two worked examples (testing/example_setups.h).
inline SetupBuffer indycar_example_record() {
  return make_record(test_support::indycar_example_fields());
}
inline SetupBuffer nascar_example_record() {
  return make_record(test_support::nascar_example_fields());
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

using test_support::joined;
using test_support::split_lines;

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
