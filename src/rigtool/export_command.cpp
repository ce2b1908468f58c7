#include "rigtool/export_command.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "report/decimal.h"
#include "report/setup_fields.h"
#include "rigtool/output.h"
#include "rigtool/setup_head.h"
#include "rigtool/setup_reference.h"
#include "strings/hex_text.h"
#include "strings/name_text.h"

namespace rigtool {

namespace {

struct ExportOptions {
  Format format = Format::Json;
  host::Argument file;
  std::vector<host::Argument> references;
};

// The columns before the fields, in their order: the setup's head and its
// size.
const std::vector<Column>& setup_columns() {
  static const std::vector<Column> columns = [] {
    std::vector<Column> list = setup_head_columns();
    list.push_back({"size", "SIZE", ""});
    return list;
  }();
  return columns;
}

// Every column: the setup's own, then every field of the model, nested in
// "fields" in JSON, then the file's bytes.
std::vector<Column> export_columns() {
  std::vector<Column> columns = setup_columns();
  for (const report::SetupField& field : report::all_setup_fields()) {
    columns.push_back({field.key, field.label, "fields"});
  }
  columns.push_back({"raw", "RAW", ""});
  return columns;
}

// The longest file whose bytes a record carries: every setup the
// simulations write is 124 or 128 bytes, so anything longer than a few
// kilobytes is no setup worth carrying whole.
constexpr std::size_t kMostRawBytes = 4096;

// The file's bytes as the record carries them: in hexadecimal when `bytes`
// (read up to one byte past the limit) is the whole file, else null.
Value raw_value(const std::string& bytes) {
  if (bytes.size() > kMostRawBytes) return Value::null();
  return Value::of_text(strings::hex_text(bytes));
}

// A field's value as the output writes it: a number in its shortest exact
// form; a compound's name as text, and a compound without a name as the
// number it is.
Value field_value(const report::FieldValue& value) {
  if (const report::Decimal* number = std::get_if<report::Decimal>(&value)) {
    return Value::of_number(report::shortest_text(*number));
  }
  const std::string& name = std::get<std::string>(value);
  const bool digits = !name.empty() &&
                      name.find_first_not_of("0123456789") == std::string::npos;
  return digits ? Value::of_number(name)
                : Value::of_text(strings::utf8_text(name));
}

int run_export(const ExportOptions& options) {
  Output out;
  if (!open_output(out, options.file, options.references)) return kExitFailed;
  const std::vector<Column> columns = export_columns();
  const std::size_t first_field = setup_columns().size();
  std::unique_ptr<RecordWriter> writer =
      make_writer(options.format, columns, out.stream(), out.to_terminal());
  LongNames long_names;
  int status = kExitOk;
  std::vector<Value> record(columns.size());
  std::string head;

  const auto write_setup = [&](const SetupLocation& setup) {
    // A reader that went away stops the work: nothing more can arrive; an
    // interrupt stops it too.
    if (!out.stream() || out.interrupted()) return;
    const std::optional<host::Status> st =
        read_setup_head(setup, head, kMostRawBytes + 1);
    if (!st) {
      report_fault(setup.path + ": cannot be read as a setup");
      status = kExitFailed;
      return;
    }
    const report::DecodedSetup decoded = report::decode_setup(head);
    record.assign(columns.size(), Value::absent());
    const std::vector<Value> setup_head =
        setup_head_values(setup, decoded.sim, long_names.of(setup));
    std::copy(setup_head.begin(), setup_head.end(), record.begin());
    record[setup_head.size()] = Value::of_number(std::to_string(st->size));
    // The decoded values are the sim's fields in the model's order, a
    // subsequence of all fields: walk both together.
    std::size_t column = first_field;
    for (const report::SetupValue& value : decoded.values) {
      while (columns[column].name != value.field->key) ++column;
      record[column] = field_value(value.value);
    }
    record.back() = raw_value(head);
    writer->write(record);
  };

  if (visit_references(options.references, out, write_setup) != kExitOk) {
    status = kExitFailed;
  }
  writer->finish();
  if (!out.commit()) return kExitFailed;
  return status;
}

}  // namespace

Command add_export_command(CLI::App& app) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* sub = app.add_subcommand(
      "export", "Write every value of the setups as JSON or CSV");
  add_format_option(*sub, options->format, {Format::Json, Format::Csv});
  add_path_option(*sub, "-o,--output", "FILE", options->file,
                  "Write to FILE (- for standard output), replaced only once "
                  "all was written, instead of standard output; never a "
                  "setup, a backup or a file in TRACKS");
  add_arguments(*sub, "REF", options->references,
                "A setup: a path to a setup file, TRACK/SETUP, or "
                "TRACK/ALL for every setup of a track");
  return {sub, [options] { return run_export(*options); }};
}

}  // namespace rigtool
