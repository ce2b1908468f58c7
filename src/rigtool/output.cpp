/*
 * Turns a command's records into aligned text, JSON or CSV and delivers them to standard output or
 * to a file. An Output is opened first, which refuses targets that must not be replaced and picks
 * the stream. make_writer() then builds a writer on that stream, write() takes one record at a
 * time, finish() closes the format, and commit() ends the delivery and tells whether it succeeded.
 * An empty target_ stands for standard output, and commit() chooses its path by it. The writers
 * hold a reference to the stream, so it has to outlive them.
 */
#include "rigtool/output.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/host.h"
#include "host/watched_output.h"
#include "pathlib/write_path.h"
#include "rigtool/command.h"
#include "rigtool/text_table.h"
#include "strings/string_utils.h"
#include "tracks/installation_paths.h"
#include "tracks/path_text.h"

namespace rigtool {

const char* format_name(Format format) {
  switch (format) {
    case Format::Text: return "text";
    case Format::Json: return "json";
    case Format::Csv: return "csv";
  }
  return "";
}

namespace {

// True when the folder of `file`, or a folder above it, is the TRACKS
// folder, where setups are kept.
bool lies_in_tracks(const std::string& file) {
  // Climbs by appending ".." and compares folders as files, not as text, so that another spelling
  // of the same path is found too. For a file in a folder directly under TRACKS, the first pass
  // compares that folder and the second its parent, which matches.
  std::string folder = tracks::folder_of(file);
  // No folder lies deeper than the host's limit of a path allows.
  for (int depth = 0; depth < 256; ++depth) {
    if (host::same_file(folder, tracks::kTracksFolder)) return true;
    const std::string parent = tracks::join_dos(folder, "..");
    // The climb ends where the parent cannot be found, or at a root, whose ".." is the root
    // itself.
    if (!host::status(parent) || host::same_file(parent, folder)) return false;
    folder = parent;
  }
  return false;
}

// Why -o may not name `file`, or nothing when it may.
std::string refusal(const std::string& file,
                    const std::vector<std::string>& inputs) {
  // The extension runs from the last dot, in upper case: "a.b.stg" gives ".STG" and is refused,
  // while "a.stg.json" gives ".JSON" and goes on to the next checks. Each text returned completes
  // a message that begins with the file's name.
  const std::string name = strings::upper_case(tracks::last_name(file));
  const std::size_t dot = name.rfind('.');
  const std::string extension =
      dot == std::string::npos ? std::string() : name.substr(dot);
  if (extension == ".STG" || extension == ".BAK") {
    return "is named as a setup or a backup is (.STG, .BAK)";
  }
  if (lies_in_tracks(file))
    return "lies in the TRACKS folder, among the setups";
  for (const std::string& input : inputs) {
    if (host::same_file(file, input)) return "is one of the files read";
  }
  if (host::is_symbolic_link(file)) {
    return "is a symbolic link (name the file it points to)";
  }
  // A file that does not exist yet has no status and passes.
  if (std::optional<host::Status> st = host::status(file)) {
    if (st->mode & host::kModeDirectory) return "is a directory";
    if (!(st->mode & host::kModeRegular)) return "is not a regular file";
    if (!(st->mode & host::kModeWrite)) return "is read-only";
  }
  return std::string();
}

}  // namespace

// Defined here, like the destructor, because the header only declares WriteRun and NewFile, and a
// unique_ptr needs the complete type to delete its object.
Output::Output() = default;

Output::~Output() = default;  // a file not committed is removed

bool Output::interrupted() const {
  // On standard output run_ is null, so this stays false there whatever signal came.
  return run_ && pathlib::WriteRun::interrupted();
}

bool Output::open(const std::string& file,
                  const std::vector<std::string>& inputs) {
  return open(host::Argument{file, file}, inputs);
}

bool Output::open(const host::Argument& file,
                  const std::vector<std::string>& inputs) {
  const std::string& dos = file.dos;
  if (dos.empty() || dos == "-") {
    host::binary_standard_output();
    watch_ = std::make_unique<host::WatchedOutput>(std::cout);
    stream_ = &std::cout;
    to_terminal_ = host::is_terminal(host::StandardStream::kOutput);
    return true;
  }
  // FILE is replaced only when it is a file that could be written, and
  // never when it holds what the command reads or where setups are kept.
  const std::string fault = refusal(dos, inputs);
  if (!fault.empty()) {
    report_fault(quoted(file) + ": " + fault + "; nothing written");
    return false;
  }
  // run_ is declared before file_, so on destruction file_ goes first, while the run that began it
  // still exists.
  run_ = std::make_unique<pathlib::WriteRun>(false);
  pathlib::Result refused;
  file_ = run_->begin_file(dos, &refused);
  if (!file_) {
    report_fault("cannot create a file beside " + quoted(file) + ": " +
                 error_text(refused.error));
    return false;
  }
  // Set once the temporary file exists: a target_ that is not empty tells commit() to use file_
  // and not watch_.
  target_ = dos;
  shown_target_ = quoted(file);
  stream_ = &file_->stream();
  return true;
}

// Call it once, after open() returned true: it uses watch_ or file_ without a test and resets it.
bool Output::commit() {
  if (target_.empty()) {
    // Flushed before the state is read, so that a failure on bytes still in the buffer counts too.
    std::cout.flush();
    bool failed = watch_->failed() || !std::cout;
    bool quiet = watch_->reader_gone();
    watch_.reset();
    // A reader that stopped early (head, a pager that was quit) is no
    // error worth a message.
    if (failed && !quiet) report_fault("cannot write standard output");
    // A reader that went away still gives false; only the message is left out.
    return !failed;
  }
  if (pathlib::WriteRun::interrupted()) {
    // Dropped before the signal is acted on, since a process ended by a signal runs no destructors
    // and the temporary file would stay behind.
    file_.reset();  // FILE stays as it was
    host::end_if_interrupted();
  }
  const pathlib::Result result = file_->commit();
  file_.reset();
  if (result.outcome == pathlib::Outcome::kDone) return true;
  if (result.outcome == pathlib::Outcome::kWriteFailed) {
    report_fault("cannot write " + shown_target_ + ": " +
                 error_text(result.error) + "; left as it was");
  } else if (result.outcome == pathlib::Outcome::kNotSynced) {
    // Here the new content was written, so the message does not claim that the file was left as it
    // was, though the result is still false.
    report_fault(shown_target_ +
                 ": written, but its folder could not be put on the disk: " +
                 error_text(result.error));
  } else {
    report_fault("cannot replace " + shown_target_ + ": " +
                 error_text(result.error));
  }
  return false;
}

Value Value::of_text(std::string text) {
  return Value{Kind::Text, std::move(text)};
}

Value Value::of_number(std::string text) {
  return Value{Kind::Number, std::move(text)};
}

Value Value::of_boolean(bool value) {
  // These words are JSON's own literals, so json_value() writes them as they stand; TextWriter
  // compares with "true" to show yes or no.
  return Value{Kind::Boolean, value ? "true" : "false"};
}

// The text is empty because the CSV and text writers print it as it is, while JSON goes by the
// kind.
Value Value::null() { return Value{Kind::Null, ""}; }

std::string iso8601_utc(long long seconds) {
  // Days and seconds of the day, rounded toward minus infinity, then the
  // civil date of the day count (proleptic Gregorian calendar).
  long long days = seconds / 86400;
  // Division in C++ rounds toward zero, so a time before 1970 leaves a negative rest. For -1 the
  // day is 0 and the rest -1, which becomes day -1 and second 86399, that is 23:59:59 of the day
  // before.
  long long of_day = seconds % 86400;
  if (of_day < 0) {
    of_day += 86400;
    --days;
  }
  days += 719468;  // from 1970-03-01 back to 0000-03-01
  // An era is 400 years, or 146097 days. Years are counted from 1 March, which puts the leap day
  // at the end of a year.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long day_of_era = days - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year. Day 1460, the
  // leap day that ends the fourth year, gives 1459 / 365 = 3; day 1461 gives 1460 / 365 = 4.
  const long long year_of_era = (day_of_era - day_of_era / 1460 +
                                 day_of_era / 36524 - day_of_era / 146096) /
                                365;
  const long long day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // m counts months from March as 0, and (153 * m + 2) / 5 is the number of days before month m:
  // 0, 31, 61 and so on. For 2000-02-29 day_of_year is 365, so m is 11, the day 365 - 337 + 1 = 29
  // and the month 2.
  const long long m = (5 * day_of_year + 2) / 153;
  const long long day = day_of_year - (153 * m + 2) / 5 + 1;
  const long long month = m < 10 ? m + 3 : m - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  const long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  char text[128];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                year, month, day, of_day / 3600, of_day / 60 % 60, of_day % 60);
  return text;
}

