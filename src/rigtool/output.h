// rigtool's output: where results go (standard output, or a file written
// whole or not at all) and how records are written to it (an aligned text
// table, JSON, CSV).
//
// A command describes its records once, as columns, and writes them one by
// one; JSON and CSV go out as each record is written, so a run over many
// setups holds one record at a time. Every text in a record must be UTF-8
// (strings/name_text.h).
#ifndef RIGPRINT_RIGTOOL_OUTPUT_H_
#define RIGPRINT_RIGTOOL_OUTPUT_H_

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/watched_output.h"

namespace pathlib {
class NewFile;
class WriteRun;
}  // namespace pathlib

namespace rigtool {

// The output formats, by the names --format takes.
enum class Format { Text, Json, Csv };

// "text", "json", "csv".
const char* format_name(Format format);

// Where the results go. Standard output, or FILE given by -o, written
// through the write path (pathlib/write_path.h): to a new temporary file
// beside FILE, renamed over FILE only when all of it was written and put on
// the disk, so a run that failed to write or was interrupted leaves FILE as
// it was; a replaced FILE keeps its permission bits. Nothing is written to
// FILE's folder until open() succeeds.
class Output {
 public:
  Output();
  ~Output();  // removes the temporary file of an output not committed
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Opens standard output when `file` is empty or "-", else a new file that
  // is to replace `file` (a DOS path). False, with a message on standard
  // error and before anything was read or written, when `file` is refused:
  // its name ends in .STG or .BAK (in any case), it lies in the TRACKS
  // folder, it is one of `inputs` (the DOS paths of the files the command
  // reads), it is a symbolic link, read-only, a directory or a device, or
  // no temporary file can be created beside it.
  bool open(const std::string& file,
            const std::vector<std::string>& inputs = {});

  // open(file.dos, inputs), its messages quoting `file` as typed.
  bool open(const host::Argument& file,
            const std::vector<std::string>& inputs = {});

  // The stream to write to; valid after open() succeeded.
  std::ostream& stream() { return *stream_; }

  // True when the output goes to a terminal, where control bytes of names
  // are shown as '?'.
  bool to_terminal() const { return to_terminal_; }

  // True when an interrupt signal came while a file was being written: the
  // command stops, and commit() leaves the file as it was and ends the
  // process by the signal.
  bool interrupted() const;

  // Ends the output: flushes it and, for a file, puts the new file in
  // place. True when everything was written; false, with a message on
  // standard error (none when the reader of a pipe went away), when a write
  // failed, and then an existing file is left as it was.
  bool commit();

 private:
  std::ostream* stream_ = nullptr;
  std::unique_ptr<host::WatchedOutput> watch_;  // on standard output
  std::unique_ptr<pathlib::WriteRun> run_;      // for a file
  std::unique_ptr<pathlib::NewFile> file_;
  std::string target_;        // the -o target; empty for standard output
  std::string shown_target_;  // the -o target as typed, for messages
  bool to_terminal_ = false;
};

// One value of a record.
struct Value {
  enum class Kind {
    Absent,   // no value: left out of JSON, an empty cell elsewhere
    Text,     // a string
    Number,   // a decimal number, its text exactly as it is to be written
    Boolean,  // "true" or "false"
    Null,     // a value known to be none: null in JSON, an empty cell
              // elsewhere
  };
  Kind kind = Kind::Absent;
  std::string text;

  static Value absent() { return Value(); }
  static Value of_text(std::string text);
  static Value of_number(std::string text);
  static Value of_boolean(bool value);
  static Value null();
};

// One column of the records: its name (the JSON key, the CSV header), its
// heading in a text table, and the JSON object it is nested in (empty: at
// the top of the record's object).
struct Column {
  std::string name;
  std::string heading;
  std::string group;
};

// Writes records of the given columns, each record one Value per column in
// column order.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  virtual void write(const std::vector<Value>& record) = 0;
  // Writes what remains: the closing bracket of JSON, a whole text table.
  virtual void finish() = 0;
};

// The writer of `format` for `columns` on `out` (Output::stream(), and
// Output::to_terminal() for `to_terminal`):
// - Json: an array of objects, one line each; the columns of a group form
//   a nested object under the group's name, in which absent values are left
//   out; a column after a group stands after its object; strings escaped as
//   JSON escapes them (control bytes as \u00XX); a null value as null.
// - Csv (RFC 4180): a header row of the column names, then a row per
//   record; a cell holding a comma, a quote or a line end is quoted; rows
//   end with CR LF; every byte stands as it is.
// - Text: the headings and the records in columns aligned by the columns a
//   terminal shows them in, numbers and the heading over them to the
//   right, booleans as yes and no, written by finish(); control bytes of
//   texts are shown as '?' when `to_terminal` is set.
std::unique_ptr<RecordWriter> make_writer(Format format,
                                          std::vector<Column> columns,
                                          std::ostream& out, bool to_terminal);

// `seconds` since 1970 as an ISO 8601 date and time in UTC:
// "2024-05-01T08:30:00Z".
std::string iso8601_utc(long long seconds);

// The RFC 4180 form of one CSV cell: as it is, or quoted with its quotes
// doubled when it holds a comma, a quote, a carriage return or a line feed.
std::string csv_cell(const std::string& text);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_OUTPUT_H_
