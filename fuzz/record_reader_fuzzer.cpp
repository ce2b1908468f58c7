// Fuzz target: any bytes as export's JSON and as its CSV, read back as
// rigtool import reads them (rigtool/record_reader.h). Checked: the input
// gives records or one fault, never both; a fault has a line and column
// within the input; records are numbered from 1 in order, CSV rows by
// rising lines; every text of a record and every message is UTF-8. Where
// nlohmann/json takes the bytes as one array or object, the reader takes
// them too, with a record per element. And the bytes as a text, and as a
// decimal number, written in a record by export's writers read back as the
// same text and the same number.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "report/decimal.h"
#include "rigtool/output.h"
#include "rigtool/record_reader.h"
#include "strings/name_text.h"
#include "strings/utf8.h"

namespace {

void check(bool property) {
  if (!property) std::abort();
}

bool is_utf8(const std::string& text) { return strings::is_valid_utf8(text); }

std::string_view without_mark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

// The properties every reading of `bytes` in `format` has.
void check_read(std::string_view bytes, rigtool::Format format) {
  const rigtool::RecordsRead read = rigtool::read_records(bytes, format);
  if (read.malformed) {
    const rigtool::SyntaxFault& fault = *read.malformed;
    check(read.records.empty());
    check(!fault.message.empty() && is_utf8(fault.message));
    const std::string_view text = without_mark(bytes);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    check(fault.line >= 1 && fault.line <= lines);
    check(fault.column >= 1 && fault.column <= text.size() + 1);
    return;
  }
  std::size_t line = 1;  // the header's line, at least
  for (std::size_t i = 0; i < read.records.size(); ++i) {
    const rigtool::SetupRecord& record = read.records[i];
    check(record.number == i + 1);
    if (format == rigtool::Format::Csv) {
      check(record.line > line);
      line = record.line;
    } else {
      check(record.line == 0);
    }
    for (const std::string* text :
         {&record.path, &record.track, &record.track_name, &record.setup,
          &record.sim}) {
      check(is_utf8(*text));
    }
    for (const rigtool::RecordField& field : record.fields) {
      check(is_utf8(field.key));
      if (const auto* text = std::get_if<std::string>(&field.value)) {
        check(is_utf8(*text));
      }
    }
    for (const std::string& fault : record.faults) check(is_utf8(fault));
  }
}

// Where nlohmann/json takes `bytes` as one value, an array or an object,
// the reader takes it as that value's records.
void check_agrees_with_nlohmann(std::string_view bytes) {
  const std::string_view text = without_mark(bytes);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return;
  if (text[first] != '[' && text[first] != '{') return;
  // nlohmann/json ends its input at a NUL byte, taking what follows it for
  // nothing; the reader reads to the end. Only texts without one compare.
  if (text.find('\0') != std::string_view::npos) return;
  const bool accepted = nlohmann::json::accept(text);
  const rigtool::RecordsRead read =
      rigtool::read_records(bytes, rigtool::Format::Json);
  // Objects one after another are a stream, which nlohmann/json takes
  // for no value; an array is parsed whole.
  if (text[first] == '[') check(accepted == !read.malformed);
  if (!accepted) return;
  check(!read.malformed);
  const nlohmann::json value = nlohmann::json::parse(text);
  check(read.records.size() == (value.is_array() ? value.size() : 1));
}

std::string written(rigtool::Format format, const std::string& text,
                    const std::string& number) {
  std::ostringstream out;
  auto writer = rigtool::make_writer(format,
                                     {{"setup", "SETUP", ""},
                                      {"fuel", "FUEL", "fields"},
                                      {"rf_compound", "RF", "fields"}},
                                     out, false);
  writer->write({rigtool::Value::of_text(text),
                 rigtool::Value::of_number(number),
                 rigtool::Value::of_text(text)});
  writer->finish();
  return out.str();
}

// The bytes as a text, and their first bytes as a decimal number, written
// as export writes them, read back as themselves.
void check_round_trip(std::string_view bytes) {
  std::int64_t units = 0;
  if (!bytes.empty()) {
    std::memcpy(&units, bytes.data(), std::min(bytes.size(), sizeof units));
  }
  const int decimals = bytes.size() > sizeof units
                           ? static_cast<unsigned char>(bytes[sizeof units]) %
                                 (report::kMaxDecimals + 1)
                           : 0;
  const report::Decimal number{units, decimals};
  const std::string text = strings::utf8_text(std::string(bytes));
  for (const rigtool::Format format :
       {rigtool::Format::Json, rigtool::Format::Csv}) {
    const rigtool::RecordsRead read = rigtool::read_records(
        written(format, text, report::shortest_text(number)), format);
    check(!read.malformed && read.records.size() == 1);
    const rigtool::SetupRecord& record = read.records[0];
    check(record.setup == text);
    check(!record.fields.empty() && record.fields[0].key == "fuel");
    const auto* fuel = std::get_if<report::Decimal>(&record.fields[0].value);
    check(fuel && *fuel == number &&
          report::shortest_text(*fuel) == report::shortest_text(number));
    if (format == rigtool::Format::Json) {
      check(record.faults.empty() && record.fields.size() == 2 &&
            std::get<std::string>(record.fields[1].value) == text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_read(bytes, rigtool::Format::Json);
  check_read(bytes, rigtool::Format::Csv);
  check_agrees_with_nlohmann(bytes);
  check_round_trip(bytes);
  return 0;
}