std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

// A JSON string: quoted, with quotes, backslashes and control bytes escaped.
std::string json_string(const std::string& text) {
  // dump() throws on bytes that are not UTF-8, so texts must be UTF-8 by the time they get here.
  return nlohmann::json(text).dump();
}

std::string json_value(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Text: return json_string(value.text);
    case Value::Kind::Null: return "null";
    case Value::Kind::Absent:
    case Value::Kind::Number:
    case Value::Kind::Boolean: break;
  }
  // A number goes out unquoted and unchecked, so its text must already be a valid JSON number.
  // Absent values do not get this far: JsonWriter skips them.
  return value.text;
}

class JsonWriter : public RecordWriter {
 public:
  JsonWriter(std::vector<Column> columns, std::ostream& out)
      : columns_(std::move(columns)), out_(out) {}

  void write(const std::vector<Value>& record) override {
    // A record leaves its line open, and the next one puts the comma and line feed before itself,
    // so no comma follows the last record.
    std::string line = first_ ? "[\n{" : ",\n{";
    first_ = false;
    std::string group;  // the nested object being written
    bool first_member = true;
    bool first_in_group = true;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const Column& column = columns_[i];
      // A change of group closes the open object and begins the next, so the columns of one group
      // must stand side by side; apart, they would give the same key twice.
      if (column.group != group) {
        if (!group.empty()) line += '}';
        group = column.group;
        if (!group.empty()) {
          line +=
              std::string(first_member ? "" : ",") + json_string(group) + ":{";
          first_member = false;
          first_in_group = true;
        }
      }
      const Value& value = record[i];
      if (value.kind == Value::Kind::Absent) continue;
      // Commas are counted apart for the record and for the nested object. An absent value is
      // skipped before this point and so leaves no stray comma.
      bool& first = group.empty() ? first_member : first_in_group;
      if (!first) line += ',';
      first = false;
      line += json_string(column.name) + ':' + json_value(value);
    }
    if (!group.empty()) line += '}';
    out_ << line << '}';
  }

  void finish() override { out_ << (first_ ? "[]\n" : "\n]\n"); }

 private:
  std::vector<Column> columns_;
  std::ostream& out_;
  bool first_ = true;
};

class CsvWriter : public RecordWriter {
 public:
  CsvWriter(const std::vector<Column>& columns, std::ostream& out) : out_(out) {
    std::vector<Value> header;
    header.reserve(columns.size());
    for (const Column& column : columns) {
      header.push_back(Value::of_text(column.name));
    }
    // Written on construction, so the header is there even when no record follows.
    write_row(header);
  }

  void write(const std::vector<Value>& record) override { write_row(record); }

  void finish() override {}

 private:
  void write_row(const std::vector<Value>& record) {
    std::string line;
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i != 0) line += ',';
      line += csv_cell(record[i].text);
    }
    out_ << line << "\r\n";
  }

  std::ostream& out_;
};

class TextWriter : public RecordWriter {
 public:
  TextWriter(const std::vector<Column>& columns, std::ostream& out,
             bool to_terminal)
      : out_(out), to_terminal_(to_terminal) {
    headings_.reserve(columns.size());
    for (const Column& column : columns) {
      headings_.push_back(TextTable::Cell{column.heading});
    }
  }

  // Keeps the record's cells, numbers to the right of their column, and
  // sets the heading of a column that holds a number to the right too.
  void write(const std::vector<Value>& record) override {
    std::vector<TextTable::Cell> cells;
    cells.reserve(record.size());
    for (const Value& value : record) {
      TextTable::Cell cell;
      // Masked before the cell reaches the table, so that the widths are those of the text shown.
      cell.text =
          to_terminal_ ? strings::mask_control_bytes(value.text) : value.text;
      if (value.kind == Value::Kind::Boolean) {
        cell.text = value.text == "true" ? "yes" : "no";
      }
      cell.right = value.kind == Value::Kind::Number;
      // cells.size() is the index of the present column, since its cell is not added yet; a record
      // must not hold more values than there are columns.
      if (cell.right) headings_[cells.size()].right = true;
      cells.push_back(std::move(cell));
    }
    // Records are kept until finish(), because a later one may widen a column or turn its heading
    // to the right.
    records_.push_back(std::move(cells));
  }

  void finish() override {
    TextTable table;
    // The headings and cells are moved out, so finish() is called once and no write() may follow
    // it.
    table.add(std::move(headings_));
    for (std::vector<TextTable::Cell>& cells : records_) {
      table.add(std::move(cells));
    }
    table.write(out_, false);
  }

 private:
  std::ostream& out_;
  bool to_terminal_;
  std::vector<TextTable::Cell> headings_;
  std::vector<std::vector<TextTable::Cell>> records_;
};

}  // namespace

std::unique_ptr<RecordWriter> make_writer(Format format,
                                          std::vector<Column> columns,
                                          std::ostream& out, bool to_terminal) {
  switch (format) {
    case Format::Json:
      return std::make_unique<JsonWriter>(std::move(columns), out);
    case Format::Csv:
      return std::make_unique<CsvWriter>(std::move(columns), out);
    case Format::Text: break;
  }
  return std::make_unique<TextWriter>(columns, out, to_terminal);
}

}  // namespace rigtool
